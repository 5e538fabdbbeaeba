// The behaviour tab of the settings sheet: a check list of thirteen on/off options, the item
// animation, the minimize effect and its plug-in, the hotspot and auto-hide delays, and
// starting with Windows. Every change goes to the options and the dock at once.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <vector>

#include "dock-resources/ResourceIds.h"
#include "foundation/OptionsTable.h"
#include "kit/Controls.h"
#include "kit/DataExchange.h"
#include "kit/PropertyPage.h"
#include "kit/String.h"
#include "settings/UpDownFields.h"

class ZTDockWnd;

class CPageBehavior : public WTL::CPropertyPageImpl<CPageBehavior>, public WTL::CWinDataExchangeEx<CPageBehavior>
{
public:
    enum { IDD = IDD_PAGE_BEHAVIOR };

    enum : int {
        IdAnimationCount = 1030,
        IdAnimationCountArrows = 1031,
        IdItemAnimation = 1039,
        IdAnimationKind = 1040,
        IdUseEffect = 1041,
        IdEffect = 1042,
        IdItemAnimationNew = 1088,
        IdOptionList = 1090,
        IdHotspotDelay = 1095,
        IdHotspotDelayArrows = 1096,
        IdAnimationCountLabel = 1097,
        IdStartByRunValue = 1100,
        IdStartByShortcut = 1101,
        IdAutoHideDelay = 1103,
        IdStartUser = 1104,
        IdAutoHideDelayArrows = 1105,
        IdHotspotFullMargin = 1108,
    };

    BEGIN_MSG_MAP(CPageBehavior)
        CHAIN_MSG_MAP_MEMBER(typedNumbers)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        COMMAND_HANDLER(IdUseEffect, BN_CLICKED, OnUseEffectClicked)
        COMMAND_HANDLER(IdItemAnimation, BN_CLICKED, OnItemAnimationClicked)
        COMMAND_HANDLER(IdItemAnimationNew, BN_CLICKED, OnItemAnimationNewClicked)
        COMMAND_HANDLER(IdHotspotFullMargin, BN_CLICKED, OnHotspotFullMarginClicked)
        COMMAND_HANDLER(IdStartByRunValue, BN_CLICKED, OnStartMethodClicked)
        COMMAND_HANDLER(IdStartByShortcut, BN_CLICKED, OnStartMethodClicked)
        COMMAND_HANDLER(IdEffect, CBN_SELCHANGE, OnEffectChanged)
        COMMAND_HANDLER(IdStartUser, CBN_SELCHANGE, OnStartUserChanged)
        NOTIFY_HANDLER(IdAnimationCountArrows, UDN_DELTAPOS, OnAnimationCountArrows)
        NOTIFY_HANDLER(IdHotspotDelayArrows, UDN_DELTAPOS, OnHotspotDelayArrows)
        NOTIFY_HANDLER(IdAutoHideDelayArrows, UDN_DELTAPOS, OnAutoHideDelayArrows)
        NOTIFY_HANDLER(IdOptionList, LVN_ITEMCHANGED, OnOptionItemChanged)
        CHAIN_MSG_MAP(WTL::CPropertyPageImpl<CPageBehavior>)
    END_MSG_MAP()

    BEGIN_DDX_MAP(CPageBehavior)
        DDX_COMBO_INDEX(IdAnimationKind, animationKindSelection)
        DDX_COMBO_INDEX(IdEffect, effectSelection)
        DDX_CHECK(IdItemAnimation, itemAnimation)
        DDX_CHECK(IdUseEffect, useMinMaxEffect)
        DDX_INT_RANGE(IdAnimationCount, itemAnimationCount, RangeOf(&ZTDockOptions::itemAnimationCount).minimum,
                      RangeOf(&ZTDockOptions::itemAnimationCount).maximum)
        DDX_CHECK(IdItemAnimationNew, itemAnimationNew)
        DDX_INT_RANGE(IdHotspotDelay, hotspotDelay, RangeOf(&ZTDockOptions::hotspotDelay).minimum,
                      RangeOf(&ZTDockOptions::hotspotDelay).maximum)
        DDX_RADIO(IdStartByRunValue, swwRegistry)
        DDX_INT_RANGE(IdAutoHideDelay, autoHideDelay, RangeOf(&ZTDockOptions::autoHideDelay).minimum,
                      RangeOf(&ZTDockOptions::autoHideDelay).maximum)
        DDX_CHECK(IdHotspotFullMargin, hotspotFullMargin)
    END_DDX_MAP()

    // Lists the effect plug-ins that name themselves and loads the chosen one.
    void FillEffectList();
    // Makes the selected plug-in the minimize effect and has the effect window load it.
    void ApplyEffect();
    // Removes all four registrations; unless removeOnly, creates the chosen one.
    void ApplyStartWithWindows(bool removeOnly);
    // Runs a check-list row with a value: its dependent controls always, its option and
    // action only when the value differs from the option.
    void ApplyOptionRow(int row, int value);

    // What a row does to the dock when its option changes.
    void ActAutomaticHide(bool on);
    void ActAlwaysOnTop(bool on);
    void ActMinimizeToDock(bool on);
    void ActHideTaskbar(bool on);
    void ActStartWithWindows(bool on);

    WTL::CCheckListViewCtrl optionList;
    HWND itemAnimationNewCheck = nullptr;
    HWND effectCombo = nullptr;
    HWND animationKindCombo = nullptr;
    int animationKindSelection = -1;
    int effectSelection = -1;
    int itemAnimation = 0;
    int useMinMaxEffect = 0;
    int itemAnimationCount = 0;
    int itemAnimationNew = 0;
    int hotspotDelay = 0;
    int swwRegistry = -1;
    int autoHideDelay = 0;
    int hotspotFullMargin = 0;
    int effectCount = 0;
    std::vector<CString>* effectPlugins = nullptr;
    ZTDockWnd* dock = nullptr;
    int prefixLength = 0;
    // The numbers typed beside the count and delay arrows.
    settings::UpDownFields typedNumbers;

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnUseEffectClicked(WORD, WORD, HWND, BOOL&);
    LRESULT OnItemAnimationClicked(WORD, WORD, HWND, BOOL&);
    LRESULT OnItemAnimationNewClicked(WORD, WORD, HWND, BOOL&);
    LRESULT OnHotspotFullMarginClicked(WORD, WORD, HWND, BOOL&);
    LRESULT OnStartMethodClicked(WORD, WORD, HWND, BOOL&);
    LRESULT OnEffectChanged(WORD, WORD, HWND, BOOL&);
    LRESULT OnStartUserChanged(WORD, WORD, HWND, BOOL&);
    LRESULT OnAnimationCountArrows(int, LPNMHDR, BOOL&);
    LRESULT OnHotspotDelayArrows(int, LPNMHDR, BOOL&);
    LRESULT OnAutoHideDelayArrows(int, LPNMHDR, BOOL&);
    LRESULT OnOptionItemChanged(int, LPNMHDR, BOOL&);

    void FillOptionList();
    // Lists the number fields beside the up-downs for typed values.
    void AddTypedNumbers();
    void EnableControls(const int* ids, bool enable);
};
