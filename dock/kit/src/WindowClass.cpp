// CWndClassInfo: registers a kit window class once, whatever thread asks first.
#include "kit/WindowImpl.h"

#include <cwchar>
#include <mutex>

namespace {

std::mutex g_registerLock;

} // namespace

CWndClassInfo::CWndClassInfo(LPCWSTR className, UINT style, int background) noexcept
{
    m_wc = {};
    m_wc.cbSize = sizeof(m_wc);
    m_wc.style = style;
    m_wc.lpfnWndProc = &kit::WindowCore::WindowProc;
    m_wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(background + 1));
    m_wc.lpszClassName = className;
}

ATOM CWndClassInfo::Register()
{
    std::lock_guard<std::mutex> lock(g_registerLock);
    if (m_atom) {
        return m_atom;
    }
    m_wc.hInstance = kit::GetModule().GetModuleInstance();
    if (!m_wc.lpszClassName) {
        swprintf(m_autoName, sizeof(m_autoName) / sizeof(m_autoName[0]), L"Kit:%p", static_cast<void*>(this));
        m_wc.lpszClassName = m_autoName;
    }
    if (!m_wc.hCursor && m_lpszCursorID) {
        m_wc.hCursor = ::LoadCursorW(nullptr, m_lpszCursorID);
    }
    m_atom = ::RegisterClassExW(&m_wc);
    if (!m_atom && ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS) {
        // Registered before in this module under the same name: only a class with the
        // kit's procedure will do.
        WNDCLASSEXW existing = {};
        existing.cbSize = sizeof(existing);
        ATOM atom = static_cast<ATOM>(::GetClassInfoExW(m_wc.hInstance, m_wc.lpszClassName, &existing));
        if (atom && existing.lpfnWndProc == m_wc.lpfnWndProc) {
            m_atom = atom;
        }
    }
    return m_atom;
}
