// MiniatureDropTarget: reference counting and forwarding of drag positions to the view.
#include "MiniatureDropTarget.h"

#include "MiniatureWindowBase.h"

// Counts references for COM and turns drag notifications into calls on the owning view: positions
// seen during a drag and the final drop point are passed on, while the dragged data is ignored.
// The window handle is copied once, here, and the owner is a plain pointer that this object does
// not keep alive. Without an owner the forwarding is skipped.
MiniatureDropTarget::MiniatureDropTarget(MiniatureWindowBase* owner)
    : owner_(owner), window_(owner ? owner->window : nullptr)
{
}

HRESULT STDMETHODCALLTYPE MiniatureDropTarget::QueryInterface(REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropTarget))
    {
        *object = static_cast<IDropTarget*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE MiniatureDropTarget::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&references_));
}

ULONG STDMETHODCALLTYPE MiniatureDropTarget::Release()
{
    // The count is kept in a local because the members are gone once the object has deleted
    // itself.
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

HRESULT STDMETHODCALLTYPE MiniatureDropTarget::DragEnter(IDataObject*, DWORD, POINTL, DWORD* effect)
{
    if (effect)
        *effect = DROPEFFECT_COPY;
    SetFocus(window_);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE MiniatureDropTarget::DragOver(DWORD, POINTL point, DWORD* effect)
{
    if (effect)
        *effect = DROPEFFECT_COPY;
    // An exception must not cross the COM boundary into the caller, so one from the view is
    // dropped.
    try
    {
        if (owner_)
            owner_->OnDragOver(point.x, point.y);
    }
    catch (...)
    {
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE MiniatureDropTarget::DragLeave()
{
    return S_OK;
}

HRESULT STDMETHODCALLTYPE MiniatureDropTarget::Drop(IDataObject*, DWORD, POINTL point, DWORD*)
{
    try
    {
        if (owner_)
            owner_->OnDrop(POINT{point.x, point.y});
    }
    catch (...)
    {
    }
    return S_OK;
}
