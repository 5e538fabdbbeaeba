// DIB sections kept for reuse. Memory that a process touches for the first time is slow to
// get (every page is faulted in; on some machines that costs more than the drawing), and the
// miniature view makes the same bitmaps on every activation: its back buffer, a picture of
// each window and the scaled pictures. Released 16- and 32-bit sections wait here, up to a
// byte limit, for a bitmap of the same size and depth.
#pragma once

#include <windows.h>

#include <cstdint>
#include <deque>
#include <mutex>

struct PooledDib
{
    HBITMAP handle = nullptr;
    void* bits = nullptr;
    int stride = 0; // pixels per row
};

class DibPool
{
public:
    // Bytes and number of released sections kept at most (each is a GDI object of the
    // process); older ones go first. The limit holds a full-screen back buffer and the
    // pictures around it: an idle tray program keeps no more than that.
    static constexpr int64_t kByteLimit = 16ll << 20;
    static constexpr size_t kCountLimit = 512;

    // The process's pool. It lives until the process ends, so that bitmaps released by
    // other objects' destructors at exit still find it.
    static DibPool& Instance();

    // A top-down section of w × h pixels at 16 or 32 bits per pixel: a kept one when there
    // is one of that size and depth (its pixels are left as they were), else a new one.
    // False when none can be made.
    bool Take(int w, int h, int bitsPerPixel, PooledDib& dib);
    // Keeps a section taken for w × h × bitsPerPixel for a later Take.
    void Give(int w, int h, int bitsPerPixel, const PooledDib& dib);
    // Deletes every kept section.
    void Clear();
    int64_t KeptBytes() const;
    size_t KeptCount() const;

private:
    struct Kept
    {
        int w;
        int h;
        int bitsPerPixel;
        PooledDib dib;
        int64_t bytes;
    };

    DibPool() = default;
    static bool MakeSection(int w, int h, int bitsPerPixel, PooledDib& dib);

    mutable std::mutex lock_;
    std::deque<Kept> kept_; // oldest first
    int64_t bytes_ = 0;
};
