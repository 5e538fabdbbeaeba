// Environment, registry, UTF-8 and colour chooser functions of the miniature tool.
#include "SystemUtils.h"

#include "TextUtils.h"

#include <shellapi.h>

#include <vector>

namespace
{

// Holds the replacement dialog; while it is empty, ChooseRgb calls the system's.
ColorDialogFunction& ColorDialogOverride()
{
    static ColorDialogFunction dialog;
    return dialog;
}

// The keys opened along a path, closed innermost first when it goes.
class KeyPath
{
public:
    // Walks down from the root one component at a time, asking the same access of every key on the
    // way, so one refusal fails the whole path. Empty components are skipped, so doubled
    // backslashes do no harm. An empty path yields the root itself, which is never closed because
    // it is not in m_opened.
    KeyPath(HKEY root, const std::wstring& path, REGSAM access)
    {
        HKEY current = root;
        for (const std::wstring& component : SplitList(path, L'\\', true))
        {
            HKEY next = nullptr;
            if (RegOpenKeyExW(current, component.c_str(), 0, access, &next) != ERROR_SUCCESS)
            {
                // Keys opened before the failure stay in m_opened, and the destructor still closes
                // them.
                m_failed = true;
                return;
            }
            m_opened.push_back(next);
            current = next;
        }
        m_key = current;
    }
    ~KeyPath()
    {
        for (auto it = m_opened.rbegin(); it != m_opened.rend(); ++it)
            RegCloseKey(*it);
    }
    // A copy would close the same handles a second time.
    KeyPath(const KeyPath&) = delete;
    KeyPath& operator=(const KeyPath&) = delete;

    // Null after a failed open. The handle is usable only while this object lives, so callers keep
    // the KeyPath in a named local.
    HKEY Key() const { return m_failed ? nullptr : m_key; }

private:
    std::vector<HKEY> m_opened;
    HKEY m_key = nullptr;
    bool m_failed = false;
};

} // namespace

std::wstring GetEnvironmentText(const wchar_t* name)
{
    // With no buffer the call returns the size including the terminator, while the second call
    // returns the length without it: "abc" gives 4, then 3.
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0)
        return std::wstring();
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(name, value.data(), size);
    // If the variable grew between the two calls, the second returns the larger size it needs and
    // the buffer cannot be used, so the text becomes empty.
    value.resize(length < size ? length : 0);
    return value;
}

std::wstring GetAppDataFolder()
{
    const std::wstring folder = GetEnvironmentText(L"appdata");
    return folder.empty() ? std::wstring(L"c:\\") : folder;
}

std::wstring GetProgramPath()
{
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments)
        return std::wstring();
    // Copied before LocalFree, which releases the strings together with the array.
    std::wstring first = count > 0 ? arguments[0] : L"";
    LocalFree(arguments);
    return first;
}

std::wstring GetModulePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;)
    {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return std::wstring();
        // A path that does not fit is cut and its length reported as the full buffer size, so only
        // a smaller length proves the path whole. Otherwise the buffer doubles, from 260 to 520
        // and so on.
        if (length < path.size())
        {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

void SetColorDialogForTesting(ColorDialogFunction dialog)
{
    ColorDialogOverride() = std::move(dialog);
}

bool ChooseRgb(HWND owner, int& r, int& g, int& b)
{
    // Static because the dialog writes the user's custom colours back into this array, and the
    // next call shows them again.
    static COLORREF customColors[16] = {};
    CHOOSECOLORW choose = {};
    choose.lStructSize = sizeof(choose);
    choose.hwndOwner = owner;
    choose.rgbResult = RGB(r, g, b);
    choose.lpCustColors = customColors;
    choose.Flags = CC_FULLOPEN | CC_RGBINIT;
    const ColorDialogFunction& dialog = ColorDialogOverride();
    const bool chosen = dialog ? dialog(choose) : ChooseColorW(&choose) != FALSE;
    // On cancel the caller's r, g and b keep their values.
    if (!chosen)
        return false;
    r = GetRValue(choose.rgbResult);
    g = GetGValue(choose.rgbResult);
    b = GetBValue(choose.rgbResult);
    return true;
}

std::wstring RegistryReadText(HKEY root, const std::wstring& keyPath, const std::wstring& valueName)
{
    KeyPath path(root, keyPath, KEY_READ);
    if (!path.Key())
        return std::wstring();
    // Room for 16384 characters. A longer value makes the query fail and reads as empty text, just
    // like a missing key or value.
    std::vector<wchar_t> buffer(16384);
    DWORD bytes = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    if (RegQueryValueExW(path.Key(), valueName.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(buffer.data()),
                         &bytes) != ERROR_SUCCESS)
        return std::wstring();
    // Registry data need not end in NUL: take only what was returned, up to the first NUL.
    std::wstring text(buffer.data(), bytes / sizeof(wchar_t));
    const size_t nul = text.find(L'\0');
    if (nul != std::wstring::npos)
        text.resize(nul);
    return text;
}

bool RegistryWriteText(HKEY root, const std::wstring& keyPath, const std::wstring& valueName, const std::wstring& text)
{
    KeyPath path(root, keyPath, KEY_WRITE);
    if (!path.Key())
        return false;
    // The size is in bytes and counts the terminating NUL: "ab" is stored as 6 bytes.
    const DWORD bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(path.Key(), valueName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          bytes) == ERROR_SUCCESS;
}

bool RegistryDeleteValue(HKEY root, const std::wstring& keyPath, const std::wstring& valueName)
{
    KeyPath path(root, keyPath, KEY_WRITE);
    if (!path.Key())
        return false;
    // A value that does not exist also answers false, so false does not mean that the value is
    // still there.
    return RegDeleteValueW(path.Key(), valueName.c_str()) == ERROR_SUCCESS;
}

std::string ToUtf8(const std::wstring& text)
{
    const std::wstring_view input(text.c_str()); // up to the first NUL
    // The conversion call treats a length of 0 as an error, so empty text is answered here.
    if (input.empty())
        return std::string();
    // With an explicit length the size covers no terminator, so the result carries no trailing
    // NUL. Without strict flags an unpaired surrogate is replaced instead of failing the whole
    // text.
    const int size = WideCharToMultiByte(CP_UTF8, 0, input.data(), static_cast<int>(input.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string result(static_cast<size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, input.data(), static_cast<int>(input.size()), result.data(), size, nullptr,
                            nullptr);
    return result;
}

// Mirrors ToUtf8: measure, allocate, convert. Bytes that are not valid UTF-8 turn into replacement
// characters, so converting such text back does not restore the original bytes.
std::wstring FromUtf8(const std::string& text)
{
    const std::string_view input(text.c_str());
    if (input.empty())
        return std::wstring();
    const int size = MultiByteToWideChar(CP_UTF8, 0, input.data(), static_cast<int>(input.size()), nullptr, 0);
    std::wstring result(static_cast<size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0)
        MultiByteToWideChar(CP_UTF8, 0, input.data(), static_cast<int>(input.size()), result.data(), size);
    return result;
}
