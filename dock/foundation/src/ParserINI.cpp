// INI parser, lookups and section writer.
#include "foundation/ParserINI.h"

#include <cwchar>
#include <cstdlib>
#include <iterator>

#include "foundation/StringUtil.h"
#include "foundation/TextFile.h"

namespace {

// Reads INI text into heap-allocated sections of key and value pairs, looks values up, changes
// them and writes them back. Parse fills the section list in file order; the list functions find a
// section by name and hand the key on to it, and Write prints the pairs in their stored order.
// Searches run from front to back, so among duplicate names the first one answers. Lookups can
// ignore case, while setters match exactly and, apart from SetOrInsertAfter, change only a pair
// that exists. Errors gather in errorText, which also decides what Parse returns.
bool NamesMatch(const CString& name, const wchar_t* wanted, bool exact)
{
    return (exact ? name.Compare(wanted) : name.CompareNoCase(wanted)) == 0;
}

// Keeps every pair on its own line: a line break inside a key or a value becomes a blank.
void WriteOnOneLine(std::wostream& stream, const CString& text)
{
    // Text without a break is written directly, and only the other case pays for a copy. A "\r\n"
    // inside a value becomes two blanks, so the length stays the same.
    if (text.Find(L'\r') < 0 && text.Find(L'\n') < 0) {
        stream.write(text.GetString(), text.GetLength());
        return;
    }
    CString flat = text;
    flat.Replace(L'\r', L' ');
    flat.Replace(L'\n', L' ');
    stream.write(flat.GetString(), flat.GetLength());
}

} // namespace

// --- Section -------------------------------------------------------------------------

ZParserINI::Section::Section(const CString& name) : name(name) {}

ZParserINI::Section::~Section()
{
    ClearPairs();
}

// Silently drops a pair whose key or value is empty; AddVerbatim keeps it. Parse uses AddVerbatim,
// so "key=" survives a non-strict read.
void ZParserINI::Section::Add(const CString& key, const CString& value)
{
    if (key.IsEmpty() || value.IsEmpty())
        return;
    AddVerbatim(key, value);
}

void ZParserINI::Section::AddVerbatim(const CString& key, const CString& value)
{
    pairs.push_back(new KeyValue{key, value});
}

// The returned pair still belongs to the section and dies with ClearPairs.
ZParserINI::KeyValue* ZParserINI::Section::Find(const wchar_t* key, bool exact) const
{
    for (KeyValue* pair : pairs) {
        if (NamesMatch(pair->key, key, exact))
            return pair;
    }
    return nullptr;
}

CString ZParserINI::Section::GetString(const wchar_t* key, bool exact) const
{
    const KeyValue* pair = Find(key, exact);
    return pair != nullptr ? pair->value : CString();
}

// A missing key and a text that does not start with a number both give 0; "12px" gives 12.
int ZParserINI::Section::GetInt(const wchar_t* key, bool exact) const
{
    const KeyValue* pair = Find(key, exact);
    return pair != nullptr ? _wtoi(pair->value) : 0;
}

void ZParserINI::Section::SetInt(const wchar_t* key, int value)
{
    CString text;
    text.Format(L"%d", value);
    SetString(key, text);
}

void ZParserINI::Section::SetString(const wchar_t* key, const CString& value)
{
    if (KeyValue* pair = Find(key, true))
        pair->value = value;
}

// An existing key keeps its place and previousKey is ignored. A new pair goes first when
// previousKey is null and last when previousKey is not found. With the pairs a and c, inserting b
// after a gives a, b, c.
void ZParserINI::Section::SetOrInsertAfter(const wchar_t* key, const CString& value, const wchar_t* previousKey)
{
    if (KeyValue* pair = Find(key, true)) {
        pair->value = value;
        return;
    }
    auto at = pairs.begin();
    if (previousKey != nullptr) {
        at = pairs.end();
        for (auto it = pairs.begin(); it != pairs.end(); ++it) {
            if ((*it)->key.Compare(previousKey) == 0) {
                at = std::next(it);
                break;
            }
        }
    }
    pairs.insert(at, new KeyValue{key, value});
}

// The pair named by key is itself left out, so a missing key or the last one gives an empty text.
// Unlike Write, this does not flatten line breaks inside values.
CString ZParserINI::Section::GetPairsAfter(const wchar_t* key) const
{
    CString result;
    bool found = false;
    for (const KeyValue* pair : pairs) {
        if (found)
            result += pair->key + L" = " + pair->value + L"\n";
        else if (pair->key.Compare(key) == 0)
            found = true;
    }
    return result;
}

// A section with an empty name gets no header line. With blankLines the result is "[A]", a blank
// line, the pairs, and another blank line that sets it apart from the next section.
void ZParserINI::Section::Write(std::wostream& stream, bool blankLines) const
{
    if (!name.IsEmpty()) {
        stream << L'[';
        stream.write(name.GetString(), name.GetLength());
        stream << L"]\n";
    }
    if (blankLines)
        stream << L'\n';
    for (const KeyValue* pair : pairs) {
        WriteOnOneLine(stream, pair->key);
        stream << L" = ";
        WriteOnOneLine(stream, pair->value);
        stream << L'\n';
    }
    if (blankLines)
        stream << L'\n';
}

void ZParserINI::Section::ClearPairs()
{
    for (KeyValue* pair : pairs)
        delete pair;
    pairs.clear();
}

// --- Parser --------------------------------------------------------------------------

ZParserINI::ZParserINI(bool ownsSections) : ownsSections(ownsSections) {}

ZParserINI::~ZParserINI()
{
    Clear();
}

// With reset false, new sections are added behind the old ones and old errors stay, so an earlier
// error makes this call return false too. The first bad line ends the reading, but what was read
// before it is kept.
bool ZParserINI::Parse(const wchar_t* path, bool reset, bool strict, UINT ansiCodePage)
{
    if (reset) {
        ClearError();
        Clear();
    }
    CTextFile file(path, L"rb", ansiCodePage);
    fileHeld = file.IsHeld();
    Section* current = nullptr;
    int lineNumber = 0;
    CString line;
    bool ended = false;
    while (!ended) {
        // The line is handled even when ReadLine returns false, so text delivered together with
        // the end of the file still counts.
        ended = !file.ReadLine(line);
        TrimWhitespace(line);
        ++lineNumber;
        if (line.IsEmpty() || line[0] == L';')
            continue;
        if (line[0] == L'[') {
            // A lone "[" fails here because it is its own last character; "[]" passes and gives an
            // empty name.
            if (line[line.GetLength() - 1] != L']') {
                CString message;
                message.Format(L"Parse error at line: %d - file: %ls", lineNumber, path);
                AppendError(message);
                break;
            }
            current = new Section(line.Mid(1, line.GetLength() - 2));
            sections.push_back(current);
            continue;
        }
        if (current == nullptr) {
            AppendError(CString(path) + L": No section has been defined.");
            break;
        }
        int equals = line.Find(L'=');
        // The line is already trimmed, so in strict mode "key = " ends in its equals sign and is
        // refused. An empty key, as in "=x", is accepted.
        if (equals < 0 || (strict && equals == line.GetLength() - 1)) {
            CString message;
            message.Format(L"%ls: line #%d does not contain <name>=<value>", path, lineNumber);
            AppendError(message);
            break;
        }
        // The split is at the first equals sign: "a = b=c" gives the key "a" and the value "b=c".
        CString key = line.Left(equals);
        CString value = line.Mid(equals + 1);
        TrimWhitespace(key);
        TrimWhitespace(value);
        current->AddVerbatim(key, value);
    }
    file.Close();
    return errorText.IsEmpty();
}

// Copies pointers, not sections. If the parser owns the sections, the pointers dangle after Clear,
// a Parse with reset, or the parser's destruction.
ZParserINI::SectionList& ZParserINI::GetSections(SectionList& out) const
{
    out.assign(sections.begin(), sections.end());
    return out;
}

void ZParserINI::AppendError(const CString& message)
{
    if (!errorText.IsEmpty())
        errorText += L"\n";
    errorText += message;
}

// Without ownership the list is only emptied: the sections live on, and whoever holds their
// pointers must free them, for instance with DeleteSections.
void ZParserINI::Clear()
{
    if (ownsSections)
        DeleteSections(sections);
    sections.clear();
}

void ZParserINI::DeleteSections(SectionList& list)
{
    for (Section* section : list)
        delete section;
    list.clear();
}

ZParserINI::Section* ZParserINI::FindSection(const SectionList& list, const wchar_t* name, bool exact)
{
    for (Section* section : list) {
        if (NamesMatch(section->GetName(), name, exact))
            return section;
    }
    return nullptr;
}

CString ZParserINI::GetString(const SectionList& list, const wchar_t* section, const wchar_t* key, bool exact)
{
    const Section* found = FindSection(list, section, exact);
    return found != nullptr ? found->GetString(key, exact) : CString();
}

int ZParserINI::GetInt(const SectionList& list, const wchar_t* section, const wchar_t* key, bool exact)
{
    const Section* found = FindSection(list, section, exact);
    return found != nullptr ? found->GetInt(key, exact) : 0;
}

void ZParserINI::SetInt(SectionList& list, const wchar_t* section, const wchar_t* key, int value)
{
    if (Section* found = FindSection(list, section, true))
        found->SetInt(key, value);
}

void ZParserINI::SetString(SectionList& list, const wchar_t* section, const wchar_t* key, const CString& value)
{
    if (Section* found = FindSection(list, section, true))
        found->SetString(key, value);
}

void ZParserINI::WriteSections(std::wostream& stream, const SectionList& list)
{
    for (const Section* section : list)
        section->Write(stream, true);
}
