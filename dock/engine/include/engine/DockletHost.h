// How docklet code reaches the dock: the exports and the first-kind window procedure find
// the dock window only through the application object.
#pragma once

namespace tolvane {

class ZTDock;

// The application's dock window as the dock model, or null when there is none.
ZTDock* DockletHostDock();

} // namespace tolvane
