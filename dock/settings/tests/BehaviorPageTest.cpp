// The behaviour tab on a running dock: the check-list rows, the delays' up-downs, the
// numbers typed beside them and the animation count's, the offered effect plug-ins (also
// while an effect runs) and starting with Windows.
#include "SheetFixture.h"

#include <gdiplus.h>
#include <winternl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "RealInput.h"
#include "engine/EffectParties.h"
#include "engine/ZTDockWndEffect.h"
#include "settings/BehaviorOptionTable.h"

namespace {

constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

bool RunValueExists(HKEY root)
{
    return RegGetValueW(root, kRunKey, L"Tolvane", RRF_RT_REG_SZ, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

class BehaviorPage : public TabFixture<2, false>
{
protected:
    CPageBehavior& Page() { return sheet->behaviorPage; }

    void SetRow(int row, bool on)
    {
        ListView_SetItemState(Page().optionList, row, on ? settings::CheckStateOn : settings::CheckStateOff,
                              settings::CheckStateMask);
    }

    // The notification a click on a row's check box sends.
    void SendRowChange(int row, UINT oldState, UINT newState)
    {
        NMLISTVIEW change = {};
        change.hdr.hwndFrom = Page().optionList;
        change.hdr.idFrom = CPageBehavior::IdOptionList;
        change.hdr.code = LVN_ITEMCHANGED;
        change.iItem = row;
        change.uChanged = LVIF_STATE;
        change.uOldState = oldState;
        change.uNewState = newState;
        SendMessageW(page, WM_NOTIFY, CPageBehavior::IdOptionList, reinterpret_cast<LPARAM>(&change));
    }

    bool Enabled(int id) { return IsWindowEnabled(GetDlgItem(page, id)) != FALSE; }

};

TEST_F(BehaviorPage, TheRowsShowTheOptions)
{
    ASSERT_EQ(ListView_GetItemCount(Page().optionList), settings::BehaviorOptionCount);
    for (int row = 0; row < settings::BehaviorOptionCount; ++row) {
        const bool on = options->*settings::BehaviorOptionTable[row].option;
        EXPECT_EQ(ListView_GetItemState(Page().optionList, row, settings::CheckStateMask),
                  on ? settings::CheckStateOn : settings::CheckStateOff)
            << row;
    }
    EXPECT_EQ(IsDlgButtonChecked(page, CPageBehavior::IdStartByRunValue), static_cast<UINT>(BST_CHECKED));
}

TEST_F(BehaviorPage, AToggledRowChangesItsOptionAndItsControls)
{
    options->automaticHide = false;
    SetRow(0, false);
    SetRow(0, true);
    EXPECT_TRUE(options->automaticHide);
    EXPECT_TRUE(dock->TestState(tolvane::StateHide));
    for (int id : {1105, 1103, 1102, 1107})
        EXPECT_TRUE(Enabled(id)) << id;

    SetRow(2, !options->locked);
    SetRow(2, !options->locked);
    EXPECT_EQ(ListView_GetItemState(Page().optionList, 2, settings::CheckStateMask) == settings::CheckStateOn,
              options->locked);

    SetRow(0, false);
    EXPECT_FALSE(options->automaticHide);
    for (int id : {1105, 1103, 1102, 1107})
        EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(BehaviorPage, ARowSetToItsOwnValueOnlyEnablesItsControls)
{
    options->useMarginHotspot = true;
    EnableWindow(GetDlgItem(page, 1096), FALSE);
    options->saveOnChange = true;
    DeleteAppFile(L"Tolvane.conf");
    SendRowChange(3, settings::CheckStateOn, settings::CheckStateOn);
    EXPECT_TRUE(options->useMarginHotspot);
    EXPECT_TRUE(Enabled(1096));
    // A row without a state image before (as while rows are inserted) is ignored.
    SendRowChange(3, 0, settings::CheckStateOff);
    EXPECT_TRUE(options->useMarginHotspot);
    // Even with saving on change, a row (the same value or a new one) writes no file: only
    // closing the sheet saves.
    SetRow(2, !options->locked);
    EXPECT_FALSE(FileExists(L"Tolvane.conf"));
}

TEST_F(BehaviorPage, UpDownsStayInsideTheirRanges)
{
    struct Case
    {
        int upDown, position, delta;
        int ZTDockOptions::*option;
        int expected;
    };
    const Case cases[] = {
        {CPageBehavior::IdAnimationCountArrows, 50, 1, &ZTDockOptions::itemAnimationCount, 50},
        {CPageBehavior::IdAnimationCountArrows, 1, -1, &ZTDockOptions::itemAnimationCount, 1},
        {CPageBehavior::IdAnimationCountArrows, 20, 1, &ZTDockOptions::itemAnimationCount, 21},
        {CPageBehavior::IdHotspotDelayArrows, 2000, 1, &ZTDockOptions::hotspotDelay, 2000},
        {CPageBehavior::IdHotspotDelayArrows, 0, -1, &ZTDockOptions::hotspotDelay, 0},
        {CPageBehavior::IdHotspotDelayArrows, 300, -1, &ZTDockOptions::hotspotDelay, 299},
        {CPageBehavior::IdAutoHideDelayArrows, 0, -1, &ZTDockOptions::autoHideDelay, 0},
        {CPageBehavior::IdAutoHideDelayArrows, 2000, 1, &ZTDockOptions::autoHideDelay, 2000},
    };
    for (const Case& c : cases) {
        SendUpDown(page, c.upDown, c.position, c.delta);
        EXPECT_EQ(options->*c.option, c.expected) << c.upDown << " " << c.position << " " << c.delta;
    }
    EXPECT_EQ(GetDlgItemInt(page, CPageBehavior::IdAutoHideDelay, nullptr, FALSE), 2000u);
}

TEST_F(BehaviorPage, TheCountFieldShowsFiftyWhole)
{
    EXPECT_TRUE(EditShowsWhole(GetDlgItem(page, CPageBehavior::IdAnimationCount), L"50"));
}

// What the user types beside the arrows counts once the field is left, held in the field's
// range; text the page wrote itself is never taken.
TEST_F(BehaviorPage, ANumberTypedBesideTheArrowsCountsWhenTheFieldIsLeft)
{
    struct Case
    {
        int field;
        const wchar_t* typed;
        int ZTDockOptions::*option;
        int expected;
        const wchar_t* shown;
    };
    options->itemAnimationCount = 5;
    options->hotspotDelay = 250;
    options->autoHideDelay = 300;
    const Case cases[] = {
        {CPageBehavior::IdAnimationCount, L"80", &ZTDockOptions::itemAnimationCount, 50, L"50"},
        {CPageBehavior::IdAnimationCount, L"0", &ZTDockOptions::itemAnimationCount, 1, L"1"},
        {CPageBehavior::IdAnimationCount, L"", &ZTDockOptions::itemAnimationCount, 1, L"1"},
        // Past the arrows' 2000, inside the field's 0..10000: the up-down leaves it alone.
        {CPageBehavior::IdHotspotDelay, L"5000", &ZTDockOptions::hotspotDelay, 5000, L"5000"},
        {CPageBehavior::IdHotspotDelay, L"12000", &ZTDockOptions::hotspotDelay, 10000, L"10000"},
        {CPageBehavior::IdAutoHideDelay, L"1500", &ZTDockOptions::autoHideDelay, 1500, L"1500"},
        {CPageBehavior::IdAutoHideDelay, L"soon", &ZTDockOptions::autoHideDelay, 1500, L"1500"},
    };
    SetFocus(GetDlgItem(page, CPageBehavior::IdItemAnimation));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.typed)));
        HWND edit = GetDlgItem(page, c.field);
        SetDlgItemTextW(page, c.field, c.typed);
        SendMessageW(edit, EM_SETMODIFY, TRUE, 0); // as the user's typing leaves it
        SendMessageW(page, WM_COMMAND, MAKEWPARAM(c.field, EN_KILLFOCUS), reinterpret_cast<LPARAM>(edit));
        EXPECT_EQ(options->*c.option, c.expected);
        wchar_t shown[32] = {};
        GetDlgItemTextW(page, c.field, shown, 32);
        EXPECT_STREQ(shown, c.shown);
        EXPECT_NE(GetFocus(), edit) << "leaving the field is not undone";
    }
    // Text the page wrote itself (a refill from stale copies, say) is no user's value.
    SetDlgItemTextW(page, CPageBehavior::IdAnimationCount, L"9");
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(CPageBehavior::IdAnimationCount, EN_KILLFOCUS),
                 reinterpret_cast<LPARAM>(GetDlgItem(page, CPageBehavior::IdAnimationCount)));
    EXPECT_EQ(options->itemAnimationCount, 1);
}

TEST_F(BehaviorPage, OnlyAPlugInThatNamesItselfIsOffered)
{
    ASSERT_EQ(options->effectPlugins.size(), 3u) << "Pellam, a nameless one and one that does not load";
    HWND combo = GetDlgItem(page, CPageBehavior::IdEffect);
    ASSERT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 1);
    const auto index = static_cast<size_t>(SendMessageW(combo, CB_GETITEMDATA, 0, 0));
    ASSERT_LT(index, options->effectPlugins.size());
    EXPECT_NE(wcsstr(options->effectPlugins[index], L"/Pellam/Pellam.dll"), nullptr);
    EXPECT_EQ(options->minMaxEffect, CString(L"Pellam/Pellam.dll"));
    EXPECT_TRUE(dock->GetEffectWindow()->HasPlugin());

    // Without any: the effect is switched off and nothing is listed.
    options->useMinMaxEffect = true;
    options->effectPlugins.erase(options->effectPlugins.begin() + static_cast<std::ptrdiff_t>(index));
    Page().FillEffectList();
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 0);
    EXPECT_FALSE(options->useMinMaxEffect);
}

// Counts the loads of a library of one file name into this process while it lives, as the
// system's loader reports them (a library loaded again after it was unloaded counts again; one
// that only gains a reference does not).
class LibraryLoads
{
public:
    explicit LibraryLoads(const wchar_t* fileName) : fileName(fileName)
    {
        const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        auto registerWatch = reinterpret_cast<RegisterFunction>(
            reinterpret_cast<void*>(GetProcAddress(ntdll, "LdrRegisterDllNotification")));
        unregisterWatch = reinterpret_cast<UnregisterFunction>(
            reinterpret_cast<void*>(GetProcAddress(ntdll, "LdrUnregisterDllNotification")));
        if (registerWatch && unregisterWatch && registerWatch(0, &LibraryLoads::Loaded, this, &cookie) != 0)
            cookie = nullptr;
    }
    ~LibraryLoads()
    {
        if (cookie)
            unregisterWatch(cookie);
    }
    LibraryLoads(const LibraryLoads&) = delete;
    LibraryLoads& operator=(const LibraryLoads&) = delete;

    bool Watching() const { return cookie != nullptr; }
    int Count() const { return count; }

private:
    struct Notification {
        ULONG flags;
        const UNICODE_STRING* fullName;
        const UNICODE_STRING* baseName;
        void* base;
        ULONG size;
    };
    using Callback = VOID(CALLBACK*)(ULONG, const Notification*, PVOID);
    using RegisterFunction = LONG(NTAPI*)(ULONG, Callback, PVOID, PVOID*);
    using UnregisterFunction = LONG(NTAPI*)(PVOID);
    static constexpr ULONG kLoaded = 1;

    static wchar_t Lower(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

    // Called by the loader under its lock: it compares the name and calls nothing else.
    static VOID CALLBACK Loaded(ULONG reason, const Notification* data, PVOID context)
    {
        auto* self = static_cast<LibraryLoads*>(context);
        if (reason != kLoaded || !data || !data->baseName || !data->baseName->Buffer)
            return;
        const std::wstring_view name(data->baseName->Buffer, data->baseName->Length / sizeof(wchar_t));
        if (name.size() != self->fileName.size())
            return;
        for (size_t i = 0; i < name.size(); ++i) {
            if (Lower(name[i]) != Lower(self->fileName[i]))
                return;
        }
        ++self->count;
    }

    std::wstring_view fileName;
    UnregisterFunction unregisterWatch = nullptr;
    PVOID cookie = nullptr;
    int count = 0;
};

TEST_F(BehaviorPage, TheTabOpenedAgainAndAgainLoadsTheChosenEffectOnce)
{
    // What the first opening (the fixture's) loaded is held by the effect window; each further
    // opening of the tab lists the plug-ins and gives the chosen one to the effect window again.
    LibraryLoads pellamLoads(L"Pellam.dll");
    ASSERT_TRUE(pellamLoads.Watching());
    for (int opening = 0; opening < 5; ++opening) {
        HWND window = sheet->m_hWnd;
        settings::test::ClickWindow(sheet->okButton);
        ASSERT_TRUE(PumpUntil([&] { return !IsWindow(window); })) << opening;
        ASSERT_NE(OpenSheet(), nullptr);
        ShowTab(2);
        page = PropSheet_GetCurrentPageHwnd(sheet->m_hWnd);
        ASSERT_EQ(SendDlgItemMessageW(page, CPageBehavior::IdEffect, CB_GETCOUNT, 0, 0), 1) << opening;
    }
    EXPECT_EQ(pellamLoads.Count(), 0) << "the chosen effect was unloaded and loaded anew";
    EXPECT_TRUE(dock->GetEffectWindow()->HasPlugin());
    EXPECT_EQ(options->minMaxEffect, CString(L"Pellam/Pellam.dll"));
}

// The behaviour tab used with the real controls: up-down arrows clicked with the mouse (the
// control writes its own text into its field), keys typed, the focus moved by Tab and by a
// click. Automatic hiding is on, so that its delay can be edited.
class BehaviorPageByHand : public SheetFixture
{
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        if (HasFatalFailure())
            return;
        options->saveOnChange = false;
        options->automaticHide = true;
        options->useMarginHotspot = true;
        options->autoHideDelay = 999;
        options->hotspotDelay = 999;
        ASSERT_NE(OpenSheet(), nullptr);
        ShowTab(2);
        page = PropSheet_GetCurrentPageHwnd(sheet->m_hWnd);
        ASSERT_NE(page, nullptr);
        SetForegroundWindow(sheet->m_hWnd);
        ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == sheet->m_hWnd; }));
    }

    HWND Control(int id) { return GetDlgItem(page, id); }

    std::wstring Text(int id)
    {
        wchar_t text[128] = {};
        GetDlgItemTextW(page, id, text, 128);
        return text;
    }

    // A click on the upper or the lower arrow of an up-down.
    void ClickArrow(int upDownId, bool up) { settings::test::ClickWindow(Control(upDownId), 0.5, up ? 0.25 : 0.75); }

    HWND page = nullptr;
};

TEST_F(BehaviorPageByHand, ADelayArrowedToAThousandKeepsItsValue)
{
    struct Case
    {
        int arrows, field, otherArrows;
        int ZTDockOptions::*option;
    };
    const Case cases[] = {
        {CPageBehavior::IdAutoHideDelayArrows, CPageBehavior::IdAutoHideDelay, CPageBehavior::IdHotspotDelayArrows,
         &ZTDockOptions::autoHideDelay},
        {CPageBehavior::IdHotspotDelayArrows, CPageBehavior::IdHotspotDelay, CPageBehavior::IdAutoHideDelayArrows,
         &ZTDockOptions::hotspotDelay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        for (int field : {CPageBehavior::IdAutoHideDelay, CPageBehavior::IdHotspotDelay})
            SetDlgItemTextW(page, field, L"999");
        ClickArrow(c.arrows, true);
        EXPECT_EQ(options->*c.option, 1000);
        EXPECT_EQ(Text(c.field), L"1000");
        // "Use the full edge" reads every field back; the other delay's arrow fills them again.
        settings::test::ClickWindow(Control(CPageBehavior::IdHotspotFullMargin), 0.05);
        settings::test::ClickWindow(Control(CPageBehavior::IdHotspotFullMargin), 0.05);
        ClickArrow(c.otherArrows, false);
        EXPECT_EQ(Text(c.field), L"1000");
        ClickArrow(c.arrows, true);
        EXPECT_EQ(options->*c.option, 1001);
    }
}

TEST_F(BehaviorPageByHand, EachDelayIsLabelledByWhatItDelays)
{
    // The field beside "Reveal delay" holds the time the pointer rests at the edge before the
    // hidden dock shows; hiding does not wait for it.
    EXPECT_EQ(Text(1102), L"Re&veal delay (ms):");
    ClickArrow(CPageBehavior::IdAutoHideDelayArrows, true);
    ASSERT_EQ(options->autoHideDelay, 1000);
    dock->SetState(0);
    dock->RequestState(tolvane::StateReveal);
    EXPECT_FALSE(dock->TestState(tolvane::StateReveal));
    EXPECT_NE(dock->autoHideTimer, 0u);
    dock->RequestState(tolvane::StateHide);
    EXPECT_TRUE(dock->TestState(tolvane::StateHide));
    EXPECT_EQ(dock->autoHideTimer, 0u);

    // The field beside "Focus delay" holds the time before the dock takes the keyboard at the
    // edge, which the row that switches the edge's focus taking enables.
    EXPECT_EQ(Text(1098), L"Focus &delay (ms):");
    ClickArrow(CPageBehavior::IdHotspotDelayArrows, false);
    EXPECT_EQ(options->hotspotDelay, 998);
    wchar_t row[128] = {};
    ListView_GetItemText(sheet->behaviorPage.optionList, 3, 0, row, 128);
    EXPECT_NE(std::wstring(row).find(L"keyboard"), std::wstring::npos);
}

// From the row of tabs, Tab goes into the option list and Space toggles the row that shows
// the focus: the first one until the arrows move it.
TEST_F(BehaviorPageByHand, TabIntoTheOptionListAndSpaceTogglesItsFirstRow)
{
    HWND list = sheet->behaviorPage.optionList;
    SetFocus(PropSheet_GetTabControl(sheet->m_hWnd));
    settings::test::PressKey(VK_TAB);
    ASSERT_EQ(GetFocus(), list);
    EXPECT_NE(ListView_GetNextItem(list, -1, LVNI_FOCUSED), -1) << "no row shows the focus";
    bool ZTDockOptions::*first = settings::BehaviorOptionTable[0].option;
    const bool before = options->*first;
    settings::test::PressKey(VK_SPACE);
    EXPECT_NE(options->*first, before);
    settings::test::PressKey(VK_SPACE);
    EXPECT_EQ(options->*first, before);
}

TEST_F(BehaviorPageByHand, ATypedCountCountsWhenTheFieldIsLeftAndTheFocusGoesOn)
{
    options->itemAnimationCount = 5;
    HWND field = Control(CPageBehavior::IdAnimationCount);
    // Each round clicks another spot of the field: two quick clicks on one spot are a
    // double-click, which the edit takes without taking the focus.
    // An expected count of -1: the count before the round.
    struct Round
    {
        const char* typed;
        double across;
        int expected;
    };
    for (const Round round : {Round{"0", 0.25, 1}, Round{"", 0.75, -1}, Round{"80", 0.25, 50}, Round{"12", 0.75, 12}}) {
        SCOPED_TRACE(round.typed);
        const int expected = round.expected >= 0 ? round.expected : options->itemAnimationCount;
        settings::test::ClickWindow(field, round.across);
        ASSERT_EQ(GetFocus(), field);
        for (int i = 0; i < 4; ++i) {
            settings::test::PressKey(VK_END);
            settings::test::PressKey(VK_BACK);
        }
        settings::test::TypeDigits(round.typed);
        // One Tab leaves the field: the count is taken (an empty field shows the count again).
        settings::test::PressKey(VK_TAB);
        EXPECT_NE(GetFocus(), field);
        EXPECT_EQ(options->itemAnimationCount, expected);
        EXPECT_EQ(Text(CPageBehavior::IdAnimationCount), std::to_wstring(expected));
        // The arrows go on from the value shown.
        ClickArrow(CPageBehavior::IdAnimationCountArrows, false);
        const int lower = std::max(expected - 1, 1);
        EXPECT_EQ(options->itemAnimationCount, lower);
        ClickArrow(CPageBehavior::IdAnimationCountArrows, true);
        EXPECT_EQ(options->itemAnimationCount, lower + 1);
    }
}

// However the sheet closes, the number typed last counts, the focus still in its field.
TEST_F(BehaviorPageByHand, ANumberTypedJustBeforeClosingCounts)
{
    struct Way
    {
        const char* name;
        std::function<void(CPropertySheetSettings*)> close;
    };
    const Way ways[] = {
        {"Ok", [](CPropertySheetSettings* open) { settings::test::ClickWindow(open->okButton); }},
        {"Enter", [](CPropertySheetSettings*) { settings::test::PressKey(VK_RETURN); }},
        {"Esc", [](CPropertySheetSettings*) { settings::test::PressKey(VK_ESCAPE); }},
    };
    int typed = 1234;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        if (!sheet) {
            ASSERT_NE(OpenSheet(), nullptr);
            ShowTab(2);
            page = PropSheet_GetCurrentPageHwnd(sheet->m_hWnd);
            SetForegroundWindow(sheet->m_hWnd);
            ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == sheet->m_hWnd; }));
        }
        HWND field = Control(CPageBehavior::IdHotspotDelay);
        settings::test::ClickWindow(field);
        ASSERT_EQ(GetFocus(), field);
        for (int i = 0; i < 5; ++i) {
            settings::test::PressKey(VK_END);
            settings::test::PressKey(VK_BACK);
        }
        settings::test::TypeDigits(std::to_string(++typed).c_str());
        HWND window = sheet->m_hWnd;
        way.close(sheet);
        ASSERT_TRUE(PumpUntil([&] { return !IsWindow(window); }));
        EXPECT_EQ(options->hotspotDelay, typed);
        sheet = nullptr;
    }
}

// A window being minimized into the dock, for a real effect on the effect window.
class MinimizingWindow : public tolvane::EffectItem
{
public:
    MinimizingWindow()
        : window(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 100, 100, 200, 150, nullptr, nullptr, nullptr, nullptr)),
          snapshot(200, 150, PixelFormat32bppARGB)
    {
    }
    ~MinimizingWindow() override { DestroyWindow(window); }
    HWND EffectWindow() override { return window; }
    Gdiplus::Image* EffectSnapshot() override { return &snapshot; }
    void EffectTarget(int target[4]) override
    {
        target[0] = 600;
        target[1] = 900;
        target[2] = 48;
        target[3] = 48;
    }
    void HideWindow() override { ShowWindow(window, SW_HIDE); }

    HWND window;
    Gdiplus::Bitmap snapshot;
};

TEST_F(BehaviorPage, ChoosingTheEffectWhileOneRunsKeepsItRunning)
{
    ZTDockWndEffect* effects = dock->GetEffectWindow();
    ASSERT_TRUE(effects->HasPlugin());
    MinimizingWindow minimizing;
    effects->StartEffect(&minimizing);
    HWND combo = GetDlgItem(page, CPageBehavior::IdEffect);
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(CPageBehavior::IdEffect, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    EXPECT_TRUE(PumpUntil([&] { return !effects->IsBusy(); }));
    EXPECT_TRUE(effects->HasPlugin());
}

TEST_F(BehaviorPage, StartingWithWindowsLeavesOneRegistrationAndOffRemovesIt)
{
    options->startWithWindows = false;
    options->swwRegistry = 0;
    SetRow(12, false);
    SendDlgItemMessageW(page, CPageBehavior::IdStartUser, CB_SETCURSEL, 0, 0);
    SetRow(12, true);
    EXPECT_TRUE(options->startWithWindows);
    EXPECT_TRUE(RunValueExists(HKEY_CURRENT_USER));
    EXPECT_FALSE(RunValueExists(HKEY_LOCAL_MACHINE));

    HWND users = GetDlgItem(page, CPageBehavior::IdStartUser);
    SendMessageW(users, CB_SETCURSEL, 1, 0);
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(CPageBehavior::IdStartUser, CBN_SELCHANGE), reinterpret_cast<LPARAM>(users));
    EXPECT_EQ(options->swwUser, 1);
    EXPECT_FALSE(RunValueExists(HKEY_CURRENT_USER));
    EXPECT_TRUE(RunValueExists(HKEY_LOCAL_MACHINE));

    SetRow(12, false);
    EXPECT_FALSE(options->startWithWindows);
    EXPECT_FALSE(RunValueExists(HKEY_CURRENT_USER));
    EXPECT_FALSE(RunValueExists(HKEY_LOCAL_MACHINE));
}

} // namespace
