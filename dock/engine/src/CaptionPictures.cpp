// The label window's kept captions (see CaptionPictures.h).
#include "engine/CaptionPictures.h"

#include <algorithm>
#include <utility>

namespace tolvane {

bool CaptionKey::operator==(const CaptionKey& other) const
{
    // Exact comparison: a caption that differs in case is another picture.
    return text == other.text && font == other.font && fontSize == other.fontSize && fontStyle == other.fontStyle &&
           std::equal(std::begin(colors), std::end(colors), std::begin(other.colors)) && width == other.width &&
           height == other.height;
}

const FrameSurface* CaptionPictures::Find(const CaptionKey& key)
{
    auto found = std::find_if(entries.begin(), entries.end(), [&key](const Entry& e) { return e.key == key; });
    if (found == entries.end())
        return nullptr;
    // The list is kept in order of use, the latest first: finding C in A, B, C gives C, A, B.
    std::rotate(entries.begin(), found, found + 1);
    return entries.front().surface.get();
}

FrameSurface* CaptionPictures::Make(const CaptionKey& key)
{
    // The surface is made before anything is evicted, so a failed Resize leaves the kept captions
    // as they were.
    auto surface = std::make_unique<FrameSurface>();
    if (!surface->Resize(key.width, key.height))
        return nullptr;
    surface->Clear();
    // The last entry is the one unused for longest. Make does not look for an equal key, so Find
    // has to be asked first.
    if (entries.size() >= kEntries)
        entries.pop_back();
    entries.insert(entries.begin(), Entry{key, std::move(surface)});
    return entries.front().surface.get();
}

} // namespace tolvane
