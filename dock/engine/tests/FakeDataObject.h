// A data object holding global-memory blocks by clipboard format, as a drag source from
// another program would offer them; the drop target and drop tests read from it.
#pragma once

#include <windows.h>
#include <ole2.h>

#include <map>

namespace tolvane::test {

// Serves GetData and QueryGetData from two maps keyed by clipboard format, one with the memory
// blocks and one with the medium type reported for each. Put fills both maps together, GetData
// hands out a fresh copy of a block, and the destructor frees the originals. The remaining data
// and advise calls answer with fixed failure codes.
class FakeDataObject : public IDataObject {
public:
    FakeDataObject() = default;
    virtual ~FakeDataObject()
    {
        for (auto& [format, memory] : blocks)
            GlobalFree(memory);
    }
    FakeDataObject(const FakeDataObject&) = delete;
    FakeDataObject& operator=(const FakeDataObject&) = delete;

    // The block is owned from now on; tymed is what the object reports it as.
    void Put(CLIPFORMAT format, HGLOBAL memory, DWORD tymed = TYMED_HGLOBAL)
    {
        blocks[format] = memory;
        media[format] = tymed;
    }
    int dataRequests = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDataObject)) {
            *object = static_cast<IDataObject*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    // Reaching zero deletes nothing, so the object's lifetime belongs to whoever created it. The
    // count starts at 1, so it is back at 1 once callers have balanced their AddRef calls.
    ULONG STDMETHODCALLTYPE Release() override { return --references; }

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override
    {
        // Counted before the lookup, so refused requests count too.
        ++dataRequests;
        const auto found = blocks.find(format->cfFormat);
        // The medium must match as well as the format: a block put as TYMED_ISTREAM (4) and asked
        // for as TYMED_HGLOBAL (1) gives 4 & 1 = 0 and is refused.
        if (found == blocks.end() || !(format->tymed & media[format->cfFormat]))
            return DV_E_FORMATETC;
        const SIZE_T size = GlobalSize(found->second);
        // A movable block of zero bytes would be allocated as discarded and could not be locked,
        // so an empty source still gets one byte.
        HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
        memcpy(GlobalLock(copy), GlobalLock(found->second), size);
        GlobalUnlock(found->second);
        GlobalUnlock(copy);
        medium->tymed = media[format->cfFormat];
        medium->hGlobal = copy;
        // Null here makes the receiver the owner of the copy: ReleaseStgMedium frees it, while the
        // original stays in the map for later requests.
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override
    {
        // Looks at the format alone; the medium type is compared only in GetData.
        return blocks.count(format->cfFormat) ? S_OK : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override
    {
        out->ptd = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override
    {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    std::map<CLIPFORMAT, HGLOBAL> blocks;
    std::map<CLIPFORMAT, DWORD> media;
    ULONG references = 1;
};

} // namespace tolvane::test
