// The dock item base: pictures and icon paths, texts and link, the saved keys, copies, the
// screen rectangle and drawing.
#include <gtest/gtest.h>

#include <sstream>

#include "DockFixture.h"
#include "engine/ZTDockItem.h"
#include "engine/ZTDockItemFactory.h"
#include "engine/ZTItemOperation.h"

using tolvane::RowRect;
using tolvane::test::DockFixture;
using tolvane::test::Near;
using tolvane::test::PixelAt;
using tolvane::test::SaveSolidPng;
using tolvane::test::SolidBitmap;

namespace {

// Puts dock items through their setters and then reads back their fields, saved text or drawn
// pixels. The fixture writes small one-coloured pictures into the program folder, so a single
// sampled pixel tells which picture an item ended up with: green for the default icon, blue for an
// ordinary one. Several tests keep using the same item from step to step, and there the order of
// the steps decides the result. The factory test at the end stands apart from the fixture and
// checks which names and type numbers yield an item.
constexpr Gdiplus::ARGB defaultIconColour = 0xFF00FF00;

class Items : public DockFixture {
protected:
    Items()
    {
        folder.MakeFolder(L"icons");
        SaveSolidPng(folder / L"icons/default.png", 16, 16, Gdiplus::Color(defaultIconColour));
        SaveSolidPng(folder / L"icons/blue.png", 16, 16, Gdiplus::Color(0xFF0000FF));
        folder.WriteText(L"icons/broken.png", "not a picture");
        folder.WriteText(L"target.txt", "text");
    }
    CString InFolder(const wchar_t* name) const { return CString((folder / name).c_str()); }

    ZTDockItem item{dock.get()};
};

} // namespace

TEST_F(Items, IconPathsAreStoredRelativeToTheProgramFolder)
{
    CString upperApp = options.appFolder;
    upperApp.MakeUpper();
    CString backslashed = InFolder(L"icons/a.png");
    backslashed.Replace(L'/', L'\\');
    struct Case {
        CString path;
        CString stored;
        bool changed;
    };
    // The cases run on one item, each starting from the path the case before it stored. The second
    // returns false only because icons/a.png is already in place; moved to the front, it would be
    // a change.
    const Case cases[] = {
        {backslashed, L"icons/a.png", true},                // inside, '\' turned into '/'
        {upperApp + L"icons/A.PNG", L"icons/a.png", false}, // same path in other capitals
        {L"D:\\other\\c.png", L"D:/other/c.png", true},     // outside: kept whole
        {L"default", L"default", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(item.SetIconPath(c.path), c.changed) << static_cast<const wchar_t*>(c.path);
        EXPECT_EQ(item.iconPath, c.stored);
    }
}

TEST_F(Items, IconsFallBackToTheShellIconThenTheDefault)
{
    // Builds a fresh item for each question and returns the centre pixel of its picture, or 0 when
    // it has none. The link is set before the icon, because the shell fallback needs a target to
    // ask about.
    auto colourAfter = [&](const wchar_t* icon, const CString& link) {
        ZTDockItem probe(dock.get());
        probe.SetLink(link);
        probe.SetIcon(icon);
        if (!probe.image)
            return Gdiplus::ARGB{0};
        EXPECT_EQ(probe.image->GetWidth(), 128u);
        return PixelAt(*probe.image, 64, 64);
    };
    EXPECT_EQ(colourAfter(L"default", L""), defaultIconColour);
    EXPECT_EQ(colourAfter(InFolder(L"icons/blue.png"), L""), 0xFF0000FFu);
    // An unloadable picture: the shell icon of the target.
    const Gdiplus::ARGB shell = colourAfter(InFolder(L"icons/broken.png"), InFolder(L"target.txt"));
    // Not 0 rules out an item left without a picture, and not green rules out the default icon,
    // which leaves the shell's answer.
    EXPECT_NE(shell, Gdiplus::ARGB{0});
    EXPECT_NE(shell, defaultIconColour);
    // (The shell answers some icon for any path here, so its own failure is not reached.)

    // The stored relative path still resolves after the program folder is put in front.
    item.SetIcon(InFolder(L"icons/blue.png"));
    EXPECT_EQ(item.iconPath, L"icons/blue.png");
    ASSERT_NE(item.image, nullptr);
    EXPECT_EQ(item.scaledWidth, options.smallSize);
    ASSERT_NE(item.scaledImage, nullptr);
    EXPECT_EQ(static_cast<int>(item.scaledImage->GetWidth()), options.smallSize);
}

TEST_F(Items, NamesChangeOnAnyDifferenceIncludingLetterCase)
{
    EXPECT_TRUE(item.SetName(L"abc"));
    EXPECT_FALSE(item.SetName(L"abc"));
    EXPECT_TRUE(item.SetName(L"ABC"));
    EXPECT_EQ(item.name, L"ABC");
    EXPECT_TRUE(item.SetName(L"abd"));
}

TEST_F(Items, LinksExpandAndKeepTheirFirstSpelling)
{
    SetEnvironmentVariableW(L"ENGINE_TEST_DIR", folder.Path().c_str());
    item.SetLink(L"%ENGINE_TEST_DIR%/target.txt");
    EXPECT_EQ(item.link, L"%ENGINE_TEST_DIR%/target.txt");
    EXPECT_EQ(item.linkExpanded, InFolder(L"target.txt"));

    // The plain spelling of the same existing file keeps the expanded link; another file does not.
    item.SetLink(InFolder(L"target.txt"));
    EXPECT_EQ(item.link, InFolder(L"target.txt"));
    EXPECT_EQ(item.linkExpanded, InFolder(L"target.txt"));
    item.SetLink(L"%ENGINE_TEST_DIR%/icons");
    EXPECT_EQ(item.linkExpanded, InFolder(L"icons"));
    // linkKey is the upper-cased form of the expanded link, not of the spelling passed in, so two
    // spellings of one target share a key.
    EXPECT_EQ(item.linkKey, tolvane::UpperPathKey(InFolder(L"icons")));

    // Keys upper-case letters beyond ASCII too.
    item.SetLink(L"C:/dir/\u00e9t\u00e9.exe");
    EXPECT_EQ(item.linkKey, L"C:/DIR/\u00c9T\u00c9.EXE");

    // Long expansions are not cut.
    const CString deep = CString(L"%ENGINE_TEST_DIR%/") + CString(L'x', 450) + L".exe";
    // The file name alone is 454 units, well beyond MAX_PATH (260), so expanding into a buffer of
    // that size would show here as a shorter result.
    item.SetLink(deep);
    EXPECT_EQ(item.linkExpanded.GetLength(), static_cast<int>(folder.Path().size()) + 1 + 450 + 4);
    // The variable belongs to the whole process; a null value deletes it, so that later tests do
    // not see it.
    SetEnvironmentVariableW(L"ENGINE_TEST_DIR", nullptr);
}

TEST_F(Items, SavesItsKeysAndReadsThemBack)
{
    item.SetName(L"Notes \u20ac");
    item.iconPath = L"icons/notes.png";
    item.SetLink(L"C:/x/notes.exe");
    item.SetSameInstance(true);
    std::wostringstream saved;
    item.SaveToStream(saved);
    // The keys come out in a fixed order. Empty arguments and workFolder are left out, while show
    // is written even when it was never set.
    EXPECT_EQ(saved.str(), L"[ZTDockItem]\ntype = shortcut\nname = Notes \u20ac\nicon = icons/notes.png\n"
                           L"link = C:/x/notes.exe\nshow = normal\nsameInstance = 1\n");

    ZParserINI::Section section(L"ZTDockItem");
    section.AddVerbatim(L"name", L"Mail");
    section.AddVerbatim(L"Link", L"C:/wrong.exe"); // keys are case-sensitive
    section.AddVerbatim(L"link", L"C:/mail/mail.exe");
    section.AddVerbatim(L"arguments", L"-new");
    section.AddVerbatim(L"workFolder", L"C:/mail");
    section.AddVerbatim(L"show", L"maximized");
    section.AddVerbatim(L"sameInstance", L"0");
    ZTDockItem loaded(dock.get());
    ASSERT_TRUE(loaded.LoadFromSection(&section));
    EXPECT_EQ(loaded.name, L"Mail");
    EXPECT_EQ(loaded.link, L"C:/mail/mail.exe");
    EXPECT_EQ(loaded.arguments, L"-new");
    EXPECT_EQ(loaded.workFolder, L"C:/mail");
    EXPECT_EQ(loaded.showCommand, 3);
    EXPECT_FALSE(loaded.sameInstance);
    EXPECT_FALSE(loaded.LoadFromSection(nullptr));

    std::wostringstream again;
    loaded.SaveToStream(again);
    EXPECT_EQ(again.str(), L"[ZTDockItem]\ntype = shortcut\nname = Mail\nlink = C:/mail/mail.exe\n"
                           L"arguments = -new\nworkFolder = C:/mail\nshow = maximized\n");
}

TEST_F(Items, ShowWords)
{
    // The numbers are the Win32 SW_ values. Words are matched exactly, and what is not recognised,
    // such as Maximized with a capital or an empty string, falls back to 1, normal.
    const std::pair<const wchar_t*, int> words[] = {
        {L"maximized", 3}, {L"minimized", 2}, {L"normal", 1}, {L"Maximized", 1}, {L"", 1}};
    for (auto [word, command] : words) {
        EXPECT_EQ(item.SetShowCommand(word), command) << word;
        EXPECT_EQ(item.GetShowCommandText(), command == 3 ? L"maximized" : command == 2 ? L"minimized" : L"normal");
    }
}

TEST_F(Items, ACopyKeepsTheIdAndCopiesPictures)
{
    item.SetImage(SolidBitmap(8, 8, Gdiplus::Color(0xFF112233)));
    item.SetPosition(4, 5, true);
    item.SetName(L"copied");
    item.AddOperation(new tolvane::ZTItemOpBounce(&item, 1), tolvane::ZTItemOpBounce::kind, true);

    std::unique_ptr<ZTDockItem> copy(item.Clone());
    EXPECT_EQ(copy->id, item.id);
    EXPECT_EQ(copy->name, L"copied");
    EXPECT_EQ(copy->target, item.target);
    ASSERT_NE(copy->image, nullptr);
    EXPECT_NE(copy->image, item.image);
    EXPECT_EQ(PixelAt(*copy->image, 3, 3), 0xFF112233u);
    ASSERT_NE(copy->scaledImage, nullptr);
    EXPECT_NE(copy->scaledImage, item.scaledImage);
    // The scaled picture is copied but its recorded size is not: the copy says 0 x 0 beside a
    // scaledImage that exists.
    EXPECT_EQ(copy->scaledWidth, 0);
    EXPECT_EQ(copy->scaledHeight, 0);
    EXPECT_FALSE(copy->HasOperations());
    EXPECT_EQ(copy->shellMenu, nullptr);

    // Copying over an existing picture replaces it; a self-copy changes nothing.
    Gdiplus::Bitmap* kept = copy->image;
    // With source and destination the same bitmap, deleting the old picture before cloning would
    // destroy the source, so the pointer has to stay unchanged. A null source empties the slot.
    ZTDockItem::CopyBitmap(&copy->image, copy->image);
    EXPECT_EQ(copy->image, kept);
    ZTDockItem::CopyBitmap(&copy->image, nullptr);
    EXPECT_EQ(copy->image, nullptr);
}

TEST_F(Items, ScreenRectanglePerEdge)
{
    // No items: the dock is 86 thick (64 + 64 / 3 + 1) and 0 long, shown at the edge.
    struct Case {
        int position;
        RowRect expected;
    };
    // The item stands at (10, 20) and is 40 x 30. Bottom: 512 + 10 = 522 and 768 - 86 + 20 = 702.
    // Top: y = 86 - 20 - 30 = 36. On the side edges width and height change places: left gives x =
    // 86 - 20 - 30 = 36 and y = 384 + 10 = 394, right gives x = 1024 - 86 + 20 = 958.
    const Case cases[] = {
        {4, {522, 702, 40, 30}}, // bottom: x from the centre 512, y from 768 - 86
        {1, {522, 36, 40, 30}},  // top: mirrored across the dock
        {7, {36, 394, 30, 40}},  // left: turned and mirrored, y from the centre 384
        {10, {958, 394, 30, 40}}, // right: turned, x from 1024 - 86
    };
    for (const Case& c : cases) {
        AtPosition(c.position);
        dock->edgeOffset = 0;
        ZTDockItem placed(dock.get());
        placed.current = {10, 20, 40, 30};
        RowRect screen;
        EXPECT_EQ(placed.GetScreenRect(screen), c.expected) << c.position;
    }
}

TEST_F(Items, DrawsPressedDarkerAndKeepsTheIndicatorInPlace)
{
    Gdiplus::Bitmap canvas(64, 96, PixelFormat32bppARGB);
    Gdiplus::Graphics graphics(&canvas);
    item.SetImage(SolidBitmap(16, 16, Gdiplus::Color(0xFFC86432)));

    graphics.Clear(Gdiplus::Color(0));
    item.Draw(&graphics, nullptr, 10, 10, 32, 32);
    EXPECT_TRUE(Near(PixelAt(canvas, 26, 26), 0xFFC86432));
    item.SetPressed(true);
    item.Draw(&graphics, nullptr, 10, 10, 32, 32);
    // Each colour channel is halved, C8 to 64, 64 to 32 and 32 to 19, while alpha stays FF.
    EXPECT_TRUE(Near(PixelAt(canvas, 26, 26), 0xFF643219));
    item.SetPressed(false);

    // A red 8 x 4 indicator under the item, whatever the bounce lifts the item by.
    dock->theme->indicatorBitmaps[0].reset(SolidBitmap(8, 4, Gdiplus::Color(0xFFFF0000)));
    item.SetRunning(true);
    item.indicatorVisible = true;
    for (int bounce : {0, 7}) {
        graphics.Clear(Gdiplus::Color(0));
        item.bounceOffset = bounce;
        // The caller passes the already lifted top, 10 - bounce, so Draw has to add bounceOffset
        // back for the indicator. At bounce 7 the item spans rows 3 to 34, yet the indicator still
        // covers row 43 and, being 4 high, has ended by row 47.
        item.Draw(&graphics, nullptr, 10, 10 - bounce, 32, 32);
        EXPECT_EQ(PixelAt(canvas, 26, 43), 0xFFFF0000u) << bounce;
        EXPECT_EQ(PixelAt(canvas, 26, 47), 0u) << bounce;
    }
    item.indicatorVisible = false;
    graphics.Clear(Gdiplus::Color(0));
    item.Draw(&graphics, nullptr, 10, 10, 32, 32);
    EXPECT_EQ(PixelAt(canvas, 26, 43), 0u);
}

TEST(Factory, CreatesByExactNames)
{
    struct Case {
        const wchar_t* name;
        int type; // -1: nothing created
    };
    const Case cases[] = {{L"shortcut", 0},   {L"separator", 1},  {L"window", 2}, {L"folder", 6},
                          {L"docklet_vo", 4}, {L"docklet_od", 5},
                          {L"Shortcut", -1}, {L"application", -1}, {L"", -1}};
    ZTDockItemFactory factory;
    for (const Case& c : cases) {
        std::unique_ptr<ZTDockItem> item(factory.CreateByName(nullptr, c.name));
        EXPECT_EQ(item ? item->type : -1, c.type) << c.name;
    }
    // 3 is a gap inside the range of types, while -1 and 7 lie just outside it; each yields null
    // rather than some default item.
    for (int type : {-1, 3, 7}) {
        std::unique_ptr<ZTDockItem> item(factory.CreateByType(nullptr, type));
        EXPECT_EQ(item, nullptr) << type;
    }
    EXPECT_STREQ(ZTDockItemFactory::TypeName(6), L"folder");
}
