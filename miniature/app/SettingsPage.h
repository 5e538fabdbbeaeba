// Base of the settings window's pages: a child dialog that fills its controls from the
// settings store and writes them back.
#pragma once

#include "KitDialog.h"

class SettingsPage : public KitDialog
{
public:
    using KitDialog::KitDialog;
    virtual void Save() = 0;
    virtual void Load() = 0;
};
