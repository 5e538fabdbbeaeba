// The about box's version line through the checked version reader.
#include "settings/AboutVersion.h"

#include "settings/FileVersionInfo.h"

namespace settings {

CString AboutVersionText(const wchar_t* programPath)
{
    FileVersionInfo info;
    int major = 0;
    int minor = 0;
    CString build;
    if (info.Load(programPath)) {
        if (info.HasFileVersion()) {
            major = info.GetMajor();
            minor = info.GetMinor();
        }
        build = info.GetString(L"PrivateBuild");
    }
    CString text;
    text.Format(L"%d.%d Beta", major, minor);
    return text + L" build " + build;
}

} // namespace settings
