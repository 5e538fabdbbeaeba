// The table of "Tolvane.conf" keys.
#include "foundation/OptionsTable.h"

namespace {

using O = ZTDockOptions;

constexpr OptionKey B(const wchar_t* section, const wchar_t* key, bool O::*field, bool value)
{
    return {section, key, OptionKey::Bool, field, nullptr, nullptr, true, value ? 1 : 0, nullptr,
            OptionKey::None, 0, nullptr};
}

constexpr OptionKey I(const wchar_t* section, const wchar_t* key, int O::*field, int value,
                      OptionKey::Correction correction = OptionKey::None, int corrected = 0)
{
    return {section, key, OptionKey::Int, nullptr, field, nullptr, true, value, nullptr, correction, corrected, nullptr};
}

constexpr OptionKey T(const wchar_t* section, const wchar_t* key, CString O::*field, const wchar_t* value,
                      OptionKey::Correction correction = OptionKey::None, const wchar_t* corrected = nullptr)
{
    return {section, key, OptionKey::Text, nullptr, nullptr, field, true, 0, value, correction, 0, corrected};
}

// Left alone by SetDefaults: the constructor sets 0, which is also what a missing key reads.
constexpr OptionKey NoDefault(const wchar_t* section, const wchar_t* key, int O::*field)
{
    return {section, key, OptionKey::Int, nullptr, field, nullptr, false, 0, nullptr, OptionKey::None, 0, nullptr};
}

constexpr const wchar_t* kLanguage = L"Language";
constexpr const wchar_t* kAppearance = L"Appearance";
constexpr const wchar_t* kPosition = L"Position";
constexpr const wchar_t* kBehavior = L"Behavior";
constexpr const wchar_t* kLabel = L"Label";
constexpr const wchar_t* kMenu = L"Menu";
constexpr const wchar_t* kPerformance = L"Performance";

const OptionKey kKeys[] = {
    T(kLanguage, L"langResource", &O::langResource, L"tov_english.lang"),
    I(kAppearance, L"magnifySize", &O::magnifySize, 64, OptionKey::ZeroBecomes, 84),
    I(kAppearance, L"smallSize", &O::smallSize, 32, OptionKey::ZeroBecomes, 48),
    I(kAppearance, L"itemDistance", &O::itemDistance, 0, OptionKey::NeverRead),
    B(kAppearance, L"magnification", &O::magnification, true),
    I(kAppearance, L"backgroundAlpha", &O::backgroundAlpha, 150),
    I(kAppearance, L"itemsMagnify", &O::itemsMagnify, 7, OptionKey::TwoOrLessBecomes, 7),
    T(kAppearance, L"theme", &O::theme, L"Default", OptionKey::EmptyBecomes, L"Default"),
    B(kAppearance, L"hideIndicators", &O::hideIndicators, false),
    B(kAppearance, L"hidePoofs", &O::hidePoofs, false),
    I(kPosition, L"position", &O::position, 4),
    I(kPosition, L"positionMargin", &O::positionMargin, 0),
    B(kPosition, L"multiMonitorSupport", &O::multiMonitorSupport, false),
    B(kBehavior, L"alwaysOnTop", &O::alwaysOnTop, false),
    B(kBehavior, L"locked", &O::locked, false),
    B(kBehavior, L"automaticHide", &O::automaticHide, false),
    NoDefault(kBehavior, L"autoHideDelay", &O::autoHideDelay),
    B(kBehavior, L"saveOnExit", &O::saveOnExit, true),
    B(kBehavior, L"saveOnChange", &O::saveOnChange, true),
    B(kBehavior, L"saveItems", &O::saveItems, true),
    B(kBehavior, L"itemAnimation", &O::itemAnimation, true),
    I(kBehavior, L"itemAnimationCount", &O::itemAnimationCount, 5),
    B(kBehavior, L"itemAnimationNew", &O::itemAnimationNew, true),
    B(kBehavior, L"minimizeToDock", &O::minimizeToDock, true),
    B(kBehavior, L"useMinMaxEffect", &O::useMinMaxEffect, false),
    T(kBehavior, L"minMaxEffect", &O::minMaxEffect, L"Pellam/Pellam.dll"),
    I(kBehavior, L"minimizePosition", &O::minimizePosition, -2),
    B(kBehavior, L"newApplications", &O::newApplications, false),
    I(kBehavior, L"newIconsPosition", &O::newIconsPosition, -4),
    B(kBehavior, L"hideTaskbar", &O::hideTaskbar, false),
    B(kBehavior, L"useMarginHotspot", &O::useMarginHotspot, true),
    I(kBehavior, L"hotspotDelay", &O::hotspotDelay, 250),
    B(kBehavior, L"hotspotFullMargin", &O::hotspotFullMargin, true),
    B(kBehavior, L"neverTakeFocus", &O::neverTakeFocus, false),
    B(kBehavior, L"showMinimizedWndIcon", &O::showMinimizedWndIcon, true),
    B(kBehavior, L"startWithWindows", &O::startWithWindows, false),
    I(kBehavior, L"swwRegistry", &O::swwRegistry, 0),
    I(kBehavior, L"swwUser", &O::swwUser, 0),
    T(kLabel, L"font", &O::font, L"Tahoma", OptionKey::EmptyBecomes, L"Tahoma"),
    I(kLabel, L"fontSize", &O::fontSize, 12, OptionKey::ZeroBecomes, 12),
    B(kLabel, L"bold", &O::bold, true),
    B(kLabel, L"italic", &O::italic, false),
    I(kLabel, L"colorLabel", &O::colorLabel, 0xFFFFFF),
    I(kLabel, L"colorEdge", &O::colorEdge, 0),
    I(kLabel, L"colorShadow", &O::colorShadow, 0),
    I(kLabel, L"alphaLabel", &O::alphaLabel, 255),
    I(kLabel, L"alphaEdge", &O::alphaEdge, 225),
    I(kLabel, L"alphaShadow", &O::alphaShadow, 205),
    B(kLabel, L"hideLabel", &O::hideLabel, false),
    B(kLabel, L"fadeLabel", &O::fadeLabel, false),
    B(kMenu, L"showInExplorer", &O::showInExplorer, true),
    T(kMenu, L"showInExplorerLabel", &O::showInExplorerLabel, L"Show in Explorer"),
    B(kMenu, L"hideFileExtension", &O::hideFileExtension, true),
    B(kMenu, L"onlyRegistered", &O::onlyRegistered, false),
    B(kMenu, L"showSettingsAllItems", &O::showSettingsAllItems, false),
    T(kPerformance, L"quality", &O::quality, L"Normal"),
    I(kPerformance, L"magnifyTransitionIn", &O::magnifyTransitionIn, 9),
    I(kPerformance, L"magnifyTransitionOut", &O::magnifyTransitionOut, 7),
};

static_assert(sizeof kKeys / sizeof kKeys[0] == 58, "Tolvane.conf has 58 keys");

} // namespace

std::span<const OptionKey> OptionKeys()
{
    return kKeys;
}
