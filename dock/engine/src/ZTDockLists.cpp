// The dock model's exclusion lists and its two files: the item list ("itemlist.conf") and the
// exclusions ("excluded.conf"), read from the options' parsed sections and written through a
// temporary file that replaces the old one only when everything was written.
#include "engine/ZTDock.h"
#include "engine/ZTDockItem.h"
#include "engine/ZTDockItemFactory.h"
#include "foundation/ReplaceFileWriter.h"
#include "foundation/ZTDockOptions.h"

namespace tolvane {

namespace {

CString NormalisedPath(const wchar_t* path)
{
    CString normalised(path ? path : L"");
    normalised.Replace(L'/', L'\\');
    return UpperPathKey(normalised);
}

void WriteExclusions(std::wostream& stream, const ExclusionSet& list, const wchar_t* sectionName)
{
    for (const auto& [path, kind] : list)
        stream << L"[" << sectionName << L"]\n" << L"application = " << path.GetString() << L"\n";
    stream << L"\n";
}

} // namespace

ExclusionSet& ZTDock::GetExclusionSet(int kind)
{
    return kind == 1 ? excludedMinimize : excludedApplications;
}

void ZTDock::AddExclusion(const wchar_t* path, int kind)
{
    if (!path || !*path || (kind != 0 && kind != 1))
        return;
    GetExclusionSet(kind).emplace(NormalisedPath(path), kind);
}

void ZTDock::RemoveExclusion(const wchar_t* path, int kind)
{
    if (kind != 0 && kind != 1)
        return;
    GetExclusionSet(kind).erase(NormalisedPath(path));
}

bool ZTDock::IsExcluded(const wchar_t* path, int kind)
{
    if (kind != 0 && kind != 1)
        return false;
    return GetExclusionSet(kind).count(CString(path ? path : L"")) != 0;
}

void ZTDock::ExcludeItem(ZTDockItem* item)
{
    if (!item)
        return;
    AddExclusion(item->linkKey, 0);
    item->indicatorVisible = false;
    item->keepAspect = true; // it shrinks as a square while sliding out
}

void ZTDock::LoadItems()
{
    const int top = maxThickness - edgeInset - RowSmallSize();
    loadingItems = true;
    for (ZParserINI::Section* section : options->GetItemSections()) {
        ZTDockItem* item = factory->CreateByName(this, section->GetString(L"type", true));
        if (!item)
            continue; // unknown kinds, and "application", are dropped
        item->LoadFromSection(section);
        item->SetPosition(0, top, true);
        InsertItem(item, count);
    }
    if (count == 0) {
        ZTDockItem* separator = factory->CreateByType(this, 1);
        separator->LoadFromSection(nullptr);
        separator->SetPosition(0, top, true);
        InsertItem(separator, count);
    }
    loadingItems = false;
    FitRow();
}

void ZTDock::LoadExclusions()
{
    for (ZParserINI::Section* section : options->GetExclusionSections()) {
        const CString& name = section->GetName();
        if (name == L"ZTDockExcludedApplication")
            AddExclusion(section->GetString(L"application", true), 0);
        else if (name == L"ZTDockExcludedMinimize")
            AddExclusion(section->GetString(L"application", true), 1);
    }
}

bool ZTDock::WriteLists()
{
    // A file that was there but held by another program at start-up was never read: the
    // row or the lists in memory are not what it holds, so it is not written over.
    bool itemsWritten = false;
    if (!options->IsLeftUnread(ZTDockOptions::ItemListFile)) {
        CReplaceFileWriter itemList(options->GetItemListPath());
        std::wostream& items = itemList.Stream();
        if (items.good()) {
            for (int i = 0; i < count; ++i) {
                ZTDockItem* item = this->items[static_cast<size_t>(i)];
                const bool slidingOut = i == removalIndex && (state & StateSlideOut);
                if (slidingOut || !item->savable)
                    continue;
                item->SaveToStream(items);
                items << L"\n";
            }
        }
        itemsWritten = itemList.Commit();
    }

    bool exclusionsWritten = false;
    if (!options->IsLeftUnread(ZTDockOptions::ExclusionFile)) {
        CReplaceFileWriter exclusionList(options->appFolder + L"excluded.conf");
        WriteExclusions(exclusionList.Stream(), excludedApplications, L"ZTDockExcludedApplication");
        WriteExclusions(exclusionList.Stream(), excludedMinimize, L"ZTDockExcludedMinimize");
        exclusionsWritten = exclusionList.Commit();
    }
    return itemsWritten && exclusionsWritten;
}

void ZTDock::SaveOnExit()
{
    if (options->saveOnExit)
        options->Save();
    if (options->saveItems)
        WriteLists();
}

void ZTDock::SaveIfAutoSave(bool saveOptions, bool saveLists)
{
    if (shuttingDown || !options->saveOnChange)
        return;
    if (saveOptions)
        options->Save();
    if (saveLists)
        WriteLists();
}

} // namespace tolvane
