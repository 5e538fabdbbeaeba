// Message maps: a class lists the messages it handles between BEGIN_MSG_MAP and
// END_MSG_MAP; the macros expand to one ProcessWindowMessage that tries the entries in
// order. A handler that clears bHandled lets the search go on (and, when nothing else
// takes the message, the default procedure runs). ALT_MSG_MAP(n) starts the entries of
// an alternate map, used by contained windows.
#pragma once

#include <windows.h>

// Routes a window message to handler functions through one generated function, a switch on the map
// id whose cases hold a row of if statements. Each entry tests the message, calls its handler,
// stores the answer in lResult and returns TRUE if bHandled is still set. Otherwise control drops
// to the next if, so the order of entries is the order of priority. Chain entries call another
// class's or member's map in the same way and stop only when it returns TRUE. Running out of
// entries gives FALSE, which tells the caller that the message is still open.
class CMessageMap
{
public:
    // Rely on lResult only after TRUE: a handler that cleared bHandled has already written its
    // answer there, and the value stays when the search ends with FALSE.
    virtual BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult,
                                      DWORD dwMsgMapID = 0) = 0;

protected:
    // Protected and not virtual, so an object cannot be deleted through a CMessageMap pointer;
    // this interface never carries ownership.
    ~CMessageMap() = default;
};

// Notifications a parent reflects back to the control that sent them.
#define OCM__BASE (WM_USER + 0x1c00)
// The offset moves a message clear of the original number: WM_USER is 0x400, so the base is 0x2000
// and WM_COMMAND, 0x111, becomes 0x2111. The COMMAND_ entries below test for WM_COMMAND itself and
// so do not match this one; a control catches it with MESSAGE_HANDLER.
#define OCM_COMMAND (OCM__BASE + WM_COMMAND)
#define OCM_CTLCOLORBTN (OCM__BASE + WM_CTLCOLORBTN)
#define OCM_CTLCOLOREDIT (OCM__BASE + WM_CTLCOLOREDIT)
#define OCM_CTLCOLORDLG (OCM__BASE + WM_CTLCOLORDLG)
#define OCM_CTLCOLORLISTBOX (OCM__BASE + WM_CTLCOLORLISTBOX)
// The lowest of the seven colour messages, 0x2132, with OCM_CTLCOLORSTATIC the highest at 0x2138.
// They have no gaps, so one MESSAGE_RANGE_HANDLER between these two covers them all.
#define OCM_CTLCOLORMSGBOX (OCM__BASE + WM_CTLCOLORMSGBOX)
#define OCM_CTLCOLORSCROLLBAR (OCM__BASE + WM_CTLCOLORSCROLLBAR)
#define OCM_CTLCOLORSTATIC (OCM__BASE + WM_CTLCOLORSTATIC)
#define OCM_DRAWITEM (OCM__BASE + WM_DRAWITEM)
#define OCM_MEASUREITEM (OCM__BASE + WM_MEASUREITEM)
#define OCM_DELETEITEM (OCM__BASE + WM_DELETEITEM)
#define OCM_VKEYTOITEM (OCM__BASE + WM_VKEYTOITEM)
#define OCM_CHARTOITEM (OCM__BASE + WM_CHARTOITEM)
#define OCM_COMPAREITEM (OCM__BASE + WM_COMPAREITEM)
#define OCM_HSCROLL (OCM__BASE + WM_HSCROLL)
#define OCM_VSCROLL (OCM__BASE + WM_VSCROLL)
#define OCM_PARENTNOTIFY (OCM__BASE + WM_PARENTNOTIFY)
// Becomes 0x204E. As with OCM_COMMAND, the NOTIFY_ entries do not see it, because they compare
// uMsg with WM_NOTIFY.
#define OCM_NOTIFY (OCM__BASE + WM_NOTIFY)

// Leaves the function and its switch open inside case 0, so END_MSG_MAP must follow in the same
// class. The entries use the parameter names and bHandled directly, so these names cannot change
// here alone. The void casts keep a map with few or no entries from raising unused-variable
// warnings. theClass does not appear in the expansion, and members declared after the map stay
// public until another access specifier.
#define BEGIN_MSG_MAP(theClass)                                                                                \
public:                                                                                                        \
    BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult,          \
                              DWORD dwMsgMapID = 0)                                                            \
    {                                                                                                          \
        BOOL bHandled = TRUE;                                                                                  \
        (void)hWnd;                                                                                            \
        (void)uMsg;                                                                                            \
        (void)wParam;                                                                                          \
        (void)lParam;                                                                                          \
        (void)lResult;                                                                                         \
        (void)bHandled;                                                                                        \
        switch (dwMsgMapID) {                                                                                  \
        case 0:

// The leading break ends the map before it, so a message unmatched there does not run on into this
// one. msgMapID becomes a case label: it must be a constant, differ from the other ids in the map,
// and not be 0, which BEGIN_MSG_MAP has taken.
#define ALT_MSG_MAP(msgMapID)                                                                                  \
    break;                                                                                                     \
    case msgMapID:

// Closes the last case, the switch and the function. An id without a section lands in default and
// ends in the same FALSE as a message that no entry took.
#define END_MSG_MAP()                                                                                          \
    break;                                                                                                     \
    default:                                                                                                   \
        break;                                                                                                 \
        }                                                                                                      \
        return FALSE;                                                                                          \
    }

// LRESULT func(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
#define MESSAGE_HANDLER(msg, func)                                                                             \
    if (uMsg == (msg)) {                                                                                       \
        bHandled = TRUE;                                                                                       \
        lResult = func(uMsg, wParam, lParam, bHandled);                                                        \
        if (bHandled)                                                                                          \
            return TRUE;                                                                                       \
    }

// Both ends belong to the range. A wide range placed above a single-message entry takes that
// message first, and the later entry sees it only if func clears bHandled. The flag is set again
// before the call because an earlier entry may have left it FALSE.
#define MESSAGE_RANGE_HANDLER(msgFirst, msgLast, func)                                                         \
    if (uMsg >= (msgFirst) && uMsg <= (msgLast)) {                                                             \
        bHandled = TRUE;                                                                                       \
        lResult = func(uMsg, wParam, lParam, bHandled);                                                        \
        if (bHandled)                                                                                          \
            return TRUE;                                                                                       \
    }

// LRESULT func(WORD wNotifyCode, WORD wID, HWND hWndCtl, BOOL& bHandled)
#define COMMAND_HANDLER(id, code, func)                                                                        \
    if (uMsg == WM_COMMAND && LOWORD(wParam) == (id) && HIWORD(wParam) == (code)) {                            \
        bHandled = TRUE;                                                                                       \
        lResult = func(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam), bHandled);              \
        if (bHandled)                                                                                          \
            return TRUE;                                                                                       \
    }

// Matches whatever the notification code: 0 from a menu, 1 from an accelerator, or a control's own
// code. An edit control with this id therefore also arrives here with EN_CHANGE, and func must
// look at wNotifyCode if it matters. The id is compared as a 16-bit value, so an id written as -1
// never matches: LOWORD yields 65535.
#define COMMAND_ID_HANDLER(id, func)                                                                           \
    if (uMsg == WM_COMMAND && LOWORD(wParam) == (id)) {                                                        \
        bHandled = TRUE;                                                                                       \
        lResult = func(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam), bHandled);              \
        if (bHandled)                                                                                          \
            return TRUE;                                                                                       \
    }

// Matches from whichever sender, so func has to tell them apart by wID or hWndCtl. Code 0 is both
// BN_CLICKED and a menu choice; for a menu or an accelerator the window argument is null.
#define COMMAND_CODE_HANDLER(code, func)                                                                       \
    if (uMsg == WM_COMMAND && HIWORD(wParam) == (code)) {                                                      \
        bHandled = TRUE;                                                                                       \
        lResult = func(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam), bHandled);              \
        if (bHandled)                                                                                          \
            return TRUE;                                                                                       \
    }

// Both ends are included: with 100 and 109 ten ids share func, and wID minus 100 gives the index 0
// to 9. Notification codes are not filtered, so controls in the range bring all their WM_COMMAND
// notifications here.
#define COMMAND_RANGE_HANDLER(idFirst, idLast, func)                                                           \
    if (uMsg == WM_COMMAND && LOWORD(wParam) >= (idFirst) && LOWORD(wParam) <= (idLast)) {                     \
        bHandled = TRUE;                                                                                       \
        lResult = func(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam), bHandled);              \
        if (bHandled)                                                                                          \
            return TRUE;                                                                                       \
    }

// LRESULT func(int idCtrl, LPNMHDR pnmh, BOOL& bHandled)
#define NOTIFY_HANDLER(id, cd, func)                                                                           \
    if (uMsg == WM_NOTIFY && reinterpret_cast<LPNMHDR>(lParam)->idFrom == static_cast<UINT_PTR>(id) &&         \
        reinterpret_cast<LPNMHDR>(lParam)->code == static_cast<UINT>(cd)) {                                    \
        bHandled = TRUE;                                                                                       \
        lResult = func(static_cast<int>(wParam), reinterpret_cast<LPNMHDR>(lParam), bHandled);                 \
        if (bHandled)                                                                                          \
            return TRUE;                                                                                       \
    }

// The match uses idFrom in the header, while the idCtrl that func receives comes from wParam. The
// id is widened to UINT_PTR, so both sides are compared unsigned and at full pointer width.
#define NOTIFY_ID_HANDLER(id, func)                                                                            \
    if (uMsg == WM_NOTIFY && reinterpret_cast<LPNMHDR>(lParam)->idFrom == static_cast<UINT_PTR>(id)) {         \
        bHandled = TRUE;                                                                                       \
        lResult = func(static_cast<int>(wParam), reinterpret_cast<LPNMHDR>(lParam), bHandled);                 \
        if (bHandled)                                                                                          \
            return TRUE;                                                                                       \
    }

// Notification codes of the common controls are small negative numbers kept in an unsigned field.
// The cast lets a signed constant match: -2 becomes 0xFFFFFFFE, the value of NM_CLICK.
#define NOTIFY_CODE_HANDLER(cd, func)                                                                          \
    if (uMsg == WM_NOTIFY && reinterpret_cast<LPNMHDR>(lParam)->code == static_cast<UINT>(cd)) {               \
        bHandled = TRUE;                                                                                       \
        lResult = func(static_cast<int>(wParam), reinterpret_cast<LPNMHDR>(lParam), bHandled);                 \
        if (bHandled)                                                                                          \
            return TRUE;                                                                                       \
    }

// Both ends are included and compared unsigned, so idFirst must not be negative: -1 would turn
// into the largest value and shut out the ids from 0 up. func gets every notification code from
// these controls and picks by pnmh->code.
#define NOTIFY_RANGE_HANDLER(idFirst, idLast, func)                                                            \
    if (uMsg == WM_NOTIFY && reinterpret_cast<LPNMHDR>(lParam)->idFrom >= static_cast<UINT_PTR>(idFirst) &&    \
        reinterpret_cast<LPNMHDR>(lParam)->idFrom <= static_cast<UINT_PTR>(idLast)) {                          \
        bHandled = TRUE;                                                                                       \
        lResult = func(static_cast<int>(wParam), reinterpret_cast<LPNMHDR>(lParam), bHandled);                 \
        if (bHandled)                                                                                          \
            return TRUE;                                                                                       \
    }

// Hands the message to a base class's or a member's map.
#define CHAIN_MSG_MAP(theChainClass)                                                                           \
    if (theChainClass::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult))                              \
        return TRUE;

// Goes to the member's map 0 with the hWnd of the window that received the message, not one of the
// member's own. Called on an object, it is a virtual call, whereas CHAIN_MSG_MAP names the class
// and so reaches exactly that base's map instead of coming back to the derived one.
#define CHAIN_MSG_MAP_MEMBER(theChainMember)                                                                   \
    if ((theChainMember).ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult))                            \
        return TRUE;

// Enters the section that the named class opened with ALT_MSG_MAP(msgMapID), or its main map for
// 0. An id that class does not have gives FALSE, and the search continues with the next entry
// here.
#define CHAIN_MSG_MAP_ALT(theChainClass, msgMapID)                                                             \
    if (theChainClass::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult, msgMapID))                    \
        return TRUE;

// Sends control notifications back to the control as OCM_ messages (only in classes
// derived from the kit's window or dialog implementations).
#define REFLECT_NOTIFICATIONS()                                                                                \
    {                                                                                                          \
        bHandled = TRUE;                                                                                       \
        lResult = this->ReflectNotifications(uMsg, wParam, lParam, bHandled);                                  \
        if (bHandled)                                                                                          \
            return TRUE;                                                                                       \
    }

// A control's answer to reflected messages it does not handle: the default procedure
// for the original message.
#define DEFAULT_REFLECTION_HANDLER()                                                                           \
    if (this->DefaultReflectionHandler(hWnd, uMsg, wParam, lParam, lResult))                                   \
        return TRUE;
