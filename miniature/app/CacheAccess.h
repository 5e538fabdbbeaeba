// The main thread's calls into the snapshot cache: fill it at start-up, one prefetch step
// on idle poll ticks, and taking over changed settings.
#pragma once

void CachePrefetchAll();
void CachePrefetchStep();
void CacheReload();
