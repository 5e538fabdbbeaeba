// The main thread's calls into the process's snapshot cache.
#include "CacheAccess.h"

#include "SnapshotCache.h"

void CachePrefetchAll()
{
    GetSnapshotCache().PrefetchAll();
}

void CachePrefetchStep()
{
    GetSnapshotCache().PrefetchStep();
}

void CacheReload()
{
    GetSnapshotCache().Reload();
}
