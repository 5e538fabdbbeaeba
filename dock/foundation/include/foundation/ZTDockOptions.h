// The dock's settings model and its file "Tolvane.conf": one typed field per key, plus the
// parsed item-list and exclusion sections, the theme names, the effect plug-ins, the program
// folder and an accumulated error text. Reading, writing and defaults are all driven by one
// table of keys (OptionsTable.h).
#pragma once

#include <windows.h>

#include <functional>
#include <list>
#include <vector>

#include "foundation/ParserINI.h"
#include "kit/String.h"

namespace Gdiplus {
class Bitmap;
}

class ZTDockOptions {
public:
    ZTDockOptions();
    virtual ~ZTDockOptions();

    ZTDockOptions(const ZTDockOptions&) = delete;
    ZTDockOptions& operator=(const ZTDockOptions&) = delete;

    // Every setting to its default; autoHideDelay is left as it is.
    void SetDefaults();

    // The three files that Load reads.
    enum ConfFile { OptionsFile, ItemListFile, ExclusionFile, ConfFileCount };

    // Parses "Tolvane.conf", the item list and "excluded.conf", reads the values and finds
    // the effect plug-ins. True when errorText is empty. A file that is there but held by
    // another program is tried again for a few seconds (HeldFileWait); one still held then
    // reads as empty and is left unread.
    bool Load();
    // The same, pausing with `pauseWhileHeld` between the tries on a held file; it answers
    // false once waiting longer is pointless.
    bool Load(const std::function<bool()>& pauseWhileHeld);
    // Whether that file was there at start-up but could not be read. The user's settings or
    // items in it never reached this run, so this run never writes over it: its saves are
    // skipped (and answer false).
    bool IsLeftUnread(ConfFile file) const { return leftUnread[file]; }
    // Writes the values into the loaded sections and replaces "Tolvane.conf" with them.
    // False when the file could not be written or was left unread; the old file is then
    // unchanged.
    bool Save();
    // Every key into its field: a key the file lacks takes its default; then the
    // corrections, and the sizes, counts and places that would harm the dock are held to
    // the ranges their settings pages offer (any other value is kept as written).
    void ReadValues();
    // Every field into its key; keys and sections the file lacks are added in table order.
    void WriteValues();

    CString GetString(const wchar_t* section, const wchar_t* key) const;
    int GetInt(const wchar_t* section, const wchar_t* key) const;
    ZParserINI::SectionList& GetItemSections() { return itemSections; }
    ZParserINI::SectionList& GetExclusionSections() { return exclusionSections; }
    const CString& GetErrorText() const { return errorText; }
    // Nothing for an empty message; otherwise the message, ended by a line feed.
    void AppendError(const CString& message);

    CString GetThemeConfPath() const;
    CString GetDockletsFolder() const;
    CString GetItemListPath() const;
    std::list<CString>& ListThemes();
    // "icons/default.png" at that size; null when it does not load. The caller owns it.
    Gdiplus::Bitmap* LoadDefaultIcon(int width, int height) const;
    // Turns a foreign background definition into a new theme folder (BackgroundImport.cpp).
    bool ImportDockBackground(const wchar_t* path);

private:
    ZParserINI::SectionList confSections;
    ZParserINI::SectionList itemSections;
    ZParserINI::SectionList exclusionSections;
    std::list<CString> themeNames;
    CString errorText;
    bool leftUnread[ConfFileCount] = {};

public:
    // Settings, in file order.
    CString langResource;
    int magnifySize;
    int smallSize;
    int itemDistance;
    bool magnification;
    int backgroundAlpha;
    int itemsMagnify;
    CString theme;
    bool hideIndicators;
    bool hidePoofs;
    int position;
    int positionMargin;
    bool multiMonitorSupport;
    bool alwaysOnTop;
    bool locked;
    bool automaticHide;
    int autoHideDelay = 0;
    bool saveOnExit;
    bool saveOnChange;
    bool saveItems;
    bool itemAnimation;
    int itemAnimationCount;
    bool itemAnimationNew;
    bool minimizeToDock;
    bool useMinMaxEffect;
    CString minMaxEffect;
    int minimizePosition;
    bool newApplications;
    int newIconsPosition;
    bool hideTaskbar;
    bool useMarginHotspot;
    int hotspotDelay;
    bool hotspotFullMargin;
    bool neverTakeFocus;
    bool showMinimizedWndIcon;
    bool startWithWindows;
    int swwRegistry;
    int swwUser;
    CString font;
    int fontSize;
    bool bold;
    bool italic;
    int colorLabel;
    int colorEdge;
    int colorShadow;
    int alphaLabel;
    int alphaEdge;
    int alphaShadow;
    bool hideLabel;
    bool fadeLabel;
    bool showInExplorer;
    CString showInExplorerLabel;
    bool hideFileExtension;
    bool onlyRegistered;
    bool showSettingsAllItems;
    // GDI+ interpolation mode of the painting: 3 for quality "Normal", otherwise 2.
    int qualityMode;
    CString quality;
    int magnifyTransitionIn;
    int magnifyTransitionOut;

    // The program folder with '/' separators and a trailing '/'.
    CString appFolder;
    std::vector<CString> effectPlugins;
};
