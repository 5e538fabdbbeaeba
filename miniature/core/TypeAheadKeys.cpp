// TypeAheadKeys: the keys kept for the view, under a lock.
#include "TypeAheadKeys.h"

void TypeAheadKeys::Push(const TypedKey& key)
{
    std::lock_guard<std::mutex> guard(lock_);
    keys_.push_back(key);
}

std::vector<TypedKey> TypeAheadKeys::TakeAll()
{
    std::lock_guard<std::mutex> guard(lock_);
    std::vector<TypedKey> taken;
    taken.swap(keys_);
    return taken;
}

void TypeAheadKeys::Clear()
{
    std::lock_guard<std::mutex> guard(lock_);
    keys_.clear();
}
