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

// The key with the range its settings page offers; a loaded value outside it is kept.
constexpr OptionKey Ranged(OptionKey key, int minimum, int maximum)
{
    key.hasRange = true;
    key.minimum = minimum;
    key.maximum = maximum;
    return key;
}

// The key with the range its settings page offers, to which a loaded value is held: outside
// it the dock would stall, run out of memory or leave the screen.
constexpr OptionKey Held(OptionKey key, int minimum, int maximum)
{
    key = Ranged(key, minimum, maximum);
    key.held = true;
    return key;
}

// Icon sizes in pixels (appearance page).
constexpr int kSizeMinimum = 16;
constexpr int kSizeMaximum = 256;
// Delays in milliseconds, as far as the behaviour page's number fields take them.
constexpr int kDelayMaximum = 10000;
// Opacities: the background's may vanish, a caption's parts stay visible on the label page.
constexpr int kAlphaMaximum = 255;
// Item positions counted from the start or, negative, from the end (exclusions page).
constexpr int kPositionLimit = 1000;
// The position page's margin goes up to about half the screen; no screen is wider than this.
constexpr int kMarginMaximum = 32767;

constexpr const wchar_t* kLanguage = L"Language";
constexpr const wchar_t* kAppearance = L"Appearance";
constexpr const wchar_t* kPosition = L"Position";
constexpr const wchar_t* kBehavior = L"Behavior";
constexpr const wchar_t* kLabel = L"Label";
constexpr const wchar_t* kMenu = L"Menu";
constexpr const wchar_t* kPerformance = L"Performance";

const OptionKey kKeys[] = {
    T(kLanguage, L"langResource", &O::langResource, L"tov_english.lang"),
    Held(I(kAppearance, L"magnifySize", &O::magnifySize, 64, OptionKey::ZeroBecomes, 84), kSizeMinimum, kSizeMaximum),
    Held(I(kAppearance, L"smallSize", &O::smallSize, 32, OptionKey::ZeroBecomes, 48), kSizeMinimum, kSizeMaximum),
    I(kAppearance, L"itemDistance", &O::itemDistance, 0, OptionKey::NeverRead),
    B(kAppearance, L"magnification", &O::magnification, true),
    Ranged(I(kAppearance, L"backgroundAlpha", &O::backgroundAlpha, 150), 0, kAlphaMaximum),
    Held(I(kAppearance, L"itemsMagnify", &O::itemsMagnify, 7, OptionKey::TwoOrLessBecomes, 7), 3, 11),
    T(kAppearance, L"theme", &O::theme, L"Default", OptionKey::EmptyBecomes, L"Default"),
    B(kAppearance, L"hideIndicators", &O::hideIndicators, false),
    B(kAppearance, L"hidePoofs", &O::hidePoofs, false),
    Held(I(kPosition, L"position", &O::position, 4), 0, 11),
    Held(I(kPosition, L"positionMargin", &O::positionMargin, 0), 0, kMarginMaximum),
    B(kPosition, L"multiMonitorSupport", &O::multiMonitorSupport, false),
    B(kBehavior, L"alwaysOnTop", &O::alwaysOnTop, false),
    B(kBehavior, L"locked", &O::locked, false),
    B(kBehavior, L"automaticHide", &O::automaticHide, false),
    Ranged(NoDefault(kBehavior, L"autoHideDelay", &O::autoHideDelay), 0, kDelayMaximum),
    B(kBehavior, L"saveOnExit", &O::saveOnExit, true),
    B(kBehavior, L"saveOnChange", &O::saveOnChange, true),
    B(kBehavior, L"saveItems", &O::saveItems, true),
    B(kBehavior, L"itemAnimation", &O::itemAnimation, true),
    Held(I(kBehavior, L"itemAnimationCount", &O::itemAnimationCount, 5), 1, 50),
    B(kBehavior, L"itemAnimationNew", &O::itemAnimationNew, true),
    B(kBehavior, L"minimizeToDock", &O::minimizeToDock, true),
    B(kBehavior, L"useMinMaxEffect", &O::useMinMaxEffect, false),
    T(kBehavior, L"minMaxEffect", &O::minMaxEffect, L"Pellam/Pellam.dll"),
    Ranged(I(kBehavior, L"minimizePosition", &O::minimizePosition, -2), -kPositionLimit, kPositionLimit),
    B(kBehavior, L"newApplications", &O::newApplications, false),
    Ranged(I(kBehavior, L"newIconsPosition", &O::newIconsPosition, -4), -kPositionLimit, kPositionLimit),
    B(kBehavior, L"hideTaskbar", &O::hideTaskbar, false),
    B(kBehavior, L"useMarginHotspot", &O::useMarginHotspot, true),
    Ranged(I(kBehavior, L"hotspotDelay", &O::hotspotDelay, 250), 0, kDelayMaximum),
    B(kBehavior, L"hotspotFullMargin", &O::hotspotFullMargin, true),
    B(kBehavior, L"neverTakeFocus", &O::neverTakeFocus, false),
    B(kBehavior, L"showMinimizedWndIcon", &O::showMinimizedWndIcon, true),
    B(kBehavior, L"startWithWindows", &O::startWithWindows, false),
    I(kBehavior, L"swwRegistry", &O::swwRegistry, 0),
    I(kBehavior, L"swwUser", &O::swwUser, 0),
    T(kLabel, L"font", &O::font, L"Tahoma", OptionKey::EmptyBecomes, L"Tahoma"),
    Held(I(kLabel, L"fontSize", &O::fontSize, 12, OptionKey::ZeroBecomes, 12), 7, 71),
    B(kLabel, L"bold", &O::bold, true),
    B(kLabel, L"italic", &O::italic, false),
    I(kLabel, L"colorLabel", &O::colorLabel, 0xFFFFFF),
    I(kLabel, L"colorEdge", &O::colorEdge, 0),
    I(kLabel, L"colorShadow", &O::colorShadow, 0),
    Ranged(I(kLabel, L"alphaLabel", &O::alphaLabel, 255), 1, kAlphaMaximum),
    Ranged(I(kLabel, L"alphaEdge", &O::alphaEdge, 225), 1, kAlphaMaximum),
    Ranged(I(kLabel, L"alphaShadow", &O::alphaShadow, 205), 1, kAlphaMaximum),
    B(kLabel, L"hideLabel", &O::hideLabel, false),
    B(kLabel, L"fadeLabel", &O::fadeLabel, false),
    B(kMenu, L"showInExplorer", &O::showInExplorer, true),
    T(kMenu, L"showInExplorerLabel", &O::showInExplorerLabel, L"Show in Explorer"),
    B(kMenu, L"hideFileExtension", &O::hideFileExtension, true),
    B(kMenu, L"onlyRegistered", &O::onlyRegistered, false),
    B(kMenu, L"showSettingsAllItems", &O::showSettingsAllItems, false),
    T(kPerformance, L"quality", &O::quality, L"Normal"),
    Ranged(I(kPerformance, L"magnifyTransitionIn", &O::magnifyTransitionIn, 9), 1, 32),
    Ranged(I(kPerformance, L"magnifyTransitionOut", &O::magnifyTransitionOut, 7), 1, 32),
};

static_assert(sizeof kKeys / sizeof kKeys[0] == 58, "Tolvane.conf has 58 keys");

} // namespace

std::span<const OptionKey> OptionKeys()
{
    return kKeys;
}

OptionRange RangeOf(int ZTDockOptions::*field)
{
    for (const OptionKey& key : kKeys)
        if (key.intField == field && key.hasRange)
            return {key.minimum, key.maximum};
    return {0, 0};
}
