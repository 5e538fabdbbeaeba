// The modeless language dialog: lists the language libraries of the program's "lang/"
// folder, marks the current one and on OK makes the chosen one the dock's language.
// It is made with new; its final message clears the owner's pointer and deletes it.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "dock-resources/ResourceIds.h"
#include "kit/String.h"
#include "kit/Window.h"

class ZTDockOptions;

class CDlgLanguage : public CDialogImpl<CDlgLanguage>
{
public:
    enum { IDD = IDD_LANGUAGE };

    // Loads the library named by the option langResource (the application's language
    // loader); its answer is not shown.
    using LanguageLoader = std::function<bool()>;

    // owner is the field that holds this dialog, set to null in the final message.
    CDlgLanguage(ZTDockOptions& options, LanguageLoader loadLanguage, CDlgLanguage** owner) noexcept;

    BEGIN_MSG_MAP(CDlgLanguage)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        COMMAND_ID_HANDLER(IDOK, OnOk)
        COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
    END_MSG_MAP()

    void OnClose();

protected:
    void OnFinalMessage(HWND window) override;

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnOk(WORD, WORD, HWND, BOOL&);
    LRESULT OnCancel(WORD, WORD, HWND, BOOL&);

    void AddColumns();
    void Fill();

    HWND m_list = nullptr;
    CString m_currentText;
    std::vector<CString> m_fileNames;
    ZTDockOptions& m_options;
    LanguageLoader m_loadLanguage;
    CDlgLanguage** m_owner;
};
