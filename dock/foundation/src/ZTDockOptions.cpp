// The dock's options model: defaults, loading and saving "Tolvane.conf" through the key table.
#include "foundation/ZTDockOptions.h"

#include <gdiplus.h>

#include <cwchar>

#include "foundation/HeldFileWait.h"
#include "foundation/ImageLoad.h"
#include "foundation/OptionsTable.h"
#include "foundation/ReplaceFileWriter.h"
#include "foundation/Subfolders.h"

namespace {

constexpr int kQualityNormal = 3;  // bilinear
constexpr int kQualityHigh = 2;    // high quality

} // namespace

ZTDockOptions::ZTDockOptions()
{
    SetDefaults();
}

ZTDockOptions::~ZTDockOptions()
{
    ZParserINI::DeleteSections(confSections);
    ZParserINI::DeleteSections(itemSections);
    ZParserINI::DeleteSections(exclusionSections);
}

void ZTDockOptions::SetDefaults()
{
    for (const OptionKey& key : OptionKeys()) {
        if (!key.hasDefault)
            continue;
        switch (key.type) {
        case OptionKey::Bool: this->*key.boolField = key.defaultNumber != 0; break;
        case OptionKey::Int: this->*key.intField = key.defaultNumber; break;
        case OptionKey::Text: this->*key.textField = key.defaultText; break;
        }
    }
    qualityMode = kQualityNormal;
}

bool ZTDockOptions::Load()
{
    return Load(HeldFileWait());
}

bool ZTDockOptions::Load(const std::function<bool()>& pauseWhileHeld)
{
    ZParserINI parser(false);
    struct File {
        CString path;
        ZParserINI::SectionList& sections;
        ConfFile kind;
    };
    File files[] = {
        {appFolder + L"Tolvane.conf", confSections, OptionsFile},
        {GetItemListPath(), itemSections, ItemListFile},
        {appFolder + L"excluded.conf", exclusionSections, ExclusionFile},
    };
    for (File& file : files) {
        bool parsed = parser.Parse(file.path, true, false);
        while (parser.WasFileHeld() && pauseWhileHeld())
            parsed = parser.Parse(file.path, true, false);
        // Read as empty, as a missing file; but what it holds is the user's, unseen.
        leftUnread[file.kind] = parser.WasFileHeld();
        if (!parsed)
            AppendError(parser.GetErrorText());
        // The sections read before an error are used too.
        ZParserINI::DeleteSections(file.sections);
        parser.GetSections(file.sections);
    }
    ReadValues();
    ScanEffectPlugins(appFolder, L"plugins", effectPlugins);
    return errorText.IsEmpty();
}

bool ZTDockOptions::Save()
{
    WriteValues();
    if (IsLeftUnread(OptionsFile))
        return false;
    CReplaceFileWriter writer(appFolder + L"Tolvane.conf");
    ZParserINI::WriteSections(writer.Stream(), confSections);
    return writer.Commit();
}

namespace {

// Whether the options file holds the key, in the first section of its name.
bool HasKey(const ZParserINI::SectionList& sections, const OptionKey& key)
{
    const ZParserINI::Section* section = ZParserINI::FindSection(sections, key.section, true);
    return section != nullptr && section->Has(key.key, true);
}

} // namespace

void ZTDockOptions::ReadValues()
{
    // A key the file lacks (all of them when there is no file) takes its default rather than
    // 0: no file must not mean an invisible panel at the top that never saves the items.
    for (const OptionKey& key : OptionKeys()) {
        const bool present = HasKey(confSections, key);
        switch (key.type) {
        case OptionKey::Bool:
            this->*key.boolField = present ? GetInt(key.section, key.key) != 0 : key.defaultNumber != 0;
            break;
        case OptionKey::Int: {
            int& field = this->*key.intField;
            if (key.correction == OptionKey::NeverRead || !present)
                field = key.hasDefault ? key.defaultNumber : 0;
            else
                field = GetInt(key.section, key.key);
            if ((key.correction == OptionKey::ZeroBecomes && field == 0) ||
                (key.correction == OptionKey::TwoOrLessBecomes && field <= 2))
                field = key.correctionNumber;
            if (key.held)
                field = OptionRange{key.minimum, key.maximum}.Hold(field);
            break;
        }
        case OptionKey::Text: {
            CString& field = this->*key.textField;
            field = present ? GetString(key.section, key.key) : CString(key.defaultText);
            if (key.correction == OptionKey::EmptyBecomes && field.IsEmpty())
                field = key.correctionText;
            break;
        }
        }
    }
    qualityMode = quality == L"Normal" ? kQualityNormal : kQualityHigh;
}

void ZTDockOptions::WriteValues()
{
    quality = qualityMode == kQualityNormal ? L"Normal" : L"High";
    // Every key reaches the file: one the file lacks is added after the key that comes
    // before it in the table, in the first section of its name; a section the file lacks
    // is added after the existing ones.
    const OptionKey* previous = nullptr;
    for (const OptionKey& key : OptionKeys()) {
        ZParserINI::Section* section = ZParserINI::FindSection(confSections, key.section, true);
        if (section == nullptr) {
            section = new ZParserINI::Section(key.section);
            confSections.push_back(section);
        }
        CString value;
        switch (key.type) {
        case OptionKey::Bool: value = this->*key.boolField ? L"1" : L"0"; break;
        case OptionKey::Int: value.Format(L"%d", this->*key.intField); break;
        case OptionKey::Text: value = this->*key.textField; break;
        }
        const bool sameSection = previous != nullptr && wcscmp(previous->section, key.section) == 0;
        section->SetOrInsertAfter(key.key, value, sameSection ? previous->key : nullptr);
        previous = &key;
    }
}

CString ZTDockOptions::GetString(const wchar_t* section, const wchar_t* key) const
{
    return ZParserINI::GetString(confSections, section, key, true);
}

int ZTDockOptions::GetInt(const wchar_t* section, const wchar_t* key) const
{
    return ZParserINI::GetInt(confSections, section, key, true);
}

void ZTDockOptions::AppendError(const CString& message)
{
    if (message.IsEmpty())
        return;
    errorText += message;
    if (message[message.GetLength() - 1] != L'\n')
        errorText += L"\n";
}

CString ZTDockOptions::GetThemeConfPath() const
{
    return appFolder + L"themes/" + theme + L"/theme.conf";
}

CString ZTDockOptions::GetDockletsFolder() const
{
    return appFolder + L"docklets/";
}

CString ZTDockOptions::GetItemListPath() const
{
    return appFolder + L"itemlist.conf";
}

std::list<CString>& ZTDockOptions::ListThemes()
{
    ListSubfolders(appFolder, L"themes", themeNames);
    return themeNames;
}

Gdiplus::Bitmap* ZTDockOptions::LoadDefaultIcon(int width, int height) const
{
    return LoadBitmapFile(appFolder + L"icons/default.png", PixelFormat32bppARGB, width, height);
}
