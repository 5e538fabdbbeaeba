// The kit's property sheet, pages, data exchange, reflection, keyboard routing and modal
// hook, on the page and dialog templates of the built English language library.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <tuple>

#include <vector>

#include "PageMessages.h"
#include "dock-resources/ResourceIds.h"
#include "kit/CommonDialogs.h"
#include "kit/DataExchange.h"
#include "kit/PropertyPage.h"
#include "kit/PropertySheet.h"
#include "kit/Window.h"

namespace {

// Runs the kit's dialogs, data exchange and property sheets on real windows built from the
// templates in the English language library. The fixture makes that library the current resource
// source and supplies a hidden host window, then puts the former source back after each test. The
// exchange tests move values between members and controls in both directions. The sheet and dialog
// tests post keys and commands and pump messages through the modeless routing until the window has
// reacted, because much of that work happens in the loop.
class LanguageInstance : public testing::Test
{
protected:
    void SetUp() override
    {
        // Loaded as a data file, the library gives its resources without running any of its code.
        library = LoadLibraryExW(L"tov_english.lang", nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(library, nullptr);
        // The call hands back the instance that was current before; TearDown needs it to undo the
        // change.
        previous = kit::GetModule().SetResourceInstance(library);
        // Created without WS_VISIBLE, so it serves as a parent without appearing on the screen.
        host = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 600, 500, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(host);
        // The former instance goes back before the library is freed; otherwise the module would
        // for a moment name a library that is no longer loaded.
        kit::GetModule().SetResourceInstance(previous);
        FreeLibrary(library);
    }

    // Handles the thread's messages through the loop's routing, as the dock's loop does, until
    // the condition holds (false when it still does not in 5 s).
    template <typename Condition>
    static bool PumpUntil(Condition&& condition)
    {
        return settings::test::PumpRoutedUntil(condition);
    }

    HMODULE library = nullptr;
    HINSTANCE previous = nullptr;
    HWND host = nullptr;
};

// --- Data exchange ---------------------------------------------------------------------

template <class T, UINT templateId>
class ExchangeDialog : public CDialogImpl<T>, public WTL::CWinDataExchangeEx<T>
{
public:
    enum { IDD = templateId };
    BEGIN_MSG_MAP(ExchangeDialog)
    END_MSG_MAP()

    void OnDataExchangeError(UINT id, BOOL save)
    {
        // The id is noted before the base class handles the error, so the tests can see which
        // field failed while the usual reaction, such as moving the focus, still takes place.
        errors.push_back(id);
        WTL::CWinDataExchangeEx<T>::OnDataExchangeError(id, save);
    }
    std::vector<UINT> errors;
};

class BehaviorExchange : public ExchangeDialog<BehaviorExchange, IDD_PAGE_BEHAVIOR>
{
public:
    // The order counts: fields are exchanged from top to bottom and the first failure ends the
    // run, so a bad count leaves delay and animate as they were.
    BEGIN_DDX_MAP(BehaviorExchange)
        DDX_INT_RANGE(1030, count, 1, 50)
        DDX_UINT(1095, delay)
        DDX_CHECK(1039, animate)
    END_DDX_MAP()
    int count = 5;
    UINT delay = 0;
    int animate = 0;
};

TEST_F(LanguageInstance, RangeFailureStoresTheNumberBeepsAndStops)
{
    struct Case
    {
        const wchar_t* text;
        int member;
        BOOL result;
        bool laterRead;
    };
    // 80 and 0 are numbers outside 1 to 50: they are stored although the exchange fails. "abc" and
    // the empty text give no number, so count keeps its initial 5.
    const Case cases[] = {
        {L"12", 12, TRUE, true}, {L"80", 80, FALSE, false}, {L"0", 0, FALSE, false},
        {L"abc", 5, FALSE, false}, {L"", 5, FALSE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<const void*>(c.text));
        BehaviorExchange dialog;
        ASSERT_NE(dialog.Create(host), nullptr);
        // A control in a disabled dialog cannot take the focus, and the focus is checked below.
        dialog.EnableWindow(TRUE);
        dialog.SetDlgItemText(1030, c.text);
        dialog.SetDlgItemText(1095, L"777");
        // The focus starts on another field, so finding it on 1030 afterwards proves that the
        // failure moved it.
        SetFocus(dialog.GetDlgItem(1095));
        EXPECT_EQ(dialog.DoDataExchange(TRUE), c.result);
        EXPECT_EQ(dialog.count, c.member);
        // delay starts at 0, so 777 shows that the exchange went on past the count.
        EXPECT_EQ(dialog.delay, c.laterRead ? 777u : 0u);
        if (c.result) {
            EXPECT_TRUE(dialog.errors.empty());
        } else {
            EXPECT_EQ(dialog.errors, std::vector<UINT>{1030});
            EXPECT_EQ(GetFocus(), dialog.GetDlgItem(1030));
        }
        dialog.DestroyWindow();
    }
}

TEST_F(LanguageInstance, CheckBoxOutsideItsStatesLoadsUnchecked)
{
    BehaviorExchange dialog;
    ASSERT_NE(dialog.Create(host), nullptr);
    // 3 is none of the check box states 0, 1 and 2. Loading corrects the member itself to 0 as
    // well as clearing the box.
    dialog.animate = 3;
    dialog.count = 7;
    EXPECT_TRUE(dialog.DoDataExchange(FALSE));
    EXPECT_EQ(dialog.animate, 0);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 1039), static_cast<UINT>(BST_UNCHECKED));
    // The bad check value does not stop the exchange: the count is loaded too.
    EXPECT_EQ(dialog.GetDlgItemInt(1030), 7u);
    dialog.DestroyWindow();
}

class ExclusionsExchange : public ExchangeDialog<ExclusionsExchange, IDD_PAGE_EXCLUSIONS>
{
public:
    BEGIN_DDX_MAP(ExclusionsExchange)
        DDX_INT_RANGE(1119, position, -1000, 1000)
        DDX_LISTBOX_INDEX(1079, selection)
    END_DDX_MAP()
    int position = 0;
    int selection = 0;
};

TEST_F(LanguageInstance, SignedRange)
{
    // A minus sign is read as part of the number. -1001 lies one below the range and, like the
    // positive numbers out of range, is stored although the result is FALSE.
    for (auto [text, value, result] : {std::tuple{L"-5", -5, TRUE}, std::tuple{L"-1001", -1001, FALSE}}) {
        ExclusionsExchange dialog;
        ASSERT_NE(dialog.Create(host), nullptr);
        dialog.SetDlgItemText(1119, text);
        EXPECT_EQ(dialog.DoDataExchange(TRUE), result) << value;
        EXPECT_EQ(dialog.position, value);
        dialog.DestroyWindow();
    }
}

class PositionExchange : public ExchangeDialog<PositionExchange, IDD_PAGE_POSITION>
{
public:
    BEGIN_DDX_MAP(PositionExchange)
        DDX_RADIO(1006, position)
        DDX_TRACKBAR_POS(1000, margin)
    END_DDX_MAP()
    int position = 0;
    int margin = 0;
};

TEST_F(LanguageInstance, RadioValueIsTheNthRadioOfTheGroup)
{
    // The index follows the order of the radios in the group, not their ids: 1014 comes fourth and
    // has the value 3.
    const int order[] = {1006, 1007, 1008, 1014, 1013, 1012, 1015, 1016, 1017, 1009, 1010, 1011};
    PositionExchange dialog;
    ASSERT_NE(dialog.Create(host), nullptr);
    // The margins used go up to 11 * 3 = 33, and a trackbar holds positions inside its range, so
    // the range must reach at least that far.
    SendDlgItemMessageW(dialog, 1000, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
    for (int n = 0; n < 12; ++n) {
        dialog.position = n;
        dialog.margin = n * 3;
        ASSERT_TRUE(dialog.DoDataExchange(FALSE));
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(IsDlgButtonChecked(dialog, order[i]) == BST_CHECKED, i == n) << n << " " << i;
        }
        // Values that no control here can give replace the members, so getting n and n * 3 back
        // proves that they were read from the controls.
        dialog.position = -7;
        dialog.margin = -1;
        ASSERT_TRUE(dialog.DoDataExchange(TRUE));
        EXPECT_EQ(dialog.position, n);
        EXPECT_EQ(dialog.margin, n * 3);
    }
    dialog.DestroyWindow();
}

class AppearanceExchange : public ExchangeDialog<AppearanceExchange, IDD_PAGE_APPEARANCE>
{
public:
    BEGIN_DDX_MAP(AppearanceExchange)
        DDX_COMBO_TEXT(1004, theme)
    END_DDX_MAP()
    CString theme;
};

TEST_F(LanguageInstance, ComboTextSelectsTheFirstEntryThatBeginsWithIt)
{
    struct Case
    {
        const wchar_t* stored;
        int selected;
        const wchar_t* read;
    };
    // "def" begins both "Default" and "Defx", and the earlier entry wins, whatever the case of the
    // letters. Reading back gives the entry's own spelling, so "def" turns into "Default", and a
    // text without a match turns into an empty one.
    const Case cases[] = {{L"def", 0, L"Default"}, {L"DARK", 1, L"dark"}, {L"blue", 3, L"Blue"}, {L"zzz", -1, L""}};
    for (const Case& c : cases) {
        AppearanceExchange dialog;
        ASSERT_NE(dialog.Create(host), nullptr);
        // The expected indexes rely on the entries staying in the order they are added, with
        // "Blue" last at 3.
        for (const wchar_t* entry : {L"Default", L"dark", L"Defx", L"Blue"}) {
            SendDlgItemMessageW(dialog, 1004, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
        }
        dialog.theme = c.stored;
        ASSERT_TRUE(dialog.DoDataExchange(FALSE));
        EXPECT_EQ(SendDlgItemMessageW(dialog, 1004, CB_GETCURSEL, 0, 0), c.selected) << c.stored;
        ASSERT_TRUE(dialog.DoDataExchange(TRUE));
        EXPECT_EQ(std::wstring(dialog.theme.GetString()), c.read);
        dialog.DestroyWindow();
    }
}

// --- Property sheet and pages ----------------------------------------------------------

// Stands for an owner-drawn control that draws itself from the reflected WM_DRAWITEM.
class OwnerDrawnButton : public CWindowImpl<OwnerDrawnButton, CWindow, CNullTraits>
{
public:
    BEGIN_MSG_MAP(OwnerDrawnButton)
        MESSAGE_HANDLER(OCM_DRAWITEM, OnDrawItem)
        DEFAULT_REFLECTION_HANDLER()
    END_MSG_MAP()
    LRESULT OnDrawItem(UINT message, WPARAM, LPARAM, BOOL&)
    {
        // Windows sends WM_DRAWITEM, 0x002B, to the button's parent. Reflection returns it to the
        // button with 0x2000 added, which makes 0x202B.
        EXPECT_EQ(message, 0x202Bu);
        ++draws;
        return TRUE;
    }
    int draws = 0;
};

class LabelPage : public WTL::CPropertyPageImpl<LabelPage>
{
public:
    enum { IDD = IDD_PAGE_LABEL };
    // The page's own handler comes first and the reflection last, so a message handled by neither
    // the page nor its base class can still go back to the control that caused it.
    BEGIN_MSG_MAP(LabelPage)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        CHAIN_MSG_MAP(WTL::CPropertyPageImpl<LabelPage>)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
    {
        // The control becomes owner-drawn before it is subclassed; without that style the system
        // would not ask for WM_DRAWITEM and draws would stay 0.
        HWND raw = GetDlgItem(1036);
        ::SetWindowLongPtrW(raw, GWL_STYLE, (::GetWindowLongPtrW(raw, GWL_STYLE) & ~BS_TYPEMASK) | BS_OWNERDRAW);
        button.SubclassWindow(raw);
        return TRUE;
    }
    BOOL OnSetActive()
    {
        ++activations;
        return TRUE;
    }
    OwnerDrawnButton button;
    int activations = 0;
};

class PerformancePage : public WTL::CPropertyPageImpl<PerformancePage>
{
public:
    enum { IDD = IDD_PAGE_PERFORMANCE };
    BEGIN_MSG_MAP(PerformancePage)
        CHAIN_MSG_MAP(WTL::CPropertyPageImpl<PerformancePage>)
    END_MSG_MAP()
};

class TestSheet : public WTL::CPropertySheetImpl<TestSheet>
{
public:
    // The flag belongs to the caller, so it can still be read after the window has ended. It must
    // live longer than the sheet's window.
    explicit TestSheet(bool* finished) : CPropertySheetImpl(L"Sheet under test"), finished(finished)
    {
        // The order of the calls gives the tab indexes: label is 0 and performance is 1.
        AddPage(labelPage);
        AddPage(performancePage);
    }
    BEGIN_MSG_MAP(TestSheet)
        CHAIN_MSG_MAP(WTL::CPropertySheetImpl<TestSheet>)
    END_MSG_MAP()
    void OnSheetInitialized() { pagesAtInit = GetPageCount(); }
    void OnFinalMessage(HWND) override { *finished = true; }

    LabelPage labelPage;
    PerformancePage performancePage;
    bool* finished;
    // Starts at -1 so that the 0 expected by the test proves that OnSheetInitialized ran.
    int pagesAtInit = -1;
};

std::wstring TabText(HWND sheet, int index)
{
    wchar_t text[64] = {};
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    // The size counts characters including the closing zero, so a longer caption would be cut at
    // 63.
    item.cchTextMax = 64;
    SendMessageW(PropSheet_GetTabControl(sheet), TCM_GETITEMW, index, reinterpret_cast<LPARAM>(&item));
    return text;
}

TEST_F(LanguageInstance, ModelessSheetOnLibraryPages)
{
    bool finished = false;
    TestSheet sheet(&finished);
    EXPECT_EQ(sheet.GetHeader().hInstance, library);
    HWND window = sheet.Create();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(sheet.m_hWnd, window); // subclassed at PSCB_INITIALIZED
    // The window has taken over the page descriptions by then, so the sheet object no longer
    // counts them as its own.
    EXPECT_EQ(sheet.pagesAtInit, 0);
    EXPECT_EQ(sheet.GetPageCount(), 0);
    EXPECT_TRUE(sheet.GetHeader().dwFlags & PSH_MODELESS);
    EXPECT_TRUE(kit::ModelessWindows::Contains(window));
    EXPECT_EQ(TabText(window, 0), L"Label");
    EXPECT_EQ(TabText(window, 1), L"Performance");

    EXPECT_TRUE(PumpUntil([&] { return sheet.labelPage.m_hWnd && sheet.labelPage.activations >= 1; }));
    // The button draws when it is repainted, so this request leads to the reflected message that
    // raises draws.
    sheet.labelPage.button.Invalidate();
    EXPECT_TRUE(PumpUntil([&] { return sheet.labelPage.button.draws > 0; }));

    // Tab moves the focus inside the page; Esc closes the sheet, both through the loop.
    HWND first = GetDlgItem(sheet.labelPage, 1028);
    SetFocus(first);
    // The key is posted, not sent: dialog keys are recognised in the message loop, and a sent
    // message would go straight to the control and pass the routing by.
    PostMessageW(first, WM_KEYDOWN, VK_TAB, 0);
    EXPECT_TRUE(PumpUntil([&] { return GetFocus() != first; }));
    EXPECT_TRUE(IsChild(window, GetFocus()));
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(window); }));
    EXPECT_TRUE(finished);
    EXPECT_FALSE(kit::ModelessWindows::Contains(window));
}

TEST_F(LanguageInstance, SheetClosesOnCancelAndOnTheCloseBox)
{
    for (bool closeBox : {false, true}) {
        bool finished = false;
        TestSheet sheet(&finished);
        HWND window = sheet.Create();
        ASSERT_NE(window, nullptr);
        if (closeBox) {
            SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        } else {
            SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
        }
        // A modeless sheet does not destroy itself on Cancel; the message loop has to notice that
        // it is finished and do so, which is why the test pumps before looking.
        EXPECT_TRUE(PumpUntil([&] { return !IsWindow(window); })) << closeBox;
        EXPECT_TRUE(finished) << closeBox;
    }
}

// Counts the page descriptions the system frees (PSPCB_RELEASE).
int pagesFreed = 0;
UINT CALLBACK CountFreedPages(HWND, UINT message, LPPROPSHEETPAGEW)
{
    if (message == PSPCB_RELEASE)
        ++pagesFreed;
    // A page is created only if its callback answers PSPCB_CREATE with something other than 0; for
    // the release message the value is ignored.
    return 1;
}

class CountedPage : public PerformancePage
{
public:
    CountedPage()
    {
        // The system calls pfnCallback only when this flag is set. Both must be in place before
        // AddPage, and they are, since member pages are constructed before the sheet's constructor
        // body runs.
        m_psp.dwFlags |= PSP_USECALLBACK;
        m_psp.pfnCallback = &CountFreedPages;
    }
};

class CountedSheet : public WTL::CPropertySheetImpl<CountedSheet>
{
public:
    CountedSheet() : CPropertySheetImpl(L"Counted")
    {
        AddPage(first);
        AddPage(second);
    }
    BEGIN_MSG_MAP(CountedSheet)
        CHAIN_MSG_MAP(WTL::CPropertySheetImpl<CountedSheet>)
    END_MSG_MAP()

    CountedPage first;
    CountedPage second;
};

TEST_F(LanguageInstance, UnusedPagesAreFreedWithTheSheet)
{
    // Never shown: the sheet object frees both page descriptions.
    pagesFreed = 0;
    {
        CountedSheet sheet;
        EXPECT_EQ(sheet.GetPageCount(), 2);
        EXPECT_EQ(pagesFreed, 0);
    }
    // Counted after the closing brace, because it is the destructor of the sheet object that frees
    // the descriptions.
    EXPECT_EQ(pagesFreed, 2);

    // Shown: the sheet window took the pages over and frees them, each once.
    pagesFreed = 0;
    {
        CountedSheet sheet;
        HWND window = sheet.Create();
        ASSERT_NE(window, nullptr);
        settings::test::PumpRoutedPending();
        DestroyWindow(window);
        settings::test::PumpRoutedPending();
    }
    // The count is taken after both the window and the sheet object are gone, so a second release
    // by the object would show as more than 2.
    EXPECT_EQ(pagesFreed, 2);
}

// --- Dialogs ---------------------------------------------------------------------------

class LanguageDialog : public CDialogImpl<LanguageDialog>
{
public:
    enum { IDD = IDD_LANGUAGE };
    // Esc reaches a dialog as IDCANCEL, so OnCancel serves both the key and the button. In a modal
    // run the value given to EndDialog becomes the result of DoModal.
    BEGIN_MSG_MAP(LanguageDialog)
        COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
        COMMAND_ID_HANDLER(IDOK, OnOk)
    END_MSG_MAP()
    LRESULT OnCancel(WORD, WORD, HWND, BOOL&)
    {
        EndDialog(IDCANCEL);
        return 0;
    }
    LRESULT OnOk(WORD, WORD, HWND, BOOL&)
    {
        EndDialog(IDOK);
        return 0;
    }
    void OnFinalMessage(HWND) override { finished = true; }
    bool finished = false;
};

TEST_F(LanguageInstance, ModelessDialogGetsEscapeThroughTheLoop)
{
    LanguageDialog dialog;
    HWND window = dialog.Create(host);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(kit::ModelessWindows::Contains(window));
    dialog.ShowWindow(SW_SHOW);
    // The key goes to a control inside the dialog; the routing has to find the dialog it belongs
    // to and turn the key into a cancel.
    SetFocus(GetDlgItem(window, 1002));
    PostMessageW(GetDlgItem(window, 1002), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(window); }));
    EXPECT_TRUE(dialog.finished);
    EXPECT_FALSE(kit::ModelessWindows::Contains(window));
}

HWND g_hookedDialog = nullptr;

TEST_F(LanguageInstance, ModalHookDrivesTheDialogFromAnyModule)
{
    kit::SetModalDialogHook([](HWND dialog) {
        g_hookedDialog = dialog;
        // Posted so that the hook returns first and the dialog's own modal loop takes the command;
        // without it DoModal would wait for a user.
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    LanguageDialog dialog;
    // The template's module named explicitly, with another resource instance current.
    kit::GetModule().SetResourceInstance(GetModuleHandleW(nullptr));
    // The template is found in the library although the program is the current resource source, so
    // the named module takes precedence.
    dialog.UseTemplateModule(library);
    EXPECT_EQ(dialog.DoModal(host), IDOK);
    EXPECT_NE(g_hookedDialog, nullptr);
    EXPECT_FALSE(kit::ModelessWindows::Contains(g_hookedDialog));

    LanguageDialog missing; // no such template in the program itself
    // -1 means that no dialog could be made, which keeps it apart from IDOK and IDCANCEL.
    EXPECT_EQ(missing.DoModal(host), -1);
    // The hook is shared by the whole program and would otherwise go on closing dialogs in later
    // tests.
    kit::SetModalDialogHook(nullptr);
}

COLORREF* g_seenCustomColours = nullptr;

BOOL WINAPI RecordCustomColours(CHOOSECOLORW* request)
{
    g_seenCustomColours = request->lpCustColors;
    // FALSE is what the colour dialog returns on cancel, so the caller sees a refused choice and
    // no window opens.
    return FALSE;
}

TEST(CommonDialogs, ColourRequestWithoutCustomColoursGetsTheKitsArray)
{
    // A reference to the global pointer, so each check sees what the latest call recorded.
    COLORREF*& seen = g_seenCustomColours;
    kit::SetChooseColorFunction(RecordCustomColours);
    CHOOSECOLORW request = {};
    request.lStructSize = sizeof(request);
    EXPECT_FALSE(kit::ChooseColor(&request));
    EXPECT_NE(seen, nullptr);
    // The colour dialog expects room for 16 custom colours. An array given by the caller must be
    // passed on unchanged, not replaced by the kit's.
    COLORREF own[16] = {};
    request.lpCustColors = own;
    kit::ChooseColor(&request);
    EXPECT_EQ(seen, own);
    kit::SetChooseColorFunction(nullptr);
}

} // namespace
