// Import of a foreign background definition as a new theme of the dock.
#include "foundation/ZTDockOptions.h"

#include "foundation/ReplaceFileWriter.h"

namespace {

// Image names come from a downloaded file: only a plain name in the source folder is copied,
// never a path that could reach outside the theme folder.
bool IsPlainFileName(const CString& name)
{
    return !name.IsEmpty() && name.FindOneOf(L"\\/:") < 0 && name != L"." && name != L"..";
}

// The theme folder the dock is delivered with.
constexpr const wchar_t* kShippedTheme = L"Default";

struct ForeignKey {
    const wchar_t* targetKey;
    const wchar_t* foreignKey;
};

} // namespace

bool ZTDockOptions::ImportDockBackground(const wchar_t* path)
{
    ZParserINI parser(true);
    if (!parser.Parse(path, true, false))
        AppendError(parser.GetErrorText());
    ZParserINI::SectionList foreign;
    parser.GetSections(foreign);
    auto foreignValue = [&](const wchar_t* section, const wchar_t* key) {
        return ZParserINI::GetString(foreign, section, key, false);
    };

    CString normalised(path);
    normalised.Replace(L'\\', L'/');
    int slash = normalised.ReverseFind(L'/');
    const CString sourceFolder = slash >= 0 ? normalised.Left(slash) : normalised;
    slash = sourceFolder.ReverseFind(L'/');
    const CString themeName = slash >= 0 ? sourceFolder.Mid(slash + 1) : sourceFolder;
    const CString themeFolder = appFolder + L"themes/" + themeName;
    const CString themeFile = themeFolder + L"/theme.conf";

    // An earlier import is updated (its theme file is written again, with the messages
    // below); only the theme that ships with the dock is never replaced.
    if (GetFileAttributesW(themeFile) != INVALID_FILE_ATTRIBUTES) {
        if (themeName.CompareNoCase(kShippedTheme) == 0) {
            AppendError(CString(L"The theme \"") + kShippedTheme + L"\" ships with the dock and cannot be replaced.");
            return false;
        }
        AppendError(L"File already exists.");
    }
    if (!CreateDirectoryW(themeFolder, nullptr))
        AppendError(L"Directory could not be created: " + themeFolder);

    CReplaceFileWriter writer(themeFile);
    if (writer.Stream().fail()) {
        AppendError(L"Could not create file: " + themeFile);
        return false;
    }

    ZParserINI::Section description(L"Description");
    description.Add(L"name", themeName);

    ZParserINI::Section background(L"Background");
    background.Add(L"image", foreignValue(L"Panel", L"Image"));
    background.Add(L"margin", L"5");
    const ForeignKey panelKeys[] = {
        {L"outsideMarginLeft", L"OutsideMarginLeft"}, {L"outsideMarginTop", L"OutsideMarginTop"},
        {L"outsideMarginRight", L"OutsideMarginRight"}, {L"outsideMarginBottom", L"OutsideMarginBottom"},
        {L"borderMarginLeft", L"MarginLeft"}, {L"borderMarginTop", L"MarginTop"},
        {L"borderMarginRight", L"MarginRight"}, {L"borderMarginBottom", L"MarginBottom"},
        {L"fillMode", L"FillMode"},
    };
    for (const ForeignKey& key : panelKeys)
        background.Add(key.targetKey, foreignValue(L"Panel", key.foreignKey));

    ZParserINI::Section separator(L"Separator");
    separator.Add(L"image", foreignValue(L"Separator", L"Image"));
    separator.Add(L"marginTop", foreignValue(L"Separator", L"MarginTop"));
    separator.Add(L"marginBottom", foreignValue(L"Separator", L"MarginBottom"));

    ZParserINI::Section indicator(L"Indicator");
    ZParserINI::Section poof(L"Poof");
    for (const ZParserINI::Section* section : {&description, &background, &separator, &indicator, &poof})
        section->Write(writer.Stream(), true);
    if (!writer.Commit()) {
        AppendError(L"Could not create file: " + themeFile);
        return false;
    }

    for (const CString& image : {background.GetString(L"image", true), separator.GetString(L"image", true)}) {
        if (!IsPlainFileName(image) ||
            !CopyFileW(sourceFolder + L"/" + image, themeFolder + L"/" + image, TRUE))
            AppendError(L"Could not copy file: " + image);
    }
    return errorText.IsEmpty();
}
