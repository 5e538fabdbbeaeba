// The pictures of one item as the dock last painted them, premultiplied and at the size they
// were painted at, with the item's full picture in the same form to scale from: while a size
// stays, painting the item is one plain blend. Every key names what the picture was made from
// (the bitmap and its version, the size, the interpolation and the look), so a change of any of
// them makes a new picture.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <vector>

#include "engine/PremultipliedImage.h"

namespace tolvane {

struct PictureKey {
    const void* source = nullptr;
    unsigned version = 0;
    int width = 0;
    int height = 0;
    int interpolation = 0;
    int look = 0; // PictureLook
    // Further inputs of the separator's picture (orientation, the dock's generation, the size).
    int extra[6] = {};

    bool operator==(const PictureKey& other) const = default;
};

enum PictureLook : int {
    LookPlain = 0,
    LookPressed = 1,
    LookSeparator = 2,
};

struct CachedPicture {
    PictureKey key;
    PremultipliedImage image;
    // Where the picture's top-left corner lies relative to the item's painted rectangle.
    int offsetX = 0;
    int offsetY = 0;
};

class ItemPictureCache {
public:
    // The picture made for the key, or null; a found picture becomes the most recent one.
    const CachedPicture* Find(const PictureKey& key)
    {
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].key == key) {
                if (i != 0) {
                    CachedPicture found = std::move(entries[i]);
                    entries.erase(entries.begin() + static_cast<ptrdiff_t>(i));
                    entries.insert(entries.begin(), std::move(found));
                }
                return &entries.front();
            }
        }
        return nullptr;
    }

    // Keeps the picture as the most recent one; the least recent goes when the cache is full.
    const CachedPicture& Store(const PictureKey& key, PremultipliedImage image, int offsetX = 0, int offsetY = 0)
    {
        if (entries.size() >= kEntries)
            entries.pop_back();
        entries.insert(entries.begin(), CachedPicture{key, std::move(image), offsetX, offsetY});
        return entries.front();
    }

    // The item's full picture, premultiplied (made again when the bitmap or its version changed).
    const PremultipliedImage& Source(Gdiplus::Bitmap* bitmap, unsigned version)
    {
        if (bitmap != sourceBitmap || version != sourceVersion || source.Empty()) {
            source = PremultipliedImage::FromBitmap(bitmap);
            sourceBitmap = bitmap;
            sourceVersion = version;
        }
        return source;
    }

    void Clear()
    {
        entries.clear();
        source = PremultipliedImage();
        sourceBitmap = nullptr;
    }

private:
    // The unmagnified size, the size being magnified and one more (a pressed look, the size
    // the item is coming back from).
    static constexpr size_t kEntries = 3;
    std::vector<CachedPicture> entries;
    PremultipliedImage source;
    Gdiplus::Bitmap* sourceBitmap = nullptr;
    unsigned sourceVersion = 0;
};

} // namespace tolvane
