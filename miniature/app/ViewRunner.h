// The seam between an activation's worker thread and the miniature view it runs; tests
// replace the production view (RunMiniatureView) with their own runner.
#pragma once

#include "ViewRequest.h"

#include <functional>

using ViewRunner = std::function<void(const ViewRequest&)>;
