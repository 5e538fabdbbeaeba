// The docklet error box and its replacement for tests.
#include "engine/DockletReport.h"

namespace tolvane {

namespace {

DockletReporter& Reporter()
{
    static DockletReporter reporter;
    return reporter;
}

} // namespace

void ReportDockletError(const wchar_t* text, const wchar_t* caption)
{
    if (Reporter()) {
        Reporter()(text, caption);
        return;
    }
    MessageBoxW(nullptr, text, caption, MB_ICONERROR);
}

void SetDockletReporter(DockletReporter reporter)
{
    Reporter() = std::move(reporter);
}

} // namespace tolvane
