// Counts how often an image list is destroyed from the moment it is watched. The watch holds
// two references of its own on the list (image lists are reference-counted objects, and
// destroying one releases a reference), so a list destroyed twice still exists when the
// watch reads its count, and no freed memory is touched.
#pragma once

#include <windows.h>

#include <commctrl.h>
#include <unknwn.h>

namespace settings::test {

class ImageListWatch
{
public:
    explicit ImageListWatch(HIMAGELIST list)
    {
        // Not in every import library: looked up in the loaded common controls.
        using QueryInterface = HRESULT(WINAPI*)(HIMAGELIST, REFIID, void**);
        const auto query = reinterpret_cast<QueryInterface>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"comctl32.dll"), "HIMAGELIST_QueryInterface")));
        if (list && query && SUCCEEDED(query(list, IID_IUnknown, reinterpret_cast<void**>(&object))))
            referencesAtStart = static_cast<int>(object->AddRef());
    }
    ImageListWatch(const ImageListWatch&) = delete;
    ImageListWatch& operator=(const ImageListWatch&) = delete;
    ~ImageListWatch() { Destroys(); }

    bool Watching() const { return object != nullptr; }

    // The destroys since the watch began; lets go of the watch's references (once).
    int Destroys()
    {
        if (!object)
            return destroys;
        const int left = static_cast<int>(object->Release());
        // The references before the watch were referencesAtStart - 2; each destroy took one.
        destroys = referencesAtStart - 1 - left;
        if (left > 0)
            object->Release();
        object = nullptr;
        return destroys;
    }

private:
    IUnknown* object = nullptr;
    int referencesAtStart = 0;
    int destroys = 0;
};

} // namespace settings::test
