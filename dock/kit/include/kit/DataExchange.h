// Data exchange between a dialog's controls and its members. A class derives from
// WTL::CWinDataExchange<T> (or WTL::CWinDataExchangeEx<T>, which adds combo text) and
// lists its entries between BEGIN_DDX_MAP and END_DDX_MAP; DoDataExchange(FALSE) fills
// the controls, DoDataExchange(TRUE) reads them back.
//
// A read that fails stops the exchange: a number that parses but lies outside its range
// is still stored in the member; then T::OnDataExchangeError runs (by default a beep and
// the focus to that control), the entries after it are not read and the exchange
// answers FALSE. The caller decides whether to go on with what was read.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <type_traits>

#include "kit/String.h"

#define BEGIN_DDX_MAP(thisClass)                                                                               \
    BOOL DoDataExchange(BOOL bSaveAndValidate = FALSE, UINT nCtlID = static_cast<UINT>(-1))                   \
    {                                                                                                          \
        (void)bSaveAndValidate;                                                                                \
        (void)nCtlID;

#define DDX_ENTRY_(nID, call)                                                                                  \
    if (nCtlID == static_cast<UINT>(-1) || nCtlID == static_cast<UINT>(nID)) {                                 \
        if (!(call))                                                                                           \
            return FALSE;                                                                                      \
    }

#define DDX_TEXT(nID, var) DDX_ENTRY_(nID, this->DDX_Text(nID, var, bSaveAndValidate))
#define DDX_INT(nID, var) DDX_ENTRY_(nID, this->DDX_Int(nID, var, TRUE, bSaveAndValidate))
#define DDX_INT_RANGE(nID, var, nMin, nMax)                                                                    \
    DDX_ENTRY_(nID, this->DDX_Int(nID, var, TRUE, bSaveAndValidate, TRUE, nMin, nMax))
#define DDX_UINT(nID, var) DDX_ENTRY_(nID, this->DDX_Int(nID, var, FALSE, bSaveAndValidate))
#define DDX_UINT_RANGE(nID, var, nMin, nMax)                                                                   \
    DDX_ENTRY_(nID, this->DDX_Int(nID, var, FALSE, bSaveAndValidate, TRUE, nMin, nMax))
#define DDX_CHECK(nID, var) DDX_ENTRY_(nID, this->DDX_Check(nID, var, bSaveAndValidate))
#define DDX_RADIO(nID, var) DDX_ENTRY_(nID, this->DDX_Radio(nID, var, bSaveAndValidate))
#define DDX_TRACKBAR_POS(nID, var) DDX_ENTRY_(nID, this->DDX_TrackbarPos(nID, var, bSaveAndValidate))
#define DDX_COMBO_INDEX(nID, var) DDX_ENTRY_(nID, this->DDX_ComboIndex(nID, var, bSaveAndValidate))
#define DDX_LISTBOX_INDEX(nID, var) DDX_ENTRY_(nID, this->DDX_ListBoxIndex(nID, var, bSaveAndValidate))
#define DDX_COMBO_TEXT(nID, var) DDX_ENTRY_(nID, this->DDX_ComboText(nID, var, bSaveAndValidate))

#define END_DDX_MAP()                                                                                          \
    return TRUE;                                                                                               \
    }

namespace WTL {

template <class T>
class CWinDataExchange
{
public:
    // What a failed read does; a class may hide it (and call this one).
    void OnDataExchangeError(UINT id, BOOL /*save*/)
    {
        ::MessageBeep(static_cast<UINT>(-1));
        ::SetFocus(Control(id));
    }

    BOOL DDX_Text(UINT id, CString& text, BOOL save)
    {
        if (!save) {
            return ::SetDlgItemTextW(Dialog(), static_cast<int>(id), text.GetString()) ? TRUE : Fail(id, save);
        }
        return ReadText(Control(id), text) ? TRUE : Fail(id, save);
    }

    template <class Number>
    BOOL DDX_Int(UINT id, Number& value, BOOL isSigned, BOOL save, BOOL validate = FALSE,
                 std::type_identity_t<Number> minimum = 0, std::type_identity_t<Number> maximum = 0)
    {
        if (!save) {
            return ::SetDlgItemInt(Dialog(), static_cast<int>(id), static_cast<UINT>(value), isSigned)
                       ? TRUE
                       : Fail(id, save);
        }
        BOOL translated = FALSE;
        UINT read = ::GetDlgItemInt(Dialog(), static_cast<int>(id), &translated, isSigned);
        if (!translated) {
            return Fail(id, save);
        }
        value = isSigned ? static_cast<Number>(static_cast<int>(read)) : static_cast<Number>(read);
        if (validate && (value < minimum || value > maximum)) {
            return Fail(id, save);
        }
        return TRUE;
    }

    // Check box: 0 unchecked, 1 checked, 2 indeterminate; on load any other value is 0.
    template <class Number>
    BOOL DDX_Check(UINT id, Number& value, BOOL save)
    {
        if (!save) {
            if (value < 0 || value > 2) {
                value = 0;
            }
            return ::CheckDlgButton(Dialog(), static_cast<int>(id), static_cast<UINT>(value)) ? TRUE
                                                                                                : Fail(id, save);
        }
        value = static_cast<Number>(::IsDlgButtonChecked(Dialog(), static_cast<int>(id)));
        return TRUE;
    }
    BOOL DDX_Check(UINT id, bool& value, BOOL save)
    {
        int state = value ? 1 : 0;
        BOOL result = DDX_Check(id, state, save);
        value = state != 0;
        return result;
    }

    // Radio group starting at id: the n-th radio of the group is value n (-1: none).
    template <class Number>
    BOOL DDX_Radio(UINT id, Number& value, BOOL save)
    {
        HWND radio = Control(id);
        if (!radio) {
            return Fail(id, save);
        }
        int index = 0;
        int checked = -1;
        do {
            if (!save) {
                ::SendMessageW(radio, BM_SETCHECK, index == static_cast<int>(value) ? BST_CHECKED : BST_UNCHECKED,
                               0);
            } else if (checked < 0 && ::SendMessageW(radio, BM_GETCHECK, 0, 0) == BST_CHECKED) {
                checked = index;
            }
            ++index;
            radio = ::GetWindow(radio, GW_HWNDNEXT);
        } while (radio && (::SendMessageW(radio, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) &&
                 !(::GetWindowLongPtrW(radio, GWL_STYLE) & WS_GROUP));
        if (save) {
            value = static_cast<Number>(checked);
        }
        return TRUE;
    }

    template <class Number>
    BOOL DDX_TrackbarPos(UINT id, Number& value, BOOL save)
    {
        HWND trackbar = Control(id);
        if (!trackbar) {
            return Fail(id, save);
        }
        if (!save) {
            ::SendMessageW(trackbar, TBM_SETPOS, TRUE, static_cast<LPARAM>(value));
        } else {
            value = static_cast<Number>(::SendMessageW(trackbar, TBM_GETPOS, 0, 0));
        }
        return TRUE;
    }

    template <class Number>
    BOOL DDX_ComboIndex(UINT id, Number& value, BOOL save)
    {
        return SelectionExchange(id, value, save, CB_SETCURSEL, CB_GETCURSEL);
    }

    template <class Number>
    BOOL DDX_ListBoxIndex(UINT id, Number& value, BOOL save)
    {
        return SelectionExchange(id, value, save, LB_SETCURSEL, LB_GETCURSEL);
    }

protected:
    HWND Dialog() const noexcept { return static_cast<const T*>(this)->m_hWnd; }
    HWND Control(UINT id) const noexcept { return ::GetDlgItem(Dialog(), static_cast<int>(id)); }

    static bool ReadText(HWND control, CString& text)
    {
        if (!control) {
            return false;
        }
        int length = ::GetWindowTextLengthW(control);
        wchar_t* buffer = text.GetBuffer(length + 1);
        int read = ::GetWindowTextW(control, buffer, length + 1);
        text.ReleaseBuffer(read);
        return true;
    }

    BOOL Fail(UINT id, BOOL save)
    {
        static_cast<T*>(this)->OnDataExchangeError(id, save);
        return FALSE;
    }

    template <class Number>
    BOOL SelectionExchange(UINT id, Number& value, BOOL save, UINT setMessage, UINT getMessage)
    {
        HWND control = Control(id);
        if (!control) {
            return Fail(id, save);
        }
        if (!save) {
            ::SendMessageW(control, setMessage, static_cast<WPARAM>(static_cast<INT_PTR>(value)), 0);
        } else {
            value = static_cast<Number>(::SendMessageW(control, getMessage, 0, 0));
        }
        return TRUE;
    }
};

// The dock's extension: a combo box's text. On load the first entry that begins with
// the text, in any case, is selected (searching from the top); on save the member gets
// the combo's window text.
template <class T>
class CWinDataExchangeEx : public CWinDataExchange<T>
{
public:
    BOOL DDX_ComboText(UINT id, CString& text, BOOL save)
    {
        HWND combo = this->Control(id);
        if (!combo) {
            return this->Fail(id, save);
        }
        if (!save) {
            ::SendMessageW(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(text.GetString()));
            return TRUE;
        }
        return this->ReadText(combo, text) ? TRUE : this->Fail(id, save);
    }
};

} // namespace WTL
