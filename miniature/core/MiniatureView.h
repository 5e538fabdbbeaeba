// What the search popup needs of the miniature view: filtering by title, closing with a
// chosen item, hovering, and the news that the popup closed.
#pragma once

#include <string>

class MiniatureItem;

class MiniatureView
{
public:
    virtual ~MiniatureView() = default;
    // Dims the items whose title lacks the text; the one match, or null.
    virtual MiniatureItem* Filter(const std::wstring& text) = 0;
    virtual void CloseWith(MiniatureItem* item) = 0;
    virtual void OnSearchClosed() = 0;
    virtual void Hover(MiniatureItem* item) = 0;
};
