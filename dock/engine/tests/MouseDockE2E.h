// The opening and closing that the end-to-end tests driven by the X display's own mouse share:
// skipped without xdotool, the dock program started at the bottom of the screen from a copy of
// its folder with the test's options and items while the pointer rests away from it, the
// pointer taken away again afterwards, and the item list the dock saves when it ends.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "DockProgramRun.h"
#include "XInput.h"
#include "dock-resources/ResourceIds.h"

namespace tolvane::test {

// How often `what` stands in `text`.
inline int Occurrences(const std::wstring& text, const std::wstring& what)
{
    int found = 0;
    for (size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + 1))
        ++found;
    return found;
}

class MouseDockE2E : public ::testing::Test {
protected:
    // `away`: where the pointer rests while the dock starts and after each test, a spot where
    // none of the test's windows (nor those of the test programs that run next) stand.
    explicit MouseDockE2E(POINT away) : away(away) {}

    // From SetUp: skips the test without xdotool; otherwise copies the program folder with the
    // options of KeepToTheTestsItems and then `configure`, gives it `itemList` and starts the
    // dock with the pointer away. Callers end their SetUp when the test is skipped or failed.
    void StartDock(const std::function<void(ZTDockOptions&)>& configure, const std::string& itemList)
    {
        if (!HasXdotool())
            GTEST_SKIP() << "xdotool is not installed";
        copy = CopyProgramFolder(folder, [&](ZTDockOptions& options) {
            KeepToTheTestsItems(options);
            configure(options);
        });
        ASSERT_FALSE(copy.empty());
        folder.WriteText(L"Tolvane/itemlist.conf", itemList.c_str());
        ASSERT_TRUE(MovePointer(away));
        Restart();
    }

    // Starts the dock program of the copy again (after it ended) and waits for it to rest.
    void Restart()
    {
        dockProgram = StartDockAtTheBottom(copy, dock);
        ASSERT_NE(dock, nullptr) << "the dock has slid in";
    }

    void TearDown() override
    {
        if (HasXdotool())
            MovePointer(away);
    }

    // Ends the dock as its Exit command does (it saves its items when its options say so) and
    // answers the item list as text.
    std::wstring ItemsSavedOnExit()
    {
        PostMessageW(dock, WM_COMMAND, ID_DOCK_EXIT, 0);
        EXPECT_TRUE(dockProgram->Ended(15000));
        return suite::test::FromUtf16Le(suite::test::ReadBytes(folder / L"Tolvane/itemlist.conf"));
    }

    const POINT away;
    TempFolder folder;
    std::wstring copy;
    std::unique_ptr<StartedProgram> dockProgram;
    HWND dock = nullptr;
};

// The options under which an end-to-end test reads back the items the dock kept: written when
// the dock ends, and only then.
inline void SaveItemsOnExit(ZTDockOptions& options)
{
    options.saveOnExit = true;
    options.saveItems = true;
}

// A saved item list of Notepad shortcuts with one picture, one per name (ASCII), so that any
// order of them draws the same row.
template <class Char, size_t N>
std::string NotepadShortcutList(const Char* const (&names)[N])
{
    std::string text = "\xEF\xBB\xBF";
    for (const Char* name : names) {
        text += "[ZTDockItem]\ntype = shortcut\nname = ";
        for (const Char* c = name; *c; ++c)
            text += static_cast<char>(*c);
        text += "\nlink = %SystemRoot%\\notepad.exe\nicon = icons/notepad.png\nshow = normal\n\n";
    }
    return text;
}

} // namespace tolvane::test
