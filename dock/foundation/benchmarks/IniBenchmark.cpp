// Parses a generated item list of 500 sections with 8 keys each and writes it back through
// the replace-by-rename writer; prints the milliseconds of both and the file size.
#include <windows.h>

#include <cstdio>

#include "foundation/ParserINI.h"
#include "foundation/ReplaceFileWriter.h"

namespace {

// Converts a difference of two counter readings by way of the ticks per second: 25,000 ticks at
// 10,000,000 per second give 1000.0 * 25,000 / 10,000,000 = 2.5 ms. The double arithmetic keeps
// the fraction that an integer division would drop.
double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

} // namespace

int main()
{
    const wchar_t* path = L"bench-itemlist.conf";
    {
        // This list owns its sections, so they are deleted by hand once written; the parser later
        // builds its own from the file.
        ZParserINI::SectionList sections;
        for (int item = 0; item < 500; ++item) {
            auto* section = new ZParserINI::Section(L"ZTDockItem");
            CString number;
            number.Format(L"%d", item);
            section->Add(L"name", L"Program " + number);
            section->Add(L"link", L"C:\\Program Files\\Vendor " + number + L"\\program.exe");
            // The value carries quotes, blanks and backslashes, so the parse also meets text that
            // is more than a plain word.
            section->Add(L"arguments", L"--open \"C:\\Users\\someone\\Documents\\file " + number + L".txt\"");
            section->Add(L"workdir", L"C:\\Program Files\\Vendor " + number);
            section->Add(L"icon", L"icons\\default.png");
            section->Add(L"showCmd", L"1");
            section->Add(L"type", L"0");
            section->Add(L"sameInstance", L"1");
            sections.push_back(section);
        }
        CReplaceFileWriter writer(path);
        ZParserINI::WriteSections(writer.Stream(), sections);
        writer.Commit();
        ZParserINI::DeleteSections(sections);
    }

    LARGE_INTEGER start, parsed, written;
    QueryPerformanceCounter(&start);
    // The parser owns the sections it reads and must outlive the list filled from it below, which
    // only borrows the pointers; calling DeleteSections on that list would free them twice.
    ZParserINI parser(true);
    bool ok = parser.Parse(path, true, true);
    QueryPerformanceCounter(&parsed);
    ZParserINI::SectionList sections;
    parser.GetSections(sections);
    {
        CReplaceFileWriter writer(path);
        ZParserINI::WriteSections(writer.Stream(), sections);
        // Commit stands first so that it runs even after a failed parse.
        ok = writer.Commit() && ok;
    }
    // Read after the writer's scope closes, so the write time includes the pointer copy, the
    // commit and the writer's destructor.
    QueryPerformanceCounter(&written);

    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    GetFileAttributesExW(path, GetFileExInfoStandard, &attributes);
    std::printf("sections parsed: %d%s\n", parser.GetSectionCount(), ok ? "" : " (errors)");
    std::printf("parse ms: %.2f\n", Milliseconds(start, parsed));
    std::printf("write ms: %.2f\n", Milliseconds(parsed, written));
    std::printf("file bytes: %lu\n", attributes.nFileSizeLow);
    DeleteFileW(path);
    return ok ? 0 : 1;
}
