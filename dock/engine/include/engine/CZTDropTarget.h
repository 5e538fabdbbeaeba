// The dock window's OLE drop target. The first shell item of dragged data becomes a
// temporary dock item that drives the dock's own drag machinery: while the data is dragged
// over the dock the window gets mouse moves, at the drop a button-up, as if a dock item were
// dragged with the mouse. The shell's drag-image helper draws the dragged picture. It is
// embedded in the dock window, so its reference count never deletes it.
#pragma once

#include <windows.h>
#include <ole2.h>
#include <shlobj.h>

class ZTDockItem;
class ZTDockWnd;

class CZTDropTarget : public IDropTarget {
public:
    explicit CZTDropTarget(ZTDockWnd* dock);
    virtual ~CZTDropTarget();
    CZTDropTarget(const CZTDropTarget&) = delete;
    CZTDropTarget& operator=(const CZTDropTarget&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;

    // Valid only while a simulated mouse message is being handled by the dock window.
    IDataObject* GetDataObject() const { return messageData; }
    bool IsInMessage() const { return inMessage; }
    HDROP GetDroppedFiles() const { return droppedFiles; }

    // The steps behind the interface, on points in the dock window's client coordinates;
    // each answers the effect (1 copy, 0 none).
    DWORD OnDragEnter();
    DWORD OnDragOver(POINT client);
    DWORD OnDrop(POINT client);
    void OnDragLeave();
    // Builds the temporary item from the first shell item of the data.
    void BuildDraggedItem();

    ZTDockItem* GetDraggedItem() const { return draggedItem; }
    bool Exists() const { return exists; }
    // How many times the dragged item was built (for the once-per-drag rule).
    int BuildCount() const { return buildCount; }

private:
    POINT ToClient(POINTL screen) const;
    void SendSimulated(UINT message, POINT client);
    void HoldData(IDataObject* data);

    ZTDockWnd* dock;
    IDataObject* dataObject = nullptr;
    IDropTargetHelper* dragImage = nullptr;
    LONG references = 1;
    IDataObject* messageData = nullptr;
    UINT shellListFormat = 0;
    bool accepting = false;
    bool exists = false;
    bool inMessage = false;
    HDROP droppedFiles = nullptr;
    ZTDockItem* draggedItem = nullptr;
    // Built once per drag: reset when a drag enters, leaves or drops.
    bool built = false;
    int buildCount = 0;
};
