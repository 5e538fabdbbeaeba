// Brings the foreground program's windows to the front. For now it does nothing.
#pragma once

inline void AppToFront(bool /*arrange*/) {}
