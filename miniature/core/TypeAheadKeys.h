// Keys the user pressed for the miniature view before the view could take the keyboard.
// While the view is built, the progress popup holds the keyboard and keeps the keys here;
// the view, once shown, acts on them in the order they came. The popup's thread and the
// view's thread both use it, hence the lock.
#pragma once

#include <mutex>
#include <vector>

struct TypedKey
{
    int key;      // virtual-key code
    bool shift;   // Shift was held as it was pressed
    bool control; // Ctrl was held as it was pressed
};

class TypeAheadKeys
{
public:
    void Push(const TypedKey& key);
    // The keys kept so far, oldest first; the store is empty afterwards.
    std::vector<TypedKey> TakeAll();
    void Clear();

private:
    std::mutex lock_;
    std::vector<TypedKey> keys_;
};
