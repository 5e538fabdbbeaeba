// Finding a dialog's template pictures and deleting them with the dialog.
#include "KitTemplatePictures.h"

void KitTemplatePictures::Collect(HWND dialog)
{
    m_pictures.clear();
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    {
        if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_BITMAP)
            continue;
        wchar_t className[16] = L"";
        GetClassNameW(child, className, 16);
        if (lstrcmpiW(className, L"Static") != 0)
            continue;
        const auto bitmap = reinterpret_cast<HBITMAP>(SendMessageW(child, STM_GETIMAGE, IMAGE_BITMAP, 0));
        if (bitmap)
            m_pictures.emplace_back(child, bitmap);
    }
}

void KitTemplatePictures::Release()
{
    for (const auto& [control, bitmap] : m_pictures)
    {
        // Setting none hands back the shown bitmap; one the program set since is left alone.
        if (reinterpret_cast<HBITMAP>(SendMessageW(control, STM_GETIMAGE, IMAGE_BITMAP, 0)) != bitmap)
            continue;
        SendMessageW(control, STM_SETIMAGE, IMAGE_BITMAP, 0);
        DeleteObject(bitmap);
    }
    m_pictures.clear();
}
