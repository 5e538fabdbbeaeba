// A launch stand-in that records what items would start, for the click and drop tests.
#pragma once

#include <vector>

#include "engine/Launch.h"

namespace tolvane::test {

struct LaunchCall {
    CString file;
    CString arguments;
    CString folder;
    int showCommand = 0;
};

class RecordingLaunch {
public:
    // answer: what the stand-in reports (non-zero: launched).
    explicit RecordingLaunch(int answer = 1)
    {
        Answer() = answer;
        Calls().clear();
        SetLaunchFunction(&Record);
    }
    ~RecordingLaunch() { SetLaunchFunction(nullptr); }
    RecordingLaunch(const RecordingLaunch&) = delete;
    RecordingLaunch& operator=(const RecordingLaunch&) = delete;

    static std::vector<LaunchCall>& Calls()
    {
        static std::vector<LaunchCall> calls;
        return calls;
    }

private:
    static int& Answer()
    {
        static int answer = 1;
        return answer;
    }
    static int Record(const CString& file, const CString& arguments, const CString& folder, int showCommand)
    {
        Calls().push_back(LaunchCall{file, arguments, folder, showCommand});
        return Answer();
    }
};

} // namespace tolvane::test
