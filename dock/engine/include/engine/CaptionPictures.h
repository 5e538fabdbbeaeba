// The captions the label's window drew last, each in a surface of its own that
// UpdateLayeredWindow can take as it is: a pointer sweeping the row passes the same few items
// again and again, and each caption is then drawn once instead of at every pass (drawing the
// outlined text costs more than everything else of a pointer move).
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <memory>
#include <vector>

#include "engine/FrameSurface.h"
#include "kit/String.h"

namespace tolvane {

// Everything a caption's pixels follow from.
struct CaptionKey {
    CString text;
    CString font;
    int fontSize = 0;
    int fontStyle = 0;
    Gdiplus::ARGB colors[3] = {};
    int width = 0;
    int height = 0;

    bool operator==(const CaptionKey& other) const;
};

class CaptionPictures {
public:
    static constexpr size_t kEntries = 16;

    // The picture kept for the key, or null; a found picture becomes the most recent one.
    const FrameSurface* Find(const CaptionKey& key);
    // A transparent surface of the key's size, kept for the key as the most recent picture
    // (the least recent goes when all are taken); null when no surface could be made.
    FrameSurface* Make(const CaptionKey& key);
    // Forgets every picture.
    void Clear() { entries.clear(); }
    size_t Count() const { return entries.size(); }

private:
    struct Entry {
        CaptionKey key;
        std::unique_ptr<FrameSurface> surface;
    };
    std::vector<Entry> entries; // the most recent first
};

} // namespace tolvane
