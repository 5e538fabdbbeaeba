// The performance tab: quality choice and the two magnification speeds.
#include "settings/PagePerformance.h"

#include "engine/ZTDock.h"
#include "foundation/OptionsTable.h"
#include "foundation/ZTDockOptions.h"
#include "settings/DialogDock.h"
#include "settings/QualityChoice.h"

// Shows the drawing quality and the two transition speeds, and writes changes back to the dock's
// options. Opening fills the controls and seeds the applied values, which OnTransitionDrawn later
// uses to tell a real move from a mere repaint. A changed speed is also handed to the running dock
// at once, while a changed quality goes to the options only.
LRESULT CPagePerformance::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    dock = settings::CurrentDock();
    DoDataExchange(FALSE);

    qualityWindow = GetDlgItem(kQualityId);
    transitionInWindow = GetDlgItem(kTransitionInId);
    transitionOutWindow = GetDlgItem(kTransitionOutId);
    // The entries must be in the list before CB_SELECTSTRING below can find the stored quality
    // among them.
    for (const wchar_t* entry : {settings::kQualityNormal, settings::kQualityHigh})
        ::SendMessageW(qualityWindow, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    if (dock) {
        const ZTDockOptions& options = *dock->options;
        quality = options.quality;
        transitionInPosition = options.magnifyTransitionIn;
        transitionOutPosition = options.magnifyTransitionOut;
    }
    ::SendMessageW(qualityWindow, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(quality.GetString()));
    // Seeded with the stored speeds, so the first drawing of an unmoved trackbar applies nothing.
    appliedTransitionIn = settings::AppliedValue(transitionInPosition);
    appliedTransitionOut = settings::AppliedValue(transitionOutPosition);
    // The limits come from the options' own ranges. They are set before the positions because a
    // trackbar holds a position inside the range it has at that moment.
    const OptionRange in = RangeOf(&ZTDockOptions::magnifyTransitionIn);
    const OptionRange out = RangeOf(&ZTDockOptions::magnifyTransitionOut);
    ::SendMessageW(transitionInWindow, TBM_SETRANGE, TRUE, MAKELPARAM(in.minimum, in.maximum));
    ::SendMessageW(transitionOutWindow, TBM_SETRANGE, TRUE, MAKELPARAM(out.minimum, out.maximum));
    ::SendMessageW(transitionInWindow, TBM_SETPOS, TRUE, transitionInPosition);
    ::SendMessageW(transitionOutWindow, TBM_SETPOS, TRUE, transitionOutPosition);

    DoDataExchange(FALSE);
    return TRUE;
}

LRESULT CPagePerformance::OnQualityChanged(WORD, WORD, HWND, BOOL&)
{
    DoDataExchange(TRUE);
    if (!dock)
        return 0;
    ZTDockOptions& options = *dock->options;
    // The mode is derived from the name, so both are stored together and agree: kQualityNormal
    // gives 3, any other text gives 2.
    options.qualityMode = settings::QualityModeOf(quality);
    options.quality = quality;
    return 0;
}

LRESULT CPagePerformance::OnTransitionDrawn(int, LPNMHDR header, BOOL&)
{
    // The positions are read only after the combo's text; a failed read leaves them as
    // last applied, so nothing is applied then.
    DoDataExchange(TRUE);
    if (!dock)
        return CDRF_DODEFAULT;
    ZTDockOptions& options = *dock->options;
    // Custom draw arrives with repaints as well as moves, so Take decides whether there is
    // anything new. Any id other than the first trackbar's counts as the second one.
    if (header->idFrom == kTransitionInId) {
        if (appliedTransitionIn.Take(transitionInPosition)) {
            options.magnifyTransitionIn = transitionInPosition;
            // The dock takes both speeds in one call, so the one that did not change goes along as
            // just read.
            dock->SetTransitionSpeeds(transitionInPosition, transitionOutPosition);
        }
    } else if (appliedTransitionOut.Take(transitionOutPosition)) {
        options.magnifyTransitionOut = transitionOutPosition;
        dock->SetTransitionSpeeds(transitionInPosition, transitionOutPosition);
    }
    return CDRF_DODEFAULT;
}
