// DibPool: taking kept sections of the wanted size, making new ones, and the byte limit.
#include "DibPool.h"

#include "GdiOwners.h"

// Hands out DIB sections and takes released ones back, so that a bitmap of a size seen before
// needs no new memory. Take searches the kept sections and falls back to MakeSection; Give puts a
// section at the new end of the queue and deletes from the old end until both limits hold again.
// The queue and its byte total change together under one mutex, and the total must equal the sum
// of the kept entries' bytes.
DibPool& DibPool::Instance()
{
    static DibPool* pool = new DibPool;
    return *pool;
}

bool DibPool::MakeSection(int w, int h, int bitsPerPixel, PooledDib& dib)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(bitsPerPixel);
    info.bmiHeader.biCompression = BI_RGB;
    // BI_RGB allows 0 where the size does not fit the field.
    const uint64_t imageSize = static_cast<uint64_t>(w) * h * bitsPerPixel / 8;
    // A failure below leaves the caller's dib untouched, since it is assigned only at the end.
    info.bmiHeader.biSizeImage = imageSize > 0xFFFFFFFFull ? 0 : static_cast<DWORD>(imageSize);
    info.bmiHeader.biXPelsPerMeter = 100;
    info.bmiHeader.biYPelsPerMeter = 100;
    MemoryDC dc;
    void* pixels = nullptr;
    HBITMAP created = CreateDIBSection(dc.Get(), &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (!created || !pixels)
    {
        if (created)
            DeleteObject(created);
        return false;
    }
    BITMAP described{};
    GetObjectW(created, sizeof(described), &described);
    // Rows are padded to four bytes, so the stride comes from the real row size: 5 pixels at 16
    // bits take 12 bytes, which gives a stride of 6.
    dib = PooledDib{created, pixels, described.bmWidthBytes / (bitsPerPixel / 8)};
    return true;
}

bool DibPool::Take(int w, int h, int bitsPerPixel, PooledDib& dib)
{
    {
        std::lock_guard<std::mutex> guard(lock_);
        // The newest first: it was touched last.
        for (auto it = kept_.rbegin(); it != kept_.rend(); ++it)
        {
            if (it->w != w || it->h != h || it->bitsPerPixel != bitsPerPixel)
                continue;
            dib = it->dib;
            bytes_ -= it->bytes;
            // A reverse iterator's base is one element further on, so the next one's base is the
            // found entry itself.
            kept_.erase(std::next(it).base());
            return true;
        }
    }
    // The lock is already released here, so creating a section does not hold up other threads.
    return MakeSection(w, h, bitsPerPixel, dib);
}

// The pool owns the section from here on and may delete it at once, so the caller must not use it
// again.
void DibPool::Give(int w, int h, int bitsPerPixel, const PooledDib& dib)
{
    if (!dib.handle)
        return;
    const int64_t bytes = static_cast<int64_t>(dib.stride) * h * (bitsPerPixel / 8);
    if (bytes > kByteLimit)
    {
        DeleteObject(dib.handle);
        return;
    }
    std::lock_guard<std::mutex> guard(lock_);
    kept_.push_back(Kept{w, h, bitsPerPixel, dib, bytes});
    bytes_ += bytes;
    // A single section within the byte limit always fits, so the loop stops before it could drop
    // the one just added. Two 1920 × 1080 sections at 32 bits make 16,588,800 bytes and stay under
    // 16,777,216; a third pushes out the oldest.
    while (bytes_ > kByteLimit || kept_.size() > kCountLimit)
    {
        bytes_ -= kept_.front().bytes;
        DeleteObject(kept_.front().dib.handle);
        kept_.pop_front();
    }
}

void DibPool::Clear()
{
    std::lock_guard<std::mutex> guard(lock_);
    for (const Kept& kept : kept_)
        DeleteObject(kept.dib.handle);
    kept_.clear();
    bytes_ = 0;
}

int64_t DibPool::KeptBytes() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return bytes_;
}

size_t DibPool::KeptCount() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return kept_.size();
}
