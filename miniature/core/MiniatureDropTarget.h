// The view's drop target: while something is dragged from another program, the view
// follows the pointer so that a window can be picked; the dropped data is not used.
#pragma once

#include <ole2.h>

class MiniatureWindowBase;

class MiniatureDropTarget : public IDropTarget
{
public:
    // The count starts at 1: the creator holds the first reference.
    explicit MiniatureDropTarget(MiniatureWindowBase* owner);
    virtual ~MiniatureDropTarget() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;

private:
    LONG references_ = 1;
    MiniatureWindowBase* owner_;
    HWND window_;
};
