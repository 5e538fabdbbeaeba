// Starting and stopping the window fixture program.
#include "FixtureProcess.h"

#include <cwchar>
#include <utility>

#include "ProcessWindow.h"
#include "WaitFor.h"

FixtureProcess::FixtureProcess(const Window& window)
{
    wchar_t rect[100];
    swprintf(rect, 100, L"%ld,%ld,%ld,%ld", window.rect.left, window.rect.top, window.rect.right, window.rect.bottom);
    std::wstring command = L"\"" + window.exeName + L"\" --class \"" + window.className + L"\" --title \"" +
                           window.title + L"\" --rect " + rect + L" --style " + window.style;
    if (window.front)
        command += L" --front";
    if (window.pattern)
        command += L" --pattern";
    if (window.printMilliseconds)
        command += L" --slow-print " + std::to_wstring(window.printMilliseconds);
    Start(command);
}

FixtureProcess::FixtureProcess(std::wstring commandLine)
{
    Start(std::move(commandLine));
}

void FixtureProcess::Start(std::wstring command)
{
    // Found as a typed command is: the fixture beside the tests, Notepad in the system folder.
    m_program = std::make_unique<suite::test::StartedProgram>(suite::test::StartedProgram::Command{std::move(command)});
    if (!m_program->Started())
        return;
    // A loaded machine can take many seconds to show a new program's first window; the wait
    // ends as soon as it is there.
    suite::test::WaitFor([&] { return (m_window = suite::test::FindVisibleProcessWindow(m_program->Id())) != nullptr; },
                         30000);
}

FixtureProcess::~FixtureProcess()
{
    Close();
}

void FixtureProcess::Close()
{
    if (!m_program)
        return;
    if (m_window)
        PostMessageW(m_window, WM_CLOSE, 0, 0);
    m_program->Ended(5000);
    m_program.reset();
}
