// CComPtr and CComQIPtr keep a COM object's reference count balanced.
#include <gtest/gtest.h>

#include "kit/ComPtr.h"

#include <shlguid.h>
#include <shobjidl.h>

namespace {

// A counting object that offers IUnknown and IDropTarget only.
class Counted : public IDropTarget
{
public:
    // Starts at 1 for the test's own hold on the object, so a balanced test ends at 1 again.
    ULONG refs = 1;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (iid == IID_IUnknown || iid == IID_IDropTarget) {
            *out = static_cast<IDropTarget*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    // Only counts and never deletes, because the objects live on the stack and are read after the
    // last pointer has let go.
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject*, DWORD, POINTL, DWORD*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject*, DWORD, POINTL, DWORD*) override { return S_OK; }
};

TEST(CComPtr, BalancesReferencesThroughCopiesMovesAndResets)
{
    Counted object;
    {
        // Takes a reference of its own, 1 to 2; the copy below makes it 3.
        CComPtr<IDropTarget> first(&object);
        EXPECT_EQ(2u, object.refs);
        CComPtr<IDropTarget> copy = first;
        EXPECT_EQ(3u, object.refs);
        // A move hands the reference over: the count stays at 3 and the source is left empty.
        CComPtr<IDropTarget> moved(std::move(copy));
        EXPECT_EQ(3u, object.refs);
        EXPECT_FALSE(copy);
        moved = moved.p;
        EXPECT_EQ(3u, object.refs) << "self-assignment keeps the count";
        // Both pointers hold the same object, so one reference is given up and one taken.
        moved = first;
        EXPECT_EQ(3u, object.refs);
        // Leaves two references, the test's own and that of first.
        moved.Release();
        EXPECT_EQ(2u, object.refs);

        IDropTarget* out = nullptr;
        // The raw pointer receives a reference of its own, 2 to 3. Attach and Detach below pass
        // that one along without counting, so it has to be released by hand at the end.
        EXPECT_EQ(S_OK, first.CopyTo(&out));
        EXPECT_EQ(3u, object.refs);
        CComPtr<IDropTarget> attached;
        attached.Attach(out);
        EXPECT_EQ(3u, object.refs);
        out = attached.Detach();
        EXPECT_EQ(3u, object.refs);
        out->Release();
    }
    EXPECT_EQ(1u, object.refs);
}

TEST(CComPtr, ReleasesWhatItHeldBeforeBeingFilledAgain)
{
    Counted object;
    CComPtr<IUnknown> unknown(&object);
    EXPECT_EQ(2u, object.refs);
    // Taking the address gives up the old reference, 2 to 1, before QueryInterface adds the new
    // one, 1 to 2. Without that release the count would be 3.
    EXPECT_EQ(S_OK, object.QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)));
    EXPECT_EQ(2u, object.refs);
}

TEST(CComQIPtr, AsksForTheInterfaceAndStaysEmptyWithoutIt)
{
    Counted object;
    {
        CComPtr<IUnknown> unknown(&object);
        // The query succeeds and adds one reference, 2 to 3.
        CComQIPtr<IDropTarget> target(unknown.p);
        EXPECT_TRUE(target.p != nullptr);
        EXPECT_EQ(3u, object.refs);
        // Counted refuses this interface, so the pointer stays empty and the count stays at 3.
        CComQIPtr<IDropTargetHelper> helper(unknown.p);
        EXPECT_TRUE(!helper);
        EXPECT_EQ(3u, object.refs);

        CComPtr<IDropTarget> queried;
        // The typed query adds the fourth reference; the end of the block drops three of them.
        EXPECT_EQ(S_OK, unknown.QueryInterface(&queried));
        EXPECT_EQ(4u, object.refs);
    }
    EXPECT_EQ(1u, object.refs);
}

TEST(CComPtr, CreatesAnObjectOfTheSystem)
{
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    {
        // The inner block releases both pointers before CoUninitialize, since COM objects must not
        // be used after it.
        CComPtr<IShellLinkW> link;
        EXPECT_EQ(S_OK, link.CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER));
        ASSERT_TRUE(link.p != nullptr);
        // The system's shell link also implements IPersistFile, so here the query runs against a
        // real object.
        CComQIPtr<IPersistFile> file(link.p);
        EXPECT_TRUE(file.p != nullptr);
    }
    CoUninitialize();
}

} // namespace
