// Locks, guards and the small owners: exclusion across threads, re-entry, unlock on
// exception, and owners that hold nothing calling nothing.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdexcept>
#include <thread>

#include "foundation/AutoArray.h"
#include "foundation/GlobalMemory.h"
#include "foundation/ModuleHolder.h"
#include "foundation/ZTGuard.h"
#include "foundation/ZTMutexCS.h"

namespace {

struct Event {
    HANDLE handle = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ~Event() { CloseHandle(handle); }
    void Set() { SetEvent(handle); }
    bool WaitFor(DWORD ms) { return WaitForSingleObject(handle, ms) == WAIT_OBJECT_0; }
};

// Counts the calls made through the lock interface.
class CountingMutex : public ztlib::ZTMutex {
public:
    void Lock() override { ++locks; }
    void Unlock() override { ++unlocks; }
    int locks = 0;
    int unlocks = 0;
};

} // namespace

TEST(LockTest, SecondThreadWaitsUntilFirstGuardScopeEnds)
{
    ZTMutexCS mutex;
    Event aboutToLock, acquired;
    volatile int stage = 0;
    int stageSeenByOther = -1;
    std::thread other;
    {
        ztlib::ZTGuard guard(mutex);
        other = std::thread([&] {
            aboutToLock.Set();
            ztlib::ZTGuard otherGuard(mutex);
            stageSeenByOther = stage;
            acquired.Set();
        });
        ASSERT_TRUE(aboutToLock.WaitFor(10000));
        EXPECT_FALSE(acquired.WaitFor(50)) << "the second guard got in while the first was held";
        stage = 1;
    }
    EXPECT_TRUE(acquired.WaitFor(10000));
    other.join();
    EXPECT_EQ(1, stageSeenByOther);
    EXPECT_FALSE(mutex.IsLocked());
}

TEST(LockTest, HoldingThreadMayLockAgainAndNeedsEveryUnlock)
{
    ZTMutexCS mutex;
    Event acquired;
    std::thread other;
    {
        ztlib::ZTGuard outer(mutex);
        {
            ztlib::ZTGuard inner(mutex);
            EXPECT_TRUE(mutex.IsLocked());
        }
        other = std::thread([&] {
            ztlib::ZTGuard guard(mutex);
            acquired.Set();
        });
        EXPECT_FALSE(acquired.WaitFor(50)) << "one unlock released a lock taken twice";
    }
    EXPECT_TRUE(acquired.WaitFor(10000));
    other.join();
}

TEST(LockTest, GuardOnPlainMutexNeitherBlocksNorFails)
{
    ztlib::ZTMutex mutex;
    ztlib::ZTGuard guard(mutex);
    EXPECT_FALSE(mutex.IsLocked());
    bool ran = false;
    std::thread other([&] {
        ztlib::ZTGuard otherGuard(mutex);
        ran = true;
    });
    other.join();
    EXPECT_TRUE(ran);
}

TEST(LockTest, GuardUnlocksWhenScopeIsLeftByException)
{
    CountingMutex mutex;
    try {
        ztlib::ZTGuard guard(mutex);
        throw std::runtime_error("leave");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(1, mutex.locks);
    EXPECT_EQ(1, mutex.unlocks);
}

TEST(OwnerTest, OwnersHoldingNothingCallNothing)
{
    SetLastError(0xBEEF);
    {
        CModuleT<true> managed;
        CModuleT<false> unmanaged;
        CGlobalT<> global;
        ztlib::a_auto_ptr<wchar_t> array;
    }
    // FreeLibrary, GlobalUnlock or GlobalFree on a null handle would have set an error.
    EXPECT_EQ(0xBEEFu, GetLastError());
}

TEST(OwnerTest, ManagedModuleFreesLibraryAndUnmanagedDoesNot)
{
    const wchar_t* name = L"msimg32.dll";
    ASSERT_EQ(nullptr, GetModuleHandleW(name)) << "the test needs a library nobody has loaded";
    HMODULE loaded = LoadLibraryW(name);
    ASSERT_NE(nullptr, loaded);
    { CModuleT<false> unmanaged(loaded); }
    EXPECT_EQ(loaded, GetModuleHandleW(name));
    { CModuleT<true> managed(loaded); }
    EXPECT_EQ(nullptr, GetModuleHandleW(name));

    CModuleExT missing;
    EXPECT_FALSE(missing.Load(L"no-such-library.dll", LOAD_LIBRARY_AS_DATAFILE));
}

TEST(OwnerTest, LoadOverALibraryThatCannotBeFreedReportsFailure)
{
    // The owner holds a handle that the loader refuses to free: here the address of a page
    // that is no library at all, so that the refusal touches no library's reference count
    // (freeing a freed library twice would drop another holder's reference if there was one).
    // The owner must still hold it afterwards, and a load that kept it must not report success.
    void* page = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    ASSERT_NE(nullptr, page);
    const HMODULE unfreeable = static_cast<HMODULE>(page);
    ASSERT_FALSE(FreeLibrary(unfreeable)) << "the loader frees no such handle";
    CModuleExT holder;
    holder.Attach(unfreeable);
    EXPECT_FALSE(holder.Load(L"msimg32.dll", LOAD_LIBRARY_AS_DATAFILE));
    EXPECT_EQ(unfreeable, holder.GetHandle()) << "nothing new was loaded over it";
    holder.Detach();
    VirtualFree(page, 0, MEM_RELEASE);

    EXPECT_TRUE(holder.Load(L"msimg32.dll", LOAD_LIBRARY_AS_DATAFILE)) << "an empty owner loads";
}

TEST(OwnerTest, GlobalOwnerUnlocksAndFrees)
{
    HGLOBAL handle = nullptr;
    {
        CGlobalT<> global;
        ASSERT_TRUE(global.Alloc(GMEM_MOVEABLE, 16));
        handle = global.GetHandle();
        ASSERT_NE(nullptr, global.Lock());
        EXPECT_EQ(1u, GlobalFlags(handle) & GMEM_LOCKCOUNT);
    }
    EXPECT_EQ(GMEM_INVALID_HANDLE, GlobalFlags(handle));
}

TEST(OwnerTest, ArrayOwnerRunsElementDestructors)
{
    static int destroyed;
    struct Counted {
        ~Counted() { ++destroyed; }
    };
    destroyed = 0;
    { ztlib::a_auto_ptr<Counted> array(new Counted[3]); }
    EXPECT_EQ(3, destroyed);
}
