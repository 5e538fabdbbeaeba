// Registry values in export-file text syntax: parsing the text into data, and setting,
// deleting and reading values.
#include "foundation/Registry.h"

#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

namespace {

// Turns registry values written as export-file text into bytes and stores them, deletes values,
// and reads a key's default value. SetValue opens or creates the key, maps the type word to a
// registry type, has ParseValueData build the bytes and then writes them. Null data from
// ParseValueData means refusal, whereas an empty binary value is a valid non-null block. Setting
// and deleting report failure by returning false and leaving a message in errorText, which callers
// of the single shared instance have in common; ReadDefaultValue only returns false.
struct RootKeyName {
    const wchar_t* name;
    HKEY key;
};

const RootKeyName rootKeys[] = {
    {L"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
    {L"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
    {L"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
    {L"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
    {L"HKEY_USERS", HKEY_USERS},
    {L"HKEY_PERFORMANCE_DATA", HKEY_PERFORMANCE_DATA},
    {L"HKEY_DYN_DATA", HKEY_DYN_DATA},
};

// Returns -1 for a character that is not a hex digit, so 0 stays a valid result.
int HexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

// Two-digit hex pairs joined by single commas ("01,02,ff"); the empty text is no bytes.
// False for anything else, so a malformed text is never read past its end.
bool ParseHexPairs(const wchar_t* text, std::vector<BYTE>& bytes)
{
    size_t length = wcslen(text);
    if (length == 0)
        return true;
    // n pairs take 3n - 1 characters: "01,02,ff" has 8, and 8 + 1 divides by 3. A trailing comma,
    // as in "01,", fails here. The check also guarantees that text[i + 1] exists in the loop
    // below.
    if ((length + 1) % 3 != 0)
        return false;
    for (size_t i = 0; i < length; i += 3) {
        int high = HexDigit(text[i]);
        int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            return false;
        // The last pair has no separator after it, hence the length test first.
        if (i + 2 < length && text[i + 2] != L',')
            return false;
        bytes.push_back(static_cast<BYTE>(high * 16 + low));
    }
    return true;
}

// A size of 0 still gives a non-null pointer, which callers rely on to tell empty data from
// refused data.
std::unique_ptr<BYTE[]> CopyBytes(const void* source, size_t size)
{
    std::unique_ptr<BYTE[]> data(new BYTE[size]);
    if (size > 0)
        memcpy(data.get(), source, size);
    return data;
}

} // namespace

// Leaves the value name empty, which in the registry means the key's default value.
CZTRegistry::Entry::Entry(const CString& rootKey, const CString& subKey)
    : rootKey(rootKey), subKey(subKey)
{
}

CZTRegistry::Entry::Entry(const CString& rootKey, const CString& subKey,
                          const CString& valueName, const CString& valueType,
                          const CString& valueData)
    : rootKey(rootKey), subKey(subKey), valueName(valueName), valueData(valueData),
      valueType(valueType)
{
}

// Created on the first call and kept until the program ends; callers must not delete it.
CZTRegistry* CZTRegistry::GetInstance()
{
    static CZTRegistry instance;
    return &instance;
}

// Matches the full name with exact case, so "HKLM" or a lower-case name gives null.
HKEY CZTRegistry::GetRootKey(const wchar_t* name)
{
    if (name == nullptr)
        return nullptr;
    for (const RootKeyName& root : rootKeys) {
        if (wcscmp(root.name, name) == 0)
            return root.key;
    }
    return nullptr;
}

// An empty or null word means a plain string, as in export files. Case is ignored, so "DWORD"
// works too. An unlisted word gives REG_NONE, which ParseValueData and SetValue treat as unknown.
DWORD CZTRegistry::GetValueType(const wchar_t* typeWord)
{
    CString word(typeWord != nullptr ? typeWord : L"");
    word.MakeLower();
    if (word.IsEmpty())
        return REG_SZ;
    if (word == L"dword")
        return REG_DWORD;
    if (word == L"hex")
        return REG_BINARY;
    if (word == L"hex(2)")
        return REG_EXPAND_SZ;
    if (word == L"hex(7)")
        return REG_MULTI_SZ;
    return REG_NONE;
}

// On refusal the result is null and size is 0. Malformed data also sets errorText, but an unknown
// type word does not, so SetValue has to word that error itself.
std::unique_ptr<BYTE[]> CZTRegistry::ParseValueData(const wchar_t* typeWord,
                                                    const wchar_t* text, DWORD& size)
{
    size = 0;
    if (text == nullptr)
        text = L"";
    const DWORD type = GetValueType(typeWord);

    // The stored size counts the closing null: "ab" takes 3 units, 6 bytes.
    if (type == REG_SZ) {
        size = static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t));
        return CopyBytes(text, size);
    }
    if (type == REG_DWORD) {
        std::wstring number = L"0x";
        number += text;
        DWORD value = static_cast<DWORD>(wcstoul(number.c_str(), nullptr, 16));
        // Low byte first, as REG_DWORD is stored: "0000000a" becomes 0a 00 00 00.
        BYTE bytes[4] = {BYTE(value), BYTE(value >> 8), BYTE(value >> 16), BYTE(value >> 24)};
        size = 4;
        return CopyBytes(bytes, size);
    }
    if (type == REG_NONE)
        return nullptr;

    const CString wrongValue = CString(L"Wrong value: ") + text;
    std::vector<BYTE> bytes;
    if (!ParseHexPairs(text, bytes)) {
        errorText = wrongValue;
        return nullptr;
    }
    if (type == REG_BINARY) {
        size = static_cast<DWORD>(bytes.size());
        return CopyBytes(bytes.data(), size);
    }

    // hex(2) and hex(7): UTF-16 units, low byte first, ending in null units.
    if (bytes.empty() || bytes.size() % 2 != 0) {
        errorText = wrongValue;
        return nullptr;
    }
    const size_t units = bytes.size() / 2;
    auto unitAt = [&](size_t i) { return bytes[2 * i] | (bytes[2 * i + 1] << 8); };
    // "41,00,00,00" is the unit 0x0041 followed by a null and passes; "41,00" alone is refused.
    if (type == REG_EXPAND_SZ && unitAt(units - 1) != 0) {
        errorText = wrongValue + L"\n\nLast character must be null.";
        return nullptr;
    }
    if (type == REG_MULTI_SZ) {
        // A multi-string ends with one null for its last string and one for the list. An empty
        // list may be a single null unit, so that length has its own test.
        if (units == 1 && unitAt(0) != 0) {
            errorText = wrongValue + L"\n\nCharacter must be null.";
            return nullptr;
        }
        if (units >= 2 && (unitAt(units - 1) != 0 || unitAt(units - 2) != 0)) {
            errorText = wrongValue + L"\n\nLast 2 characters must be null.";
            return nullptr;
        }
    }
    size = static_cast<DWORD>(bytes.size());
    return CopyBytes(bytes.data(), size);
}

// On success the caller must close key; on failure key is null. The starting status makes an
// unknown root name fail the same way as a refused create call.
bool CZTRegistry::OpenOrCreate(const Entry& entry, HKEY& key)
{
    SECURITY_ATTRIBUTES security = {};
    security.nLength = sizeof(security);
    security.lpSecurityDescriptor = nullptr;
    security.bInheritHandle = TRUE;
    DWORD disposition = 0;
    key = nullptr;
    HKEY root = GetRootKey(entry.rootKey);
    LONG status = ERROR_INVALID_HANDLE;
    if (root != nullptr) {
        status = RegCreateKeyExW(root, entry.subKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                 KEY_ALL_ACCESS, &security, &key, &disposition);
    }
    if (status != ERROR_SUCCESS) {
        key = nullptr;
        errorText = CString(L"Error opening or creating: [") + entry.rootKey + L"\\" +
                    entry.subKey + L"]";
        return false;
    }
    return true;
}

// Gives "Count=dword:0000000a" for a typed value and "Count=text" when the type word is empty. It
// is used for error messages.
CString CZTRegistry::ExportForm(const Entry& entry) const
{
    CString text = entry.valueName + L"=" + entry.valueType;
    if (!entry.valueType.IsEmpty())
        text += L":";
    return text + entry.valueData;
}

bool CZTRegistry::SetValue(const Entry& entry)
{
    HKEY key = nullptr;
    if (!OpenOrCreate(entry, key))
        return false;

    const DWORD type = GetValueType(entry.valueType);
    DWORD size = 0;
    std::unique_ptr<BYTE[]> data = ParseValueData(entry.valueType, entry.valueData, size);
    bool written = false;
    if (data == nullptr) {
        // A refused text keeps its "Wrong value" message; an unknown type word has none.
        if (type == REG_NONE)
            errorText = CString(L"Error setting or creating: ") + ExportForm(entry);
    } else if (RegSetValueExW(key, entry.valueName, 0, type, data.get(), size) ==
               ERROR_SUCCESS) {
        written = true;
    } else {
        errorText = CString(L"Error setting or creating: ") + ExportForm(entry);
    }
    // Both the refused and the written case come through here, so the key is closed either way.
    RegCloseKey(key);
    return written;
}

bool CZTRegistry::DeleteValue(const Entry& entry)
{
    HKEY key = nullptr;
    if (!OpenOrCreate(entry, key))
        return false;
    bool deleted = RegDeleteValueW(key, entry.valueName) == ERROR_SUCCESS;
    if (!deleted)
        errorText = CString(L"Error deleting: ") + ExportForm(entry);
    RegCloseKey(key);
    return deleted;
}

// On entry size is the buffer's capacity in bytes; on return it is the number of bytes read, or 0
// on failure. The value's type is not checked.
bool CZTRegistry::ReadDefaultValue(const Entry& entry, void* buffer, DWORD& size)
{
    const DWORD capacity = size;
    size = 0;
    if (buffer == nullptr || capacity < sizeof(wchar_t))
        return false;
    HKEY root = GetRootKey(entry.rootKey);
    HKEY key = nullptr;
    if (root == nullptr ||
        RegOpenKeyExW(root, entry.subKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;

    // Registry strings need not end in a null: keep room for one and always add it.
    DWORD dataSize = (capacity / sizeof(wchar_t) - 1) * sizeof(wchar_t);
    LONG status = RegQueryValueExW(key, nullptr, nullptr, nullptr,
                                   static_cast<BYTE*>(buffer), &dataSize);
    RegCloseKey(key);
    // A value too long for the buffer ends up here, and the buffer is emptied so that no partial
    // text is used.
    if (status != ERROR_SUCCESS) {
        static_cast<wchar_t*>(buffer)[0] = L'\0';
        return false;
    }
    // Rounding up keeps an odd last byte: 5 bytes put the null at index 3. With a 520-byte buffer
    // at most 518 bytes are read, so the index is at most 259, the last unit.
    static_cast<wchar_t*>(buffer)[(dataSize + 1) / sizeof(wchar_t)] = L'\0';
    size = dataSize;
    return true;
}
