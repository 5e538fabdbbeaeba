// Show and hide desktop. For now its operations do nothing; the main dialog already calls
// them where they belong.
#pragma once

class DesktopShower
{
public:
    void Toggle() {}
    void RestoreIfShown() {}
    void CheckForeground() {}
};
