// welcome.exe under Wine, against a desktop list view that this test program
// owns: where the tip appears, how it matches, when it ends.
#include "FakeDesktop.h"
#include "InstallNames.h"
#include "ProcessWindow.h"
#include "TipPlacement.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The window class that FindProcessWindow looks for among the welcome process's windows.
const char kTipClass[] = "_tr_tip_tool_frame";

std::string WelcomeProgram()
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    // Keeps everything up to and including the last backslash of this test's path; with no
    // backslash, npos + 1 wraps to 0 and only the program name remains.
    return folder.substr(0, folder.find_last_of('\\') + 1) + kWelcomeProgram;
}

class CWelcomeRun {
public:
    explicit CWelcomeRun(const std::string& arguments)
    {
        std::string program = WelcomeProgram();
        // CreateProcessA may write into the command line, so it gets the string's mutable buffer;
        // a failed start leaves m_bStarted false, and the destructor then touches no handles.
        std::string line = '"' + program + '"' + (arguments.empty() ? "" : " " + arguments);
        STARTUPINFOA startup{};
        startup.cb = sizeof(startup);
        m_bStarted = CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                    &startup, &m_Process);
    }
    ~CWelcomeRun()
    {
        if (!m_bStarted) return;
        // A zero wait only reports whether the process has already ended; only a process that is
        // still running is terminated before its handles are closed.
        if (WaitForSingleObject(m_Process.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(m_Process.hProcess, 1);
        CloseHandle(m_Process.hThread);
        CloseHandle(m_Process.hProcess);
    }
    bool Started() const { return m_bStarted; }
    // Pumps this thread's messages (the tip asks our list view) meanwhile.
    bool Ended(DWORD timeoutMs) const
    {
        return PumpUntil([&] { return WaitForSingleObject(m_Process.hProcess, 0) == WAIT_OBJECT_0; }, timeoutMs);
    }
    DWORD ExitCode() const
    {
        DWORD code = STILL_ACTIVE;
        // Stays STILL_ACTIVE if the process is still running or the query fails.
        GetExitCodeProcess(m_Process.hProcess, &code);
        return code;
    }
    HWND Tip() const
    {
        return FindProcessWindow(m_Process.dwProcessId, kTipClass);
    }
    HWND WaitForShownTip(DWORD timeoutMs) const
    {
        HWND tip = nullptr;
        PumpUntil([&] { return (tip = Tip()) != nullptr && IsWindowVisible(tip); }, timeoutMs);
        // PumpUntil's result is not used, so the window is checked again here: a tip that was
        // found but is hidden at the timeout yields nullptr.
        return tip != nullptr && IsWindowVisible(tip) ? tip : nullptr;
    }

private:
    bool m_bStarted = false;
    PROCESS_INFORMATION m_Process{};
};

class Welcome : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tip must find this desktop, not one the system may have made.
        ASSERT_EQ(FindWindowA("Progman", "Program Manager"), m_Desktop.Progman())
            << "another Progman window comes first";
        // A visible top-level window of the test itself, checked later to make sure it stays
        // un-minimised.
        m_hOther = CreateWindowExA(0, "STATIC", "a window of ours", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300, 200,
                                   100, nullptr, nullptr, nullptr, nullptr);
        // Pumps messages for 100 ms with a condition that is never met, letting the new windows
        // settle before a test starts.
        PumpUntil([] { return false; }, 100);
    }
    void TearDown() override { DestroyWindow(m_hOther); }

    static tagTipPoint Expected(const RECT& icon)
    {
        return TipPosition({int(icon.left), int(icon.top), int(icon.right), int(icon.bottom)});
    }

    // The tests expect the tip beside items 1 and 2, and ItemOnScreen takes these same indices.
    CFakeDesktop m_Desktop{{"我的电脑", "Taloria Game", kDesktopShortcutCaption, "回收站"}};
    HWND m_hOther = nullptr;
};

TEST_F(Welcome, AppearsBesideItsIconAndAClickClosesIt)
{
    CWelcomeRun run(std::string("[") + kDesktopShortcutCaption + "]");
    ASSERT_TRUE(run.Started());
    HWND tip = run.WaitForShownTip(10000);
    ASSERT_NE(tip, nullptr);
    RECT window;
    GetWindowRect(tip, &window);
    tagTipPoint expected = Expected(m_Desktop.ItemOnScreen(2));
    EXPECT_EQ(window.left, expected.x);
    EXPECT_EQ(window.top, expected.y);
    // The tip's size on the screen is fixed at 211 by 74.
    EXPECT_EQ(window.right - window.left, 211);
    EXPECT_EQ(window.bottom - window.top, 74);
    // A left click posted at client point (20, 20) must end the welcome process.
    PostMessageA(tip, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    EXPECT_TRUE(run.Ended(10000));
}

TEST_F(Welcome, ACaptionInOtherLetterCaseMatches)
{
    CWelcomeRun run("[taloria GAME]");
    ASSERT_TRUE(run.Started());
    HWND tip = run.WaitForShownTip(10000);
    ASSERT_NE(tip, nullptr);
    RECT window;
    GetWindowRect(tip, &window);
    // The argument differs from item 1's caption only in letter case.
    tagTipPoint expected = Expected(m_Desktop.ItemOnScreen(1));
    EXPECT_EQ(window.left, expected.x);
    EXPECT_EQ(window.top, expected.y);
}

TEST_F(Welcome, ACaptionNoItemHasEndsAtItsFirstTickAndMinimisesNothing)
{
    // A tip that found its item stays up to a minute: ending within the wait
    // is ending at the first tick, however loaded the machine is.
    CWelcomeRun run("[没有这个图标]");
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.Ended(10000));
    EXPECT_FALSE(IsIconic(m_hOther));
    EXPECT_FALSE(IsIconic(m_Desktop.Progman()));
}

TEST_F(Welcome, WithoutBracketsOrWithAnEmptyCaptionItEndsAtOnceAndCleanly)
{
    // No arguments, a caption without brackets, an unclosed bracket and empty brackets must each
    // end with exit code 0 within 10 s.
    for (const char* arguments : {"", "澄岚世界游戏", "[澄岚世界游戏", "[]"}) {
        SCOPED_TRACE(arguments);
        CWelcomeRun run(arguments);
        ASSERT_TRUE(run.Started());
        EXPECT_TRUE(run.Ended(10000));
        EXPECT_EQ(run.ExitCode(), 0u);
    }
}

}  // namespace
