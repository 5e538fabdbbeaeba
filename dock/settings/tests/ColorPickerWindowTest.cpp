// The colour button and its picker in real windows. Keys are posted to the button (which
// keeps the focus while the popup shows) before the click, and the picker's loop must
// take them; the parent records the notifications it receives.
#include <gtest/gtest.h>

#include <vector>

#include "kit/CommonDialogs.h"
#include "kit/Window.h"
#include "settings/ButtonColor.h"

using namespace WTL;

namespace {

// Each test queues its keystrokes first and then clicks, because the click is sent synchronously
// and returns only after the picker has closed. The click reaches the parent as WM_COMMAND and is
// reflected to the subclassed button, which opens the picker. The button's notifications come back
// to the parent, which records them in order. The tests then compare that order, the button's
// colour and what the picker object still holds once its window is gone.
constexpr int kButtonId = 1036;

class PickerParent : public CWindowImpl<PickerParent, CWindow, CFrameWinTraits>
{
public:
    BEGIN_MSG_MAP(PickerParent)
        MESSAGE_HANDLER(WM_NOTIFY, OnNotify)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

    LRESULT OnNotify(UINT, WPARAM, LPARAM lParam, BOOL& handled)
    {
        const auto* record = reinterpret_cast<const ColorButtonNotify*>(lParam);
        // A WM_NOTIFY record begins with an NMHDR whoever sends it, so the code can be read before
        // the sender is known. The longer fields are read only when the code lies in the button's
        // range. Clearing handled passes other notifications on to the rest of the map.
        if (record->hdr.code < COLORBN_CHANGED || record->hdr.code > COLORBN_CANCELLED) {
            handled = FALSE;
            return 0;
        }
        // Both lists grow by one per notification. The dialog test clears only the codes, so there
        // the two indexes no longer match.
        codes.push_back(record->hdr.code);
        colors.push_back(record->color);
        EXPECT_EQ(record->hdr.idFrom, static_cast<UINT_PTR>(kButtonId));
        EXPECT_TRUE(record->valid);
        return 0;
    }

    std::vector<UINT> codes;
    std::vector<COLORREF> colors;
};

class ColorButtonWindows : public testing::Test
{
protected:
    void SetUp() override
    {
        RECT place = {100, 100, 400, 300};
        ASSERT_NE(parent.Create(nullptr, place, L"Picker parent", WS_POPUP), nullptr);
        // Created as a plain push button, so the owner-drawn style checked later can only come
        // from the subclassing.
        HWND raw = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 60, 24,
                                   parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kButtonId)), nullptr, nullptr);
        ASSERT_NE(raw, nullptr);
        ASSERT_TRUE(button.SubclassWindow(raw));
        button.SetFocus();
    }
    void TearDown() override
    {
        kit::SetChooseColorFunction(nullptr);
        // TearDown runs even when an ASSERT stopped SetUp, so the parent may have no window yet.
        // Destroying it destroys the child button too.
        if (parent.m_hWnd) {
            parent.DestroyWindow();
        }
        MSG message;
        // Messages still waiting, WM_QUIT included, are dropped without dispatch so that they
        // cannot carry over into the next test.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    void Keys(std::initializer_list<UINT> keys)
    {
        for (UINT key : keys) {
            PostMessageW(button, WM_KEYDOWN, key, 0);
            PostMessageW(button, WM_KEYUP, key, 0);
        }
    }
    // Sends what a real button sends its parent when clicked. The button's handle must be in
    // lParam, because the reflection uses it to find the child to hand the message back to.
    void Click() { parent.SendMessage(WM_COMMAND, MAKEWPARAM(kButtonId, BN_CLICKED), reinterpret_cast<LPARAM>(button.m_hWnd)); }

    PickerParent parent;
    CButtonColorEx button;
};

TEST_F(ColorButtonWindows, ButtonIsOwnerDrawnAndStartsAutomatic)
{
    // BS_OWNERDRAW is one value of the type field and not a single flag, so the whole field is
    // masked out and compared.
    EXPECT_EQ(GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
    EXPECT_EQ(button.GetColor(), ColorAutomatic);
    button.SetAutomaticColor(RGB(1, 2, 3));
    EXPECT_EQ(button.GetEffectiveColor(), RGB(1, 2, 3));
    button.SetColor(RGB(9, 9, 9));
    EXPECT_EQ(button.GetEffectiveColor(), RGB(9, 9, 9));
}

TEST_F(ColorButtonWindows, NearTheScreenBottomThePickerOpensRightAboveItsButton)
{
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // With the screen height H, the button spans H-30 to H-6. Only 6 pixels are left below it, so
    // the popup has to go above.
    parent.SetWindowPos(nullptr, 100, screenHeight - 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT buttonRect = {};
    button.GetWindowRect(&buttonRect);
    Keys({VK_ESCAPE});
    Click();
    const RECT& popup = button.picker.geometry.window;
    // Keeps an empty rectangle from passing the alignment checks below.
    EXPECT_GT(popup.bottom - popup.top, 90);
    EXPECT_EQ(popup.bottom, buttonRect.top) << "no gap between the popup and its button";
    EXPECT_EQ(popup.left, buttonRect.left);
}

TEST_F(ColorButtonWindows, EscapeCancelsAndKeepsTheColour)
{
    button.SetColor(RGB(0, 0, 255));
    // The arrow makes an entry hot first, so Escape has a highlighted choice to discard.
    Keys({VK_RIGHT, VK_ESCAPE});
    Click();
    EXPECT_EQ(parent.codes, (std::vector<UINT>{COLORBN_DROPDOWN, COLORBN_CLOSEUP, COLORBN_CANCELLED}));
    EXPECT_EQ(button.GetColor(), RGB(0, 0, 255));
    // The cell of the colour the button had on opening; moving the highlight leaves it alone.
    EXPECT_EQ(button.picker.pickedCell, 13);
    EXPECT_FALSE(IsWindow(button.picker.m_hWnd));
    // The picker object is a member of the button and outlives its window, so its handles must be
    // reset after each run.
    EXPECT_EQ(button.picker.font, nullptr);
    EXPECT_EQ(button.picker.palette, nullptr);
    EXPECT_EQ(button.popupOpen, 0);
}

TEST_F(ColorButtonWindows, EnterOnTheCurrentColourAcceptsWithoutChange)
{
    button.SetColor(RGB(0, 0, 0));
    Keys({VK_RIGHT, VK_RIGHT, VK_RETURN}); // none -> automatic -> cell 0 (black)
    Click();
    EXPECT_EQ(parent.codes, (std::vector<UINT>{COLORBN_DROPDOWN, COLORBN_CLOSEUP, COLORBN_ACCEPTED}));
    EXPECT_EQ(button.GetColor(), RGB(0, 0, 0));
}

TEST_F(ColorButtonWindows, ArrowThenEnterChangesBeforeCloseUp)
{
    button.SetColor(RGB(0, 0, 0));
    // The steps go automatic, cell 0, cell 1. Space accepts just as Enter does.
    Keys({VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_SPACE}); // ... -> cell 1 (brown)
    Click();
    EXPECT_EQ(parent.codes,
              (std::vector<UINT>{COLORBN_DROPDOWN, COLORBN_CHANGED, COLORBN_CLOSEUP, COLORBN_ACCEPTED}));
    EXPECT_EQ(button.GetColor(), StandardColorTable[1].color);
    // The last record belongs to COLORBN_ACCEPTED, so the closing notification carries the new
    // colour too.
    EXPECT_EQ(parent.colors.back(), StandardColorTable[1].color);
}

TEST_F(ColorButtonWindows, EnterWithNothingHotCancels)
{
    button.SetColor(ColorAutomatic);
    Keys({VK_RETURN});
    Click();
    EXPECT_EQ(parent.codes.back(), static_cast<UINT>(COLORBN_CANCELLED));
    EXPECT_EQ(button.picker.pickedCell, CELL_AUTOMATIC);
    EXPECT_EQ(button.GetColor(), ColorAutomatic);
}

TEST_F(ColorButtonWindows, AutomaticEntryGivesTheAutomaticColour)
{
    button.SetColor(RGB(1, 2, 3));
    Keys({VK_RIGHT, VK_RETURN});
    Click();
    // RGB(1, 2, 3) marks the "More Colors" entry on opening, and accepting the automatic entry
    // does not move that mark.
    EXPECT_EQ(button.picker.pickedCell, CELL_MORE_COLORS); // not a table colour
    EXPECT_EQ(button.GetColor(), ColorAutomatic);
    EXPECT_EQ(parent.codes[1], static_cast<UINT>(COLORBN_CHANGED));
}

// Starts as true so that the test fails if the dialog function is never called.
bool g_pickerAliveDuringDialog = true;
BOOL g_dialogAnswer = TRUE;

BOOL WINAPI FakeChooseColor(CHOOSECOLORW* request)
{
    // FindWindowW also finds hidden windows, so null means that the popup is destroyed and not
    // merely hidden.
    g_pickerAliveDuringDialog = FindWindowW(L"ZTWTL_ColorPicker", nullptr) != nullptr;
    EXPECT_NE(request->lpCustColors, nullptr);
    EXPECT_EQ(request->Flags & (CC_FULLOPEN | CC_ANYCOLOR), static_cast<DWORD>(CC_FULLOPEN | CC_ANYCOLOR));
    // The result is filled in even when the answer is FALSE, so the cancelled case shows that the
    // button ignores it.
    request->rgbResult = RGB(12, 34, 56);
    return g_dialogAnswer;
}

TEST_F(ColorButtonWindows, MoreColorsOpensTheDialogAfterThePopupIsGone)
{
    struct Case
    {
        BOOL answer;
        COLORREF color;
        std::vector<UINT> codes;
    };
    const Case cases[] = {
        {TRUE, RGB(12, 34, 56), {COLORBN_DROPDOWN, COLORBN_CHANGED, COLORBN_CLOSEUP, COLORBN_ACCEPTED}},
        {FALSE, RGB(0, 0, 0), {COLORBN_DROPDOWN, COLORBN_CLOSEUP, COLORBN_CANCELLED}},
    };
    kit::SetChooseColorFunction(&FakeChooseColor);
    for (const Case& c : cases) {
        button.SetColor(RGB(0, 0, 0));
        parent.codes.clear();
        g_dialogAnswer = c.answer;
        g_pickerAliveDuringDialog = true;
        Keys({VK_LEFT, VK_RETURN}); // none -> "More Colors..."
        Click();
        EXPECT_FALSE(g_pickerAliveDuringDialog);
        EXPECT_EQ(button.GetColor(), c.color);
        EXPECT_EQ(parent.codes, c.codes);
    }
}

HHOOK g_blockHook = nullptr;

LRESULT CALLBACK BlockPickerCreation(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        wchar_t name[64] = {};
        GetClassNameW(reinterpret_cast<HWND>(wParam), name, 64);
        if (wcscmp(name, L"ZTWTL_ColorPicker") == 0) {
            // A nonzero result from a CBT hook makes CreateWindowExW fail and return null.
            return 1;
        }
    }
    return CallNextHookEx(g_blockHook, code, wParam, lParam);
}

TEST_F(ColorButtonWindows, FailedPopupCountsAsCancelled)
{
    g_blockHook = SetWindowsHookExW(WH_CBT, &BlockPickerCreation, nullptr, GetCurrentThreadId());
    ASSERT_NE(g_blockHook, nullptr);
    button.SetColor(RGB(0, 0, 255));
    // No keys are queued, since without a popup there must be no loop to take them.
    Click();
    UnhookWindowsHookEx(g_blockHook);
    // The drop-down is still paired with a close-up, so a parent that tracks the popup's state
    // stays in step.
    EXPECT_EQ(parent.codes, (std::vector<UINT>{COLORBN_DROPDOWN, COLORBN_CLOSEUP, COLORBN_CANCELLED}));
    EXPECT_EQ(button.GetColor(), RGB(0, 0, 255));
    EXPECT_EQ(button.picker.font, nullptr);
}

TEST_F(ColorButtonWindows, QuitDuringTrackingEndsThePickerAndIsPostedAgain)
{
    button.SetColor(RGB(0, 0, 255));
    PostQuitMessage(7);
    Click();
    EXPECT_EQ(parent.codes.back(), static_cast<UINT>(COLORBN_CANCELLED));
    MSG message;
    // The picker's loop takes WM_QUIT off the queue, so it has to post it again with the same exit
    // code, or the outer loop would never end.
    ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 7u);
}

TEST_F(ColorButtonWindows, BothTextsEmptyGivesTheBareGrid)
{
    button.SetAutomaticText(L"");
    button.SetMoreColorsText(L"");
    // Opened without a click, so that the window can be measured between Open and Track.
    ASSERT_NE(button.picker.Open(nullptr, &button), nullptr);
    RECT window;
    GetWindowRect(button.picker, &window);
    EXPECT_EQ(window.right - window.left, 144 + 2 * GetSystemMetrics(SM_CXEDGE));
    EXPECT_FALSE(button.picker.accepted);
    PostMessageW(button, WM_KEYDOWN, VK_ESCAPE, 0);
    // Shown without activation, so the focus stays on the button that the Escape was posted to.
    button.picker.ShowWindow(SW_SHOWNA);
    EXPECT_FALSE(button.picker.Track());
}

} // namespace
