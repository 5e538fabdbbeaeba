// The INI parser, lookup and writer behind every configuration file of the dock. A file is
// read into an ordered list of sections, each an ordered list of key/value pairs; sections
// of the same name are never merged. Whoever holds a section list owns its sections.
#pragma once

#include <windows.h>

#include <list>
#include <ostream>

#include "kit/String.h"

class ZParserINI {
public:
    struct KeyValue {
        CString key;
        CString value;
    };

    class Section {
    public:
        explicit Section(const CString& name);
        virtual ~Section();

        Section(const Section&) = delete;
        Section& operator=(const Section&) = delete;

        const CString& GetName() const { return name; }
        const std::list<KeyValue*>& GetPairs() const { return pairs; }

        // Appends a pair; nothing when the key or the value is empty.
        void Add(const CString& key, const CString& value);
        // Appends a pair as it stands, empty key or value included (the parser's way).
        void AddVerbatim(const CString& key, const CString& value);
        CString GetString(const wchar_t* key, bool exact) const;
        int GetInt(const wchar_t* key, bool exact) const;
        // Change the first pair whose key matches exactly; nothing is added.
        void SetInt(const wchar_t* key, int value);
        void SetString(const wchar_t* key, const CString& value);
        // Whether a pair's key matches.
        bool Has(const wchar_t* key, bool exact) const { return Find(key, exact) != nullptr; }
        // Sets the first pair whose key matches exactly; without one, a new pair goes right
        // after the pair of previousKey (first in the section when previousKey is null, last
        // when the section lacks it).
        void SetOrInsertAfter(const wchar_t* key, const CString& value, const wchar_t* previousKey);
        // Every pair after the first one whose key matches exactly, as "key = value\n" lines.
        CString GetPairsAfter(const wchar_t* key) const;
        // Writes the header (unless the name is empty) and the pairs, each line ending in a
        // single line feed. A CR or LF inside a key or value is written as a blank, so that
        // every pair stays on its own line.
        void Write(std::wostream& stream, bool blankLines) const;
        void ClearPairs();

    private:
        KeyValue* Find(const wchar_t* key, bool exact) const;

        CString name;
        std::list<KeyValue*> pairs;
    };

    using SectionList = std::list<Section*>;

    explicit ZParserINI(bool ownsSections);
    virtual ~ZParserINI();

    ZParserINI(const ZParserINI&) = delete;
    ZParserINI& operator=(const ZParserINI&) = delete;

    // Reads a file into the section list; true when the error text is empty afterwards. The
    // first error stops the parse; sections read before it stay. A missing file reads as
    // empty. Lines of a file without a byte-order mark are decoded with ansiCodePage.
    bool Parse(const wchar_t* path, bool reset, bool strict, UINT ansiCodePage = CP_OEMCP);
    // Whether the last Parse found its file there but could not open it (another program
    // held it): it read as empty, but the file is not empty.
    bool WasFileHeld() const { return fileHeld; }

    // Replaces the caller's list by the parser's section pointers, in order.
    SectionList& GetSections(SectionList& out) const;
    int GetSectionCount() const { return static_cast<int>(sections.size()); }
    const CString& GetErrorText() const { return errorText; }
    // Appends a line feed when the error text is not empty, then the message.
    void AppendError(const CString& message);
    void ClearError() { errorText.Empty(); }
    // Deletes the sections when owned; empties the list.
    void Clear();

    static void DeleteSections(SectionList& list);
    // The first section whose name matches decides; empty when it lacks the key.
    static CString GetString(const SectionList& list, const wchar_t* section, const wchar_t* key, bool exact);
    static int GetInt(const SectionList& list, const wchar_t* section, const wchar_t* key, bool exact);
    // Change a pair of the first section whose name matches exactly; nothing is added.
    static void SetInt(SectionList& list, const wchar_t* section, const wchar_t* key, int value);
    static void SetString(SectionList& list, const wchar_t* section, const wchar_t* key, const CString& value);
    static void WriteSections(std::wostream& stream, const SectionList& list);
    // The first section whose name matches; null when none does.
    static Section* FindSection(const SectionList& list, const wchar_t* name, bool exact);

private:

    SectionList sections;
    bool ownsSections;
    CString errorText;
    bool fileHeld = false;
};
