// Registry values: the value-text parser as a table, and set, delete and read under a test
// key of HKEY_CURRENT_USER.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/Registry.h"

namespace {

// Tests CZTRegistry on two levels: the name lookups and the parser work on texts alone, while the
// fixture tests store real values. Stored values are read back through ReadRaw, which calls
// Windows directly, so the class is not checked against itself. Failures are judged by the result
// and by the exact errorText left behind. The fixture deletes the test key before and after each
// of its tests, so they can run in any order.
const wchar_t testKey[] = L"Software\\FoundationRegistryTest";

// One row of the parser table. The bytes are compared only for an accepted text, the message only
// for a refused one.
struct ParseCase {
    const wchar_t* type;
    const wchar_t* text;
    bool accepted;
    std::vector<BYTE> bytes;
    const wchar_t* message; // expected error text for a refused text, else null
};

// A value as stored, or nothing when it cannot be read. Only the call's result says whether
// the value is there: a failed call may leave anything in its type and size out-parameters.
struct RawValue {
    DWORD type;
    std::vector<BYTE> bytes;
};

// Reads a value without expanding variables in it. A value of more than 256 bytes does not fit the
// buffer and counts as unreadable.
std::optional<RawValue> ReadRaw(const wchar_t* valueName)
{
    BYTE buffer[256] = {};
    DWORD size = sizeof(buffer);
    DWORD type = REG_NONE;
    if (RegGetValueW(HKEY_CURRENT_USER, testKey, valueName, RRF_RT_ANY | RRF_NOEXPAND, &type,
                     buffer, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return RawValue{type, std::vector<BYTE>(buffer, buffer + size)};
}

class RegistryTest : public testing::Test {
protected:
    // Deleting first as well clears what an interrupted run may have left.
    void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, testKey); }
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, testKey); }

    CZTRegistry registry;
};

} // namespace

TEST(RegistryNames, RootKeysAndTypeWords)
{
    EXPECT_EQ(CZTRegistry::GetRootKey(L"HKEY_CLASSES_ROOT"), HKEY_CLASSES_ROOT);
    EXPECT_EQ(CZTRegistry::GetRootKey(L"HKEY_CURRENT_USER"), HKEY_CURRENT_USER);
    EXPECT_EQ(CZTRegistry::GetRootKey(L"HKEY_DYN_DATA"), HKEY_DYN_DATA);
    // Root names must match exactly, case included, and short forms are unknown. The type words
    // below are accepted in any case.
    EXPECT_EQ(CZTRegistry::GetRootKey(L"hkey_current_user"), nullptr);
    EXPECT_EQ(CZTRegistry::GetRootKey(L"HKCU"), nullptr);

    EXPECT_EQ(CZTRegistry::GetValueType(L""), DWORD(REG_SZ));
    EXPECT_EQ(CZTRegistry::GetValueType(L"DWord"), DWORD(REG_DWORD));
    EXPECT_EQ(CZTRegistry::GetValueType(L"HEX"), DWORD(REG_BINARY));
    EXPECT_EQ(CZTRegistry::GetValueType(L"hex(2)"), DWORD(REG_EXPAND_SZ));
    EXPECT_EQ(CZTRegistry::GetValueType(L"Hex(7)"), DWORD(REG_MULTI_SZ));
    // An unknown word maps to REG_NONE, the case in which the parser returns no data.
    EXPECT_EQ(CZTRegistry::GetValueType(L"qword"), DWORD(REG_NONE));
}

TEST(RegistryParse, ValueTexts)
{
    // Text becomes UTF-16 with its null, so "ab" takes 6 bytes. A dword is read as hexadecimal and
    // stored low byte first: "10000" is 0x10000, or 00 00 01 00. Binary text needs exactly two
    // digits per byte and single commas between them. The hex(2) and hex(7) forms hold two-byte
    // characters, so an odd byte count or an empty text is refused. The former must end in one
    // null character; the latter in two, unless its only character is a null.
    const std::vector<ParseCase> cases = {
        {L"", L"ab", true, {'a', 0, 'b', 0, 0, 0}, nullptr},
        {L"dword", L"10000", true, {0x00, 0x00, 0x01, 0x00}, nullptr},
        {L"dword", L"1f", true, {0x1F, 0, 0, 0}, nullptr},
        {L"dword", L"12zz", true, {0x12, 0, 0, 0}, nullptr}, // stops at the first non-hex
        {L"hex", L"01,02,ff", true, {0x01, 0x02, 0xFF}, nullptr},
        {L"hex", L"", true, {}, nullptr}, // an empty binary value, as in export files
        {L"hex", L"1,2", false, {}, L"Wrong value: 1,2"},
        {L"hex", L"0102", false, {}, L"Wrong value: 0102"},
        {L"hex", L"01,,02", false, {}, L"Wrong value: 01,,02"},
        {L"hex", L"01,02,", false, {}, L"Wrong value: 01,02,"},
        {L"hex", L"0g", false, {}, L"Wrong value: 0g"},
        {L"hex(2)", L"41,00,00,00", true, {0x41, 0, 0, 0}, nullptr},
        {L"hex(2)", L"41,00,00", false, {}, L"Wrong value: 41,00,00"},
        {L"hex(2)", L"41,00", false, {}, L"Wrong value: 41,00\n\nLast character must be null."},
        {L"hex(2)", L"", false, {}, L"Wrong value: "},
        {L"hex(7)", L"", false, {}, L"Wrong value: "},
        {L"hex(7)", L"00,00", true, {0, 0}, nullptr},
        {L"hex(7)", L"41,00", false, {}, L"Wrong value: 41,00\n\nCharacter must be null."},
        {L"hex(7)", L"41,00,00,00", false, {},
         L"Wrong value: 41,00,00,00\n\nLast 2 characters must be null."},
        {L"hex(7)", L"41,00,00,00,00,00", true, {0x41, 0, 0, 0, 0, 0}, nullptr},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << CString(c.type).GetString() << " text "
                                        << CString(c.text).GetString());
        // A new object for each row, so a message from an earlier row cannot be mistaken for this
        // one's.
        CZTRegistry registry;
        // Starts at an unlikely value, so the comparison below shows that the parser set the size,
        // also for the empty binary value, where it is 0.
        DWORD size = 12345;
        std::unique_ptr<BYTE[]> data = registry.ParseValueData(c.type, c.text, size);
        // Acceptance is told by the pointer, not by the size: an empty binary value gives a
        // non-null pointer with size 0.
        EXPECT_EQ(data != nullptr, c.accepted);
        if (c.accepted) {
            ASSERT_EQ(size, c.bytes.size());
            EXPECT_EQ(std::vector<BYTE>(data.get(), data.get() + size), c.bytes);
            EXPECT_TRUE(registry.errorText.IsEmpty());
        } else {
            EXPECT_EQ(std::wstring(registry.errorText), std::wstring(c.message));
        }
    }

    // An unknown type word gives no data and no message.
    CZTRegistry registry;
    DWORD size = 0;
    EXPECT_EQ(registry.ParseValueData(L"qword", L"01", size), nullptr);
    EXPECT_TRUE(registry.errorText.IsEmpty());
}

TEST_F(RegistryTest, StringRoundTrip)
{
    const wchar_t path[] = L"\"C:\\Program Files\\Dock\\Tolvane.exe\"";
    CZTRegistry::Entry entry(L"HKEY_CURRENT_USER", testKey, L"Tolvane", L"", path);
    ASSERT_TRUE(registry.SetValue(entry));
    std::optional<RawValue> value = ReadRaw(L"Tolvane");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->type, DWORD(REG_SZ));
    const BYTE* text = reinterpret_cast<const BYTE*>(path);
    // The size of the array includes the terminating null, so the null is expected among the
    // stored bytes.
    EXPECT_EQ(value->bytes, std::vector<BYTE>(text, text + sizeof(path)));

    ASSERT_TRUE(registry.SetValue(
        CZTRegistry::Entry(L"HKEY_CURRENT_USER", testKey, L"Count", L"dword", L"1f")));
    value = ReadRaw(L"Count");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->bytes, (std::vector<BYTE>{0x1F, 0, 0, 0}));
    EXPECT_EQ(value->type, DWORD(REG_DWORD));

    ASSERT_TRUE(registry.DeleteValue(entry));
    EXPECT_FALSE(ReadRaw(L"Tolvane"));
}

TEST_F(RegistryTest, FailuresLeaveTheirMessage)
{
    // A null root.
    EXPECT_FALSE(registry.SetValue(CZTRegistry::Entry(L"HKCU", L"Software\\X", L"v", L"", L"1")));
    // The message repeats the root name as it was given, since no key handle was found for it.
    EXPECT_EQ(std::wstring(registry.errorText), L"Error opening or creating: [HKCU\\Software\\X]");

    // Deleting a missing value fails, and the key it opened by creating stays.
    EXPECT_FALSE(registry.DeleteValue(
        CZTRegistry::Entry(L"HKEY_CURRENT_USER", testKey, L"Missing", L"dword", L"5")));
    // The message has the form name=type:text; for a plain string, whose type word is empty, the
    // type and colon are left out, as in the last check.
    EXPECT_EQ(std::wstring(registry.errorText), L"Error deleting: Missing=dword:5");
    HKEY key = nullptr;
    // SetUp removed the key and nothing was stored in this test, so only the failed delete can
    // have created it.
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, testKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);

    EXPECT_FALSE(registry.DeleteValue(
        CZTRegistry::Entry(L"HKEY_CURRENT_USER", testKey, L"Missing", L"", L"text")));
    EXPECT_EQ(std::wstring(registry.errorText), L"Error deleting: Missing=text");
}

TEST_F(RegistryTest, RefusedTextKeepsTheOldValue)
{
    ASSERT_TRUE(registry.SetValue(
        CZTRegistry::Entry(L"HKEY_CURRENT_USER", testKey, L"Data", L"hex", L"01,02")));

    // Storing under the same name as above shows that a refused text stops the call before the old
    // value is touched.
    EXPECT_FALSE(registry.SetValue(
        CZTRegistry::Entry(L"HKEY_CURRENT_USER", testKey, L"Data", L"hex", L"01,,02")));
    EXPECT_EQ(std::wstring(registry.errorText), L"Wrong value: 01,,02");
    std::optional<RawValue> value = ReadRaw(L"Data");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->bytes, (std::vector<BYTE>{0x01, 0x02}));
    EXPECT_EQ(value->type, DWORD(REG_BINARY));

    EXPECT_FALSE(registry.SetValue(
        CZTRegistry::Entry(L"HKEY_CURRENT_USER", testKey, L"Data", L"qword", L"03")));
    // The parser leaves no message for an unknown type word, so the text here is the one SetValue
    // gives for a failed store.
    EXPECT_EQ(std::wstring(registry.errorText), L"Error setting or creating: Data=qword:03");
    value = ReadRaw(L"Data");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->bytes, (std::vector<BYTE>{0x01, 0x02}));
}

TEST_F(RegistryTest, DefaultValueIsAlwaysTerminated)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, testKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // Four characters without a terminating null.
    const wchar_t unterminated[] = {L'a', L'b', L'c', L'd'};
    // Written through the Windows call, because SetValue would add the null. The null name selects
    // the default value, and the size is 8 bytes.
    RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(unterminated),
                   sizeof(unterminated));
    RegCloseKey(key);

    // ReadDefaultValue does not use the value name in the entry; it reads the default value of the
    // key.
    CZTRegistry::Entry entry(L"HKEY_CURRENT_USER", testKey, L"ignored", L"", L"");
    wchar_t buffer[8];
    // With this filler, a missing null would show up as "#" after the four letters.
    wmemset(buffer, L'#', 8);
    DWORD size = sizeof(buffer);
    ASSERT_TRUE(registry.ReadDefaultValue(entry, buffer, size));
    EXPECT_EQ(std::wstring(buffer), L"abcd");

    // A buffer just big enough for the characters keeps room for the null: the read fails
    // rather than handing out an unterminated text.
    wmemset(buffer, L'#', 8);
    // These 8 bytes hold the four characters, but the text with its null needs 10.
    size = 4 * sizeof(wchar_t);
    EXPECT_FALSE(registry.ReadDefaultValue(entry, buffer, size));
    // After the failure the buffer holds an empty text, not the filler.
    EXPECT_EQ(buffer[0], L'\0');

    // Back to the full 16 bytes, so that this failure comes from the missing key and not from a
    // short buffer.
    size = sizeof(buffer);
    EXPECT_FALSE(registry.ReadDefaultValue(
        CZTRegistry::Entry(L"HKEY_CURRENT_USER", L"Software\\FoundationNoSuchKey"), buffer,
        size));
}
