// MiniatureLayout's adapters to the view's items: records from items of one monitor and
// group, and the results written back into their group-view or all-view rectangles.
#include "MiniatureLayout.h"

#include "MiniatureItem.h"

void MiniatureLayout::AddItems(const std::vector<MiniatureItem*>& items, int monitor, int group)
{
    for (MiniatureItem* item : items)
    {
        if (item->monitor != monitor || (group != -1 && item->group != group))
            continue;
        const RECT& r = item->windowRect;
        records.push_back(LayoutRecord{item, r.left, r.top, r.right - r.left, r.bottom - r.top, 0});
    }
}

void MiniatureLayout::Apply(bool grouped)
{
    for (const LayoutRecord& record : records)
    {
        if (!record.item)
            continue;
        const RECT placed{record.x, record.y, record.x + (record.w == 0 ? 1 : record.w),
                          record.y + (record.h == 0 ? 1 : record.h)};
        (grouped ? record.item->groupRect : record.item->allRect) = placed;
    }
}

void MiniatureLayout::RunAndApply(const std::vector<MiniatureItem*>& items, int monitor, int group,
                                  LayoutProgress* progress)
{
    auto step = [progress] {
        if (progress)
            progress->Step();
    };
    AddItems(items, monitor, group);
    step();
    Run(progress);
    step();
    Apply(group != -1);
    step();
}
