// FileVersionInfo: checked reading of version resources.
#include "settings/FileVersionInfo.h"

#include <cwchar>

namespace {

// A value the block answers must lie inside the block, with its whole length.
bool InsideBlock(const std::vector<BYTE>& block, const void* value, size_t bytes) noexcept
{
    const BYTE* begin = block.data();
    const BYTE* end = begin + block.size();
    const auto* at = static_cast<const BYTE*>(value);
    return at >= begin && at <= end && bytes <= static_cast<size_t>(end - at);
}

} // namespace

// Clears the flags together with the data: GetString relies on m_hasTranslation being true only
// while m_data holds a block.
void FileVersionInfo::Reset() noexcept
{
    m_data.clear();
    m_hasFileVersion = false;
    m_major = m_minor = 0;
    m_hasTranslation = false;
    m_language = m_codePage = 0;
}

// Returns true once the version block is read, even if it has no fixed version or translation;
// callers check those separately. After a failure the object is empty, not left with the previous
// file's values.
bool FileVersionInfo::Load(LPCWSTR path)
{
    Reset();
    if (!path) {
        return false;
    }
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    if (size == 0) {
        return false;
    }
    std::vector<BYTE> data(size);
    if (!GetFileVersionInfoW(path, 0, size, data.data())) {
        return false;
    }
    m_data.swap(data);

    void* value = nullptr;
    UINT length = 0;
    if (VerQueryValueW(m_data.data(), L"\\", &value, &length) && value && length >= sizeof(VS_FIXEDFILEINFO) &&
        InsideBlock(m_data, value, sizeof(VS_FIXEDFILEINFO))) {
        const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
        if (fixed->dwSignature == VS_FFI_SIGNATURE) {
            m_hasFileVersion = true;
            // The high word is the major and the low word the minor number: 0x00020005 reads as 2
            // and 5.
            m_major = HIWORD(fixed->dwFileVersionMS);
            m_minor = LOWORD(fixed->dwFileVersionMS);
        }
    }
    value = nullptr;
    length = 0;
    if (VerQueryValueW(m_data.data(), L"\\VarFileInfo\\Translation", &value, &length) && value &&
        length >= 2 * sizeof(WORD) && InsideBlock(m_data, value, 2 * sizeof(WORD))) {
        // The block may list several language and code page pairs; the first is used for all
        // string queries.
        const auto* pair = static_cast<const WORD*>(value);
        m_hasTranslation = true;
        m_language = pair[0];
        m_codePage = pair[1];
    }
    return true;
}

// Looks only in the string table of the stored translation, without trying another language. The
// text is emptied first, so it is empty on every false return.
bool FileVersionInfo::GetString(LPCWSTR name, CString& text) const
{
    text.Empty();
    if (!m_hasTranslation || !name || !*name) {
        return false;
    }
    wchar_t query[128];
    // Language 0x0409 with code page 0x04B0 and the name Comments gives
    // \StringFileInfo\040904b0\Comments. A name too long for the buffer is refused rather than
    // cut.
    int written = swprintf(query, 128, L"\\StringFileInfo\\%04x%04x\\%ls", m_language, m_codePage, name);
    if (written < 0 || written >= 128) {
        return false;
    }
    void* value = nullptr;
    UINT length = 0;
    // The block belongs to this object; VerQueryValueW only reads it.
    if (!VerQueryValueW(const_cast<BYTE*>(m_data.data()), query, &value, &length) || !value || length == 0) {
        return false;
    }
    // The length counts characters including the terminator; never read past it or the
    // block.
    const auto* chars = static_cast<const wchar_t*>(value);
    const BYTE* end = m_data.data() + m_data.size();
    // Bytes left in the block, halved to count wide characters; a value outside the block leaves
    // no room and yields an empty text.
    size_t room = InsideBlock(m_data, value, 0) ? static_cast<size_t>(end - static_cast<const BYTE*>(value)) / 2 : 0;
    size_t count = wcsnlen(chars, length < room ? length : room);
    text = CString(chars, static_cast<int>(count));
    return true;
}

// A missing string and an empty one look the same here; use the other overload to tell them apart.
CString FileVersionInfo::GetString(LPCWSTR name) const
{
    CString text;
    GetString(name, text);
    return text;
}
