// The modal image chooser: a tree of the folders below the dock's "icons" folder (and a
// docklet's own), the PNG and ICO pictures of the chosen folder as thumbnails, a large
// preview and a browse button. After OK, GetPath answers the chosen picture's path: a
// browsed absolute path, or one relative to the icons folder, or "DockletPath:icons/...".
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <gdiplus.h>

#include <memory>
#include <vector>

#include "dock-resources/ResourceIds.h"
#include "kit/Controls.h"
#include "kit/String.h"
#include "kit/Window.h"

class ZTDockItem;

class CDlgImageLoad : public CDialogImpl<CDlgImageLoad>
{
public:
    enum { IDD = IDD_IMAGE_LOAD };

    // dockletModule: the library of a docklet whose own icons are offered too (or null);
    // noBrowsing disables the browse button.
    CDlgImageLoad(HMODULE dockletModule, int noBrowsing);
    ~CDlgImageLoad() override;

    BEGIN_MSG_MAP(CDlgImageLoad)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        MESSAGE_HANDLER(WM_PAINT, OnPaint)
        MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        COMMAND_ID_HANDLER(IDOK, OnOk)
        COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
        COMMAND_ID_HANDLER(kBrowseButtonId, OnBrowse)
        NOTIFY_HANDLER(kFolderTreeId, TVN_SELCHANGEDW, OnFolderChanged)
        NOTIFY_HANDLER(kFileListId, LVN_ITEMCHANGED, OnFileChanged)
    END_MSG_MAP()

    static constexpr int kFolderTreeId = 1000;
    static constexpr int kFileListId = 1001;
    static constexpr int kLabelTextId = 1053;
    static constexpr int kPreviewFrameId = 1055;
    static constexpr int kBrowseButtonId = 1070;

    const CString& GetPath() const { return m_result; }
    // The picture shown large, or null.
    Gdiplus::Bitmap* GetPreview() const { return m_preview.get(); }

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnPaint(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnOk(WORD, WORD, HWND, BOOL&);
    LRESULT OnCancel(WORD, WORD, HWND, BOOL&);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnBrowse(WORD, WORD, HWND, BOOL&);
    LRESULT OnFolderChanged(int, LPNMHDR, BOOL&);
    LRESULT OnFileChanged(int, LPNMHDR, BOOL&);

    HTREEITEM InsertFolder(const CString& text, HTREEITEM parent);
    void AddFolders(const CString& folder, HTREEITEM parent);
    // The texts from the root down to the tree item.
    std::vector<CString> TreePath(HTREEITEM item) const;
    CString SelectedFolder() const;
    void ListFiles(const CString& folder);
    void LoadPreview(const CString& path);
    // The docklet's folder ('/' separators, ending in '/'), empty without a docklet item.
    CString DockletFolder() const;

    HWND m_browseButton = nullptr;
    HWND m_previewFrame = nullptr;
    HWND m_fileList = nullptr;
    HWND m_folderTree = nullptr;
    CString m_labelText;
    ZTDockItem* m_dockletItem = nullptr;
    HMODULE m_dockletModule;
    CString m_appFolder;
    int m_iconWidth = 0;
    int m_iconHeight = 0;
    std::vector<CString> m_fileNames;
    kit::ImageListOwner m_thumbnails;
    std::unique_ptr<Gdiplus::Bitmap> m_preview;
    CString m_result;
    CString m_browsedPath;
    int m_noBrowsing;
    CString m_selectedName;
};
