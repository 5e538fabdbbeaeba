// A gtest environment that points APPDATA at a temporary folder for the whole test program
// and builds the process's settings store there, so every test reads the defaults.
#pragma once

#include "SettingsStore.h"
#include "TempAppData.h"

#include <gtest/gtest.h>

#include <memory>

class ProcessSettings : public testing::Environment
{
public:
    void SetUp() override
    {
        appData_ = std::make_unique<TempAppData>();
        SettingsStore::Instance();
    }
    void TearDown() override { appData_.reset(); }

private:
    std::unique_ptr<TempAppData> appData_;
};
