// Until the snapshot cache joins the program, there is nothing to prefetch or reload.
#include "CacheAccess.h"

void CachePrefetchAll() {}
void CachePrefetchStep() {}
void CacheReload() {}
