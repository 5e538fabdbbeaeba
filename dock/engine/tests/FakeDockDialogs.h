// A stand-in for the settings UI's dialogs: records what the dock asks for and answers the
// image chooser with a scripted path. The item properties slot can be given a window.
#pragma once

#include <string>
#include <vector>

#include "engine/DockDialogs.h"

namespace tolvane::test {

// Puts each Show call and each image choice into one ordered list of names through Note, whose
// null result tells the dock that no window was opened. Tests set the chooser's answer and the
// properties window beforehand, then read the recorded calls and arguments afterwards. The
// refresh, removal, hide and destroy calls leave no trace.
class FakeDockDialogs : public DockDialogs {
public:
    HWND ShowSettingsSheet() override { return Note(L"sheet"); }
    HWND ShowAddDocklet() override { return Note(L"add docklet"); }
    HWND ShowLanguage() override { return Note(L"language"); }
    HWND ShowItemProperties(ZTDockItem* item) override
    {
        // Kept even though no window opens, so ItemPropertiesItem reports this item from now on.
        propertiesItem = item;
        return Note(L"item properties");
    }
    bool ChooseImage(HWND owner, HINSTANCE docklet, bool mayBrowse, CString& chosen) override
    {
        Note(L"choose image");
        chooserOwner = owner;
        chooserDocklet = docklet;
        chooserMayBrowse = mayBrowse;
        // The arguments above are recorded even when the choice is refused, and chosen then keeps
        // the caller's value.
        if (!chooserAnswers)
            return false;
        chosen = chooserPath;
        return true;
    }
    void RefreshSettingsSheet() override {}
    void ItemRemoved(ZTDockItem*) override {}
    HWND SettingsSheetWindow() const override { return nullptr; }
    HWND AddDockletWindow() const override { return nullptr; }
    HWND LanguageWindow() const override { return nullptr; }
    // Independent of ShowItemProperties: it stays null until a test assigns propertiesWindow.
    HWND ItemPropertiesWindow() const override { return propertiesWindow; }
    ZTDockItem* ItemPropertiesItem() const override { return propertiesItem; }
    void HideAll() override {}
    void DestroyAll() override {}

    std::vector<std::wstring> calls;
    ZTDockItem* propertiesItem = nullptr;
    HWND propertiesWindow = nullptr;
    bool chooserAnswers = true;
    CString chooserPath;
    HWND chooserOwner = nullptr;
    HINSTANCE chooserDocklet = nullptr;
    bool chooserMayBrowse = false;

private:
    HWND Note(const wchar_t* call)
    {
        calls.push_back(call);
        return nullptr;
    }
};

} // namespace tolvane::test
