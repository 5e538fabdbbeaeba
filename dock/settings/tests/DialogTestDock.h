// The dock the dialog tests work on: a model over options in memory whose program folder is
// a fixture folder, a message-only window standing in for the dock window (it records
// WM_ZTDOCK_ADDITEM), the English dialog templates, and a docklet item stand-in.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "brindle/BrindleMessages.h"
#include "engine/ZTDock.h"
#include "engine/ZTDockItem.h"
#include "foundation/ZTDockOptions.h"
#include "kit/Module.h"
#include "settings/DialogDock.h"

// Failure messages show the text of a CString.
inline void PrintTo(const CString& text, std::ostream* out)
{
    for (const wchar_t* ch = text.GetString(); *ch; ++ch)
        *out << (*ch < 128 ? static_cast<char>(*ch) : '?');
}

namespace dialogtest {

// The folder of the test program with '/' separators and a trailing '/'.
inline CString ProgramFolder()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    CString text(path);
    text.Replace(L'\\', L'/');
    return text.Left(text.ReverseFind(L'/') + 1);
}

// The fixture program folder: docklets/{A/second.dll, B/first.dll, C/none.dll, D/long.dll,
// A/icons/sub/c.png} and icons/{a.png, sub/b.ico}.
inline CString FixtureApp() { return ProgramFolder() + L"dialogs_app/"; }

// A docklet item without a library behind it: its link is the library path it claims.
class FakeDockletItem : public ZTDockItem {
public:
    FakeDockletItem(tolvane::ZTDock* dock, int kindType, const CString& library, HMODULE module = nullptr)
        : ZTDockItem(dock), library(library), module(module)
    {
        type = kindType;
    }
    CString GetLink() override { return library; }
    HMODULE GetModule() override { return module; }
    CString GetName() override { return label; }
    bool SetName(const wchar_t* text) override
    {
        label = text;
        return true;
    }
    CString GetArgument(int index) override { return index == 1 ? arg1 : index == 2 ? arg2 : arguments; }
    void SetArgument(const wchar_t* text, int index) override
    {
        (index == 1 ? arg1 : index == 2 ? arg2 : arguments) = text;
    }

    CString library;
    HMODULE module;
    CString label;
    CString arg1;
    CString arg2;
};

struct AddRequest {
    WPARAM type = 0;
    std::wstring path;
    std::wstring name;
};

// The model with a window of its own that records the add requests it is sent.
class WindowedDock : public tolvane::ZTDock {
public:
    explicit WindowedDock(ZTDockOptions* options) : tolvane::ZTDock(options, nullptr)
    {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = &WindowProc;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"DialogTestDock";
        ::RegisterClassW(&windowClass);
        window = ::CreateWindowW(L"DialogTestDock", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 windowClass.hInstance, nullptr);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~WindowedDock() override { ::DestroyWindow(window); }
    HWND GetWindowHandle() override { return window; }

    std::vector<AddRequest> requests;
    LRESULT answer = 1;
    HWND window;

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<WindowedDock*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (message == WM_ZTDOCK_ADDITEM && self) {
            const auto* request = reinterpret_cast<const ZTDockAddItemRequest*>(lParam);
            self->requests.push_back({wParam, request->path, request->name});
            return self->answer;
        }
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }
};

class DialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        english = ::LoadLibraryExW(L"tov_english.lang", nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(english, nullptr);
        previous = kit::GetModule().SetResourceInstance(english);
        options.appFolder = FixtureApp();
        dock = std::make_unique<WindowedDock>(&options);
        while (dock->count > 0)
            dock->RemoveItem(0);
        current = dock.get();
        settings::SetDockSource([] { return current; });
    }

    void TearDown() override
    {
        settings::SetDockSource(nullptr);
        current = nullptr;
        dock.reset();
        kit::GetModule().SetResourceInstance(previous);
        ::FreeLibrary(english);
    }

    template <class Item, class... Args>
    Item* AddItem(Args&&... args)
    {
        auto* item = new Item(dock.get(), std::forward<Args>(args)...);
        dock->InsertItem(item, dock->count);
        return item;
    }

    static inline tolvane::ZTDock* current = nullptr;
    ZTDockOptions options;
    std::unique_ptr<WindowedDock> dock;
    HMODULE english = nullptr;
    HINSTANCE previous = nullptr;
};

} // namespace dialogtest
