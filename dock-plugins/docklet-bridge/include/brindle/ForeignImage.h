// Release of a GDI+ image object made by another module. The object's virtual destructor
// lives in its maker's code, which may already be unloaded, so the receiver disposes of
// the native image through the flat API and returns the wrapper to the GDI+ allocator
// itself (the wrapper was allocated there by its operator new).
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <cstddef>
#include <cstring>

namespace brindle {

// The data layout of the GDI+ image wrapper: the vtable pointer, the native image and
// the last status. Only the native image is read from it.
struct ImageWrapperLayout {
    void* vtable;
    Gdiplus::GpImage* nativeImage;
    Gdiplus::Status lastStatus;
};
static_assert(sizeof(ImageWrapperLayout) == sizeof(Gdiplus::Image));
static_assert(sizeof(ImageWrapperLayout) == sizeof(Gdiplus::Bitmap));

inline Gdiplus::GpImage* NativeImageOf(const Gdiplus::Image* image) {
    Gdiplus::GpImage* native = nullptr;
    std::memcpy(&native, reinterpret_cast<const char*>(image) + offsetof(ImageWrapperLayout, nativeImage),
                sizeof(native));
    return native;
}

// Frees `image` without calling any of its virtual functions. Null is ignored.
inline void ReleaseForeignImage(Gdiplus::Image* image) {
    if (image == nullptr)
        return;
    if (Gdiplus::GpImage* native = NativeImageOf(image))
        Gdiplus::DllExports::GdipDisposeImage(native);
    Gdiplus::DllExports::GdipFree(image);
}

}  // namespace brindle
