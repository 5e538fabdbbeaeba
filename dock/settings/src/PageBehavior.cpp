// The behaviour tab: the option rows, the item animation, the minimize effect, the delays
// and starting with Windows.
#include "settings/PageBehavior.h"

#include <algorithm>

#include "engine/CZTDockApp.h"
#include "engine/HookLibraryCalls.h"
#include "engine/ZTDockWnd.h"
#include "foundation/OptionsTable.h"
#include "foundation/Taskbar.h"
#include "foundation/ZTDockOptions.h"
#include "settings/BehaviorOptionTable.h"
#include "settings/EffectPluginChoice.h"
#include "settings/PageControls.h"
#include "settings/StartWithWindows.h"

namespace {

// The arrows step the delays through the first part of their range only.
constexpr int kDelayArrowsMaximum = 2000;
// Control ids that follow a check box. The closing 0 is required, because EnableControls has no
// count and stops there.
constexpr int kAnimationDependents[] = {1040, 1088, 1030, 1031, 1097, 0};
constexpr int kEffectDependents[] = {1042, 0};

} // namespace

// Walks the ids up to the terminating 0; a list holding only 0 changes nothing.
void CPageBehavior::EnableControls(const int* ids, bool enable)
{
    for (; *ids != 0; ++ids)
        ::EnableWindow(GetDlgItem(*ids), enable);
}

// Copies the options into the page's fields, shows them and then fills the lists. Without a dock
// it stops early and leaves effectPlugins unset, which is why the handlers test dock before they
// write an option.
LRESULT CPageBehavior::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    dock = settings::FetchDockWindow();
    itemAnimationNewCheck = GetDlgItem(IdItemAnimationNew);
    effectCombo = GetDlgItem(IdEffect);
    animationKindCombo = GetDlgItem(IdAnimationKind);
    if (!dock)
        return TRUE;
    ZTDockOptions& options = *dock->options;
    hotspotDelay = options.hotspotDelay;
    hotspotFullMargin = options.hotspotFullMargin ? 1 : 0;
    autoHideDelay = options.autoHideDelay;
    swwRegistry = options.swwRegistry;
    itemAnimationCount = options.itemAnimationCount;
    itemAnimationNew = options.itemAnimationNew ? 1 : 0;
    itemAnimation = options.itemAnimation ? 1 : 0;
    useMinMaxEffect = options.useMinMaxEffect ? 1 : 0;
    // Points at the dock's own list instead of copying it. The effect combo stores indices into
    // this list, so its order must not change while the page is open.
    effectPlugins = &options.effectPlugins;

    optionList.SubclassWindow(GetDlgItem(IdOptionList));
    // The fields go to the controls before the option list is filled, because a change of a row's
    // state can reach OnOptionItemChanged, which reads all controls back into the fields.
    DoDataExchange(FALSE);
    SendDlgItemMessage(IdHotspotDelayArrows, UDM_SETRANGE32, 0, kDelayArrowsMaximum);
    SendDlgItemMessage(IdAutoHideDelayArrows, UDM_SETRANGE32, 0, kDelayArrowsMaximum);

    for (UINT text : {IDS_START_CURRENT_USER, IDS_START_ALL_USERS}) {
        CString entry;
        entry.LoadString(text);
        SendDlgItemMessage(IdStartUser, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.GetString()));
    }
    // The entry's position is the stored value: 0 for the current user, 1 for all users, in the
    // order added above.
    SendDlgItemMessage(IdStartUser, CB_SETCURSEL, static_cast<WPARAM>(options.swwUser), 0);

    FillOptionList();
    FillEffectList();
    AddTypedNumbers();

    // The rows fit the list's width: no horizontal scroll bar.
    ListView_SetColumnWidth(optionList, 0,
                            ListView_GetColumnWidth(optionList, 0) - ::GetSystemMetrics(SM_CXVSCROLL));
    optionList.ModifyStyle(WS_HSCROLL, 0);
    DoDataExchange(FALSE);
    return TRUE;
}

void CPageBehavior::AddTypedNumbers()
{
    // A typed value goes where the arrows put theirs, and into the page's copy, which the
    // delays' arrows show again in every field.
    const auto field = [this](int editId, int upDownId, int ZTDockOptions::*option, int CPageBehavior::*copy) {
        // Typed numbers may use the option's full range, even where the delay arrows stop at
        // kDelayArrowsMaximum.
        const OptionRange range = RangeOf(option);
        typedNumbers.Add({editId, upDownId, settings::TypedNumber(range.minimum, range.maximum),
                          [this, option] { return dock->options->*option; },
                          [this, option, copy](int value) {
                              this->*copy = value;
                              dock->options->*option = value;
                          }});
    };
    field(IdAnimationCount, IdAnimationCountArrows, &ZTDockOptions::itemAnimationCount,
          &CPageBehavior::itemAnimationCount);
    field(IdHotspotDelay, IdHotspotDelayArrows, &ZTDockOptions::hotspotDelay, &CPageBehavior::hotspotDelay);
    field(IdAutoHideDelay, IdAutoHideDelayArrows, &ZTDockOptions::autoHideDelay, &CPageBehavior::autoHideDelay);
}

// Adds one row for each table entry, in table order. The row number is later used as the index
// into BehaviorOptionTable, so the list must not be sorted or get rows of its own.
void CPageBehavior::FillOptionList()
{
    LVCOLUMNW column = {};
    column.mask = LVCF_WIDTH;
    column.cx = ListView_GetStringWidth(optionList, L"") + 15;
    ListView_InsertColumn(optionList, 0, &column);
    RECT client = {};
    optionList.GetClientRect(&client);
    ListView_SetColumnWidth(optionList, 0, client.right - client.left);

    const ZTDockOptions& options = *dock->options;
    for (int row = 0; row < settings::BehaviorOptionCount; ++row) {
        const settings::BehaviorOptionRow& entry = settings::BehaviorOptionTable[row];
        CString text;
        text.LoadString(entry.stringId);
        const int item = optionList.InsertItem(row, text);
        // The table holds a pointer to a bool member of the options, applied here to the dock's
        // options.
        const int value = (options.*entry.option) ? 1 : 0;
        ListView_SetItemState(optionList, item, value ? settings::CheckStateOn : settings::CheckStateOff,
                              settings::CheckStateMask);
        // The value equals the option: only the dependent controls follow it.
        ApplyOptionRow(row, value);
    }
    // A key user who tabs into the list finds the focus on its first row, where Space
    // toggles it; without a focused row the list shows no focus and Space does nothing.
    ListView_SetItemState(optionList, 0, LVIS_FOCUSED, LVIS_FOCUSED);
}

// Serves both the filling of the list and the user's clicks. The dependent controls are always
// updated, but the option is stored and its action run only on a real change, so opening the page
// triggers no action.
void CPageBehavior::ApplyOptionRow(int row, int value)
{
    if (row < 0 || row >= settings::BehaviorOptionCount || !dock)
        return;
    const settings::BehaviorOptionRow& entry = settings::BehaviorOptionTable[row];
    const bool on = value != 0;
    EnableControls(entry.dependents, on);
    bool& option = dock->options->*entry.option;
    if (option == on)
        return;
    option = on;
    // A row without an action only stores its option.
    if (entry.action)
        (this->*entry.action)(on);
}

// Hiding starts or ends right away through the dock's state, without waiting for the mouse.
void CPageBehavior::ActAutomaticHide(bool on)
{
    dock->SetState(on ? tolvane::StateHide : tolvane::StateReveal);
}

void CPageBehavior::ActAlwaysOnTop(bool on)
{
    ::SetWindowPos(dock->GetWindowHandle(), on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE);
    ::SetFocus(m_hWnd);
}

void CPageBehavior::ActMinimizeToDock(bool on)
{
    tolvane::hooks::SetMinimizeToDock(on);
}

void CPageBehavior::ActHideTaskbar(bool on)
{
    ShowTaskbar(!on);
}

// The argument means remove only, so it is the reverse of the switch: turning the option off just
// removes the entry.
void CPageBehavior::ActStartWithWindows(bool on)
{
    ApplyStartWithWindows(!on);
}

// Sets up the animation controls, then lists the effect plug-ins and selects the one in use.
// Listing loads each plug-in briefly to get its name, so opening the page runs plug-in code.
void CPageBehavior::FillEffectList()
{
    const OptionRange count = RangeOf(&ZTDockOptions::itemAnimationCount);
    SendDlgItemMessage(IdAnimationCountArrows, UDM_SETRANGE32, count.minimum, count.maximum);
    settings::SetUpDownBuddy(GetDlgItem(IdAnimationCountArrows), GetDlgItem(IdAnimationCount));
    CString kind;
    kind.LoadString(IDS_ANIMATION_BOUNCE);
    ::SendMessageW(animationKindCombo, CB_RESETCONTENT, 0, 0);
    ::SendMessageW(animationKindCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kind.GetString()));
    animationKindSelection = 0;
    ::SendMessageW(animationKindCombo, CB_SETCURSEL, 0, 0);
    if (!itemAnimation)
        ::EnableWindow(animationKindCombo, FALSE);

    ZTDockOptions& options = *dock->options;
    const CString prefix = options.appFolder + L"plugins/";
    // ApplyEffect cuts this many characters off a plug-in path to get the stored name. With
    // C:/Dock/ as program folder the prefix is C:/Dock/plugins/, 16 characters, and
    // C:/Dock/plugins/a/b.dll is stored as a/b.dll.
    prefixLength = prefix.GetLength();
    const settings::EffectPluginChoice choice =
        settings::EffectPluginChoice::List(options.effectPlugins, prefix + options.minMaxEffect);
    ::SendMessageW(effectCombo, CB_RESETCONTENT, 0, 0);
    for (const settings::OfferedEffect& effect : choice.offered) {
        const LRESULT entry =
            ::SendMessageW(effectCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(effect.displayName.GetString()));
        // The plug-in's index travels with the entry, since unusable plug-ins are skipped and
        // entry numbers therefore differ from list positions.
        if (entry >= 0)
            ::SendMessageW(effectCombo, CB_SETITEMDATA, static_cast<WPARAM>(entry), effect.pluginIndex);
    }
    effectCount = settings::ComboEntryCount(effectCombo);
    // With no usable plug-in there is nothing to run, so the option is switched off.
    if (effectCount == 0)
        options.useMinMaxEffect = false;
    // The combo may sort: find the chosen plug-in's entry by its item data.
    effectSelection = effectCount > 0 ? 0 : -1;
    for (int entry = 0; entry < effectCount; ++entry) {
        if (static_cast<int>(::SendMessageW(effectCombo, CB_GETITEMDATA, entry, 0)) == choice.currentPlugin)
            effectSelection = entry;
    }
    ::SendMessageW(effectCombo, CB_SETCURSEL, static_cast<WPARAM>(effectSelection), 0);
    if (!useMinMaxEffect)
        ::EnableWindow(effectCombo, FALSE);
    // Must come after the selection is set, because ApplyEffect reads it from the combo. If the
    // stored plug-in is not offered, the first entry is selected and becomes the stored one here.
    if (effectCount > 0)
        ApplyEffect();
}

// Takes the combo's selection, finds the plug-in through the entry's item data, stores its path
// relative to the plugins folder and loads it if the dock has an effect window. No selection or an
// index outside the list changes nothing.
void CPageBehavior::ApplyEffect()
{
    if (!dock || !effectPlugins)
        return;
    const LRESULT selected = ::SendMessageW(effectCombo, CB_GETCURSEL, 0, 0);
    if (selected < 0)
        return;
    const LRESULT index = ::SendMessageW(effectCombo, CB_GETITEMDATA, static_cast<WPARAM>(selected), 0);
    // CB_GETITEMDATA answers -1 on failure, which the lower bound catches.
    if (index < 0 || index >= static_cast<LRESULT>(effectPlugins->size()))
        return;
    const CString& path = (*effectPlugins)[static_cast<size_t>(index)];
    const CString relative = path.Mid(prefixLength);
    ZTDockOptions& options = *dock->options;
    options.minMaxEffect = relative;
    // Loaded from below the program folder only; a running effect keeps its own reference.
    if (ZTDockWndEffect* effectWindow = dock->GetEffectWindow())
        effectWindow->LoadPlugin(settings::EffectLoadPath(options.appFolder, relative));
}

// Passes the method from the options but the user from the combo, so a handler that changes the
// method has to store it before calling this.
void CPageBehavior::ApplyStartWithWindows(bool removeOnly)
{
    if (!dock)
        return;
    CZTDockApp* app = CZTDockApp::Instance();
    // Without an application object the path is empty, and Apply is still called.
    const CString exePath = app ? app->GetExePath() : CString();
    const int user = static_cast<int>(SendDlgItemMessage(IdStartUser, CB_GETCURSEL, 0, 0));
    settings::StartWithWindows(exePath, dock->options->appFolder).Apply(removeOnly, dock->options->swwRegistry, user);
}

// The effect combo follows the check box. Switching on also loads the selected plug-in; switching
// off only clears the option and unloads nothing here.
LRESULT CPageBehavior::OnUseEffectClicked(WORD, WORD, HWND, BOOL&)
{
    DoDataExchange(TRUE);
    EnableControls(kEffectDependents, useMinMaxEffect != 0);
    if (!dock)
        return 0;
    dock->options->useMinMaxEffect = useMinMaxEffect != 0;
    if (useMinMaxEffect && effectCount > 0)
        ApplyEffect();
    return 0;
}

// Only stores the option and enables the controls that depend on it; the dock is not told to apply
// anything.
LRESULT CPageBehavior::OnItemAnimationClicked(WORD, WORD, HWND, BOOL&)
{
    DoDataExchange(TRUE);
    EnableControls(kAnimationDependents, itemAnimation != 0);
    if (dock)
        dock->options->itemAnimation = itemAnimation != 0;
    return 0;
}

LRESULT CPageBehavior::OnItemAnimationNewClicked(WORD, WORD, HWND, BOOL&)
{
    DoDataExchange(TRUE);
    if (dock)
        dock->options->itemAnimationNew = itemAnimationNew != 0;
    return 0;
}

LRESULT CPageBehavior::OnHotspotFullMarginClicked(WORD, WORD, HWND, BOOL&)
{
    DoDataExchange(TRUE);
    if (dock)
        dock->options->hotspotFullMargin = hotspotFullMargin != 0;
    return 0;
}

// Stores the method first, since ApplyStartWithWindows reads it from the options, then sets the
// entry up again.
LRESULT CPageBehavior::OnStartMethodClicked(WORD, WORD, HWND, BOOL&)
{
    DoDataExchange(TRUE);
    if (!dock)
        return 0;
    dock->options->swwRegistry = swwRegistry;
    ApplyStartWithWindows(false);
    return 0;
}

// The new choice is read from the combo itself, so the path is the same as when the page opens.
LRESULT CPageBehavior::OnEffectChanged(WORD, WORD, HWND, BOOL&)
{
    DoDataExchange(TRUE);
    ApplyEffect();
    return 0;
}

LRESULT CPageBehavior::OnStartUserChanged(WORD, WORD, HWND, BOOL&)
{
    DoDataExchange(TRUE);
    if (!dock)
        return 0;
    dock->options->swwUser = static_cast<int>(SendDlgItemMessage(IdStartUser, CB_GETCURSEL, 0, 0));
    ApplyStartWithWindows(false);
    return 0;
}

// Needs no exchange to show the number: these arrows got the edit field as their buddy in
// FillEffectList.
LRESULT CPageBehavior::OnAnimationCountArrows(int, LPNMHDR header, BOOL&)
{
    if (dock)
        dock->options->itemAnimationCount = settings::UpDownNewValue(reinterpret_cast<LPARAM>(header));
    return 0;
}

// The new delay goes into the page's field first, because the exchange writes every field to its
// control and would otherwise show the old number.
LRESULT CPageBehavior::OnHotspotDelayArrows(int, LPNMHDR header, BOOL&)
{
    hotspotDelay = settings::UpDownNewValue(reinterpret_cast<LPARAM>(header));
    DoDataExchange(FALSE);
    if (dock)
        dock->options->hotspotDelay = hotspotDelay;
    return 0;
}

// Works as for the hotspot delay; the number is shown even without a dock, but stored only with
// one.
LRESULT CPageBehavior::OnAutoHideDelayArrows(int, LPNMHDR header, BOOL&)
{
    autoHideDelay = settings::UpDownNewValue(reinterpret_cast<LPARAM>(header));
    DoDataExchange(FALSE);
    if (dock)
        dock->options->autoHideDelay = autoHideDelay;
    return 0;
}

// Called for any change of a row, including focus and selection, so the old and new states are
// compared to find a changed check mark.
LRESULT CPageBehavior::OnOptionItemChanged(int, LPNMHDR header, BOOL&)
{
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    DoDataExchange(TRUE);
    // A negative result means that the check mark did not change; 0 and 1 are its new value.
    const int value = settings::CheckStateChange(change->uOldState, change->uNewState);
    // The list can report a change for all rows at once with item -1, which names no table row.
    if (value >= 0 && change->iItem >= 0 && change->iItem < settings::BehaviorOptionCount)
        ApplyOptionRow(change->iItem, value);
    return 0;
}
