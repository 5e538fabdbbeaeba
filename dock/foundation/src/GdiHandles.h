// Owners of icon and GDI object handles used inside the image utilities.
#pragma once

#include <windows.h>

// Destroys the icon it holds.
class IconHandle {
public:
    explicit IconHandle(HICON icon = nullptr) : icon(icon) {}
    ~IconHandle() { Reset(); }
    IconHandle(const IconHandle&) = delete;
    IconHandle& operator=(const IconHandle&) = delete;

    HICON Get() const { return icon; }
    HICON* Out()
    {
        Reset();
        return &icon;
    }
    HICON Release()
    {
        HICON held = icon;
        icon = nullptr;
        return held;
    }
    void Reset(HICON other = nullptr)
    {
        if (icon != nullptr && icon != other)
            DestroyIcon(icon);
        icon = other;
    }

private:
    HICON icon;
};

// Deletes the GDI object (bitmap, brush, ...) it holds.
template <typename Handle>
class GdiObjectHandle {
public:
    explicit GdiObjectHandle(Handle object = nullptr) : object(object) {}
    ~GdiObjectHandle()
    {
        if (object != nullptr)
            DeleteObject(object);
    }
    GdiObjectHandle(const GdiObjectHandle&) = delete;
    GdiObjectHandle& operator=(const GdiObjectHandle&) = delete;

    Handle Get() const { return object; }

private:
    Handle object;
};
