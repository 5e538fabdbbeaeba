// The dock's options model: defaults, loading and saving "Tolvane.conf" through the key table.
#include "foundation/ZTDockOptions.h"

#include <gdiplus.h>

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
    ZParserINI parser(false);
    struct File {
        CString path;
        ZParserINI::SectionList& sections;
    };
    File files[] = {
        {appFolder + L"Tolvane.conf", confSections},
        {GetItemListPath(), itemSections},
        {appFolder + L"excluded.conf", exclusionSections},
    };
    for (File& file : files) {
        if (!parser.Parse(file.path, true, false))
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
    CReplaceFileWriter writer(appFolder + L"Tolvane.conf");
    ZParserINI::WriteSections(writer.Stream(), confSections);
    return writer.Commit();
}

void ZTDockOptions::ReadValues()
{
    for (const OptionKey& key : OptionKeys()) {
        switch (key.type) {
        case OptionKey::Bool:
            this->*key.boolField = GetInt(key.section, key.key) != 0;
            break;
        case OptionKey::Int: {
            int& field = this->*key.intField;
            field = key.correction == OptionKey::NeverRead ? key.defaultNumber : GetInt(key.section, key.key);
            if ((key.correction == OptionKey::ZeroBecomes && field == 0) ||
                (key.correction == OptionKey::TwoOrLessBecomes && field <= 2))
                field = key.correctionNumber;
            break;
        }
        case OptionKey::Text: {
            CString& field = this->*key.textField;
            field = GetString(key.section, key.key);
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
    for (const OptionKey& key : OptionKeys()) {
        switch (key.type) {
        case OptionKey::Bool:
            ZParserINI::SetInt(confSections, key.section, key.key, this->*key.boolField ? 1 : 0);
            break;
        case OptionKey::Int:
            ZParserINI::SetInt(confSections, key.section, key.key, this->*key.intField);
            break;
        case OptionKey::Text:
            ZParserINI::SetString(confSections, key.section, key.key, this->*key.textField);
            break;
        }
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
