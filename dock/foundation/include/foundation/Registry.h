// Registry value access with values written in the text syntax of registry export files:
// a type word ("dword", "hex", "hex(2)", "hex(7)", or none for a plain string) and the value
// text. Failures return false and leave their message in errorText (the last one only).
#pragma once

#include <windows.h>

#include <memory>

#include <kit/String.h>

class CZTRegistry {
public:
    // One registry value: root key by name, key path, value name and the value as text.
    class Entry {
    public:
        Entry(const CString& rootKey, const CString& subKey);
        Entry(const CString& rootKey, const CString& subKey, const CString& valueName,
              const CString& valueType, const CString& valueData);
        virtual ~Entry() = default;

        CString rootKey;
        CString subKey;
        CString valueName; // empty: the key's default value
        CString valueData;
        CString valueType;
    };

    virtual ~CZTRegistry() = default;

    static CZTRegistry* GetInstance();

    // The predefined key of that exact name; null for any other name.
    static HKEY GetRootKey(const wchar_t* name);
    // REG_SZ for an empty word, REG_NONE for an unknown one; letter case does not matter.
    static DWORD GetValueType(const wchar_t* typeWord);

    // The value text as registry data. Null (with a "Wrong value: " message) for a refused
    // text, null without a message for an unknown type word; an empty binary value is a
    // non-null buffer of size 0.
    std::unique_ptr<BYTE[]> ParseValueData(const wchar_t* typeWord, const wchar_t* text,
                                           DWORD& size);

    bool SetValue(const Entry& entry);
    // Opens the key by creating it, so a missing key exists afterwards.
    bool DeleteValue(const Entry& entry);
    // Reads the key's unnamed value. size: in the buffer's size, out the data size. Text
    // data is always terminated, so the buffer keeps room for one null unit.
    bool ReadDefaultValue(const Entry& entry, void* buffer, DWORD& size);

    CString errorText;

private:
    bool OpenOrCreate(const Entry& entry, HKEY& key);
    CString ExportForm(const Entry& entry) const;
};
