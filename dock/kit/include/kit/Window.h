// The kit's window facilities in one include: the handle wrapper, message maps, window
// and dialog implementations, and the message loop.
#pragma once

#include "kit/DialogImpl.h"
#include "kit/MessageLoop.h"
#include "kit/MessageMap.h"
#include "kit/ModelessWindows.h"
#include "kit/Module.h"
#include "kit/WindowHandle.h"
#include "kit/WindowImpl.h"
