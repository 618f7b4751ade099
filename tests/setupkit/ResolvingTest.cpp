// The installer's worker under Wine, on the test build's payloads: the
// messages it posts in order, what it extracts, and how it fails.
#include "Resolving.h"
#include "WaitFor.h"
#include "WindowMessages.h"

#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One notify message as the window saw it; equality compares all three fields, so two recorded
// sequences can be compared whole with EXPECT_EQ.
struct tagPosted {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const tagPosted& other) const
    {
        return msg == other.msg && wParam == other.wParam && lParam == other.lParam;
    }
};

// Shared between the window procedure and the tests, since a window procedure cannot reach the
// fixture; cleared in SetUp and again for each loop case.
std::vector<tagPosted> g_posted;

LRESULT CALLBACK Record(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Every message id from WM_RESOLVE_OPEN through WM_RESOLVE_FINISH inclusive is recorded; all
    // others go straight to DefWindowProcA unrecorded.
    if (msg >= WM_RESOLVE_OPEN && msg <= WM_RESOLVE_FINISH) g_posted.push_back({msg, wParam, lParam});
    return DefWindowProcA(window, msg, wParam, lParam);
}

class Resolving : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_posted.clear();
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = Record;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "resolving-test";
        // After the first test the class is already registered in this process, so this call fails
        // and its result is ignored; CreateWindowExA still finds the class.
        RegisterClassA(&windowClass);
        // HWND_MESSAGE makes a message-only window: it takes posted messages but is never shown.
        m_hNotify = CreateWindowExA(0, "resolving-test", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        char path[MAX_PATH];
        GetModuleFileNameA(nullptr, path, MAX_PATH);
        m_strBin = path;
        // Keeps the path through its last backslash, so a file name can be appended directly, e.g.
        // "C:\tests\run.exe" becomes "C:\tests\".
        m_strBin = m_strBin.substr(0, m_strBin.find_last_of('\\') + 1);
        char temp[MAX_PATH];
        GetTempPathA(sizeof(temp), temp);
        // The process id keeps parallel runs out of each other's folder; the trailing backslash
        // lets item paths be appended.
        m_strFolder = std::string(temp) + "resolving-test-" + std::to_string(GetCurrentProcessId()) + "\\";
        CreateDirectoryA(m_strFolder.c_str(), nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(m_hNotify);
        for (HMODULE module : m_Modules) FreeLibrary(module);
        // SHFileOperationA wants a list ended by two zeros: the trailing backslash is dropped, one
        // '\0' is appended here and c_str supplies the second.
        std::string from = m_strFolder.substr(0, m_strFolder.size() - 1) + '\0';
        SHFILEOPSTRUCTA remove{};
        remove.wFunc = FO_DELETE;
        remove.pFrom = from.c_str();
        remove.fFlags = FOF_NO_UI;
        SHFileOperationA(&remove);
    }
    HMODULE Installer(const char* name)
    {
        // Loaded as a data file, so its resources can be read without running its code; kept in
        // m_Modules for FreeLibrary in TearDown.
        HMODULE module = LoadLibraryExA((m_strBin + name).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        m_Modules.push_back(module);
        return module;
    }
    bool Finished()
    {
        // The window belongs to this thread, so Record only sees messages while they are pumped;
        // waits until the last one recorded is WM_RESOLVE_FINISH, with 30000 as the limit.
        return PumpUntil([] { return !g_posted.empty() && g_posted.back().msg == WM_RESOLVE_FINISH; }, 30000);
    }

    HWND m_hNotify = nullptr;
    std::string m_strBin, m_strFolder;
    std::vector<HMODULE> m_Modules;
};

TEST_F(Resolving, PostsOpenEveryItemAndFinishAndExtractsThePayload)
{
    CResolving worker;
    ASSERT_TRUE(worker.SetPayloadResource(Installer("setupkit_probe.exe"), 112));
    ASSERT_TRUE(worker.Start(m_hNotify, m_strFolder, 0));
    ASSERT_TRUE(Finished());
    ASSERT_TRUE(worker.Stop(INFINITE));
    // gamehub.exe, welcome.exe, uninstall.exe, Flash.ocx, res\readme.txt.
    const LPARAM count = 5;
    std::vector<tagPosted> expected{{WM_RESOLVE_OPEN, 0, 0}};
    // With count 5 the expected trace is OPEN, PROGRESS (1,5) through (5,5), then FINISH: seven
    // messages.
    for (WPARAM done = 1; done <= WPARAM(count); ++done) expected.push_back({WM_RESOLVE_PROGRESS, done, count});
    expected.push_back({WM_RESOLVE_FINISH, 0, 0});
    EXPECT_EQ(g_posted, expected);
    EXPECT_FALSE(worker.Failed());
    EXPECT_EQ(worker.ItemCount(), 5u);
    WIN32_FILE_ATTRIBUTE_DATA readme{};
    ASSERT_TRUE(GetFileAttributesExA((m_strFolder + "res\\readme.txt").c_str(), GetFileExInfoStandard, &readme));
    EXPECT_EQ(readme.nFileSizeLow, 42u);
    // TotalBytes is checked against the sum of the low size words of the five extracted files.
    std::uint32_t total = 0;
    for (const char* name : {"gamehub.exe", "welcome.exe", "uninstall.exe", "Flash.ocx", "res\\readme.txt"}) {
        WIN32_FILE_ATTRIBUTE_DATA file{};
        ASSERT_TRUE(GetFileAttributesExA((m_strFolder + name).c_str(), GetFileExInfoStandard, &file)) << name;
        total += file.nFileSizeLow;
    }
    EXPECT_EQ(worker.TotalBytes(), total);
}

TEST_F(Resolving, APayloadThatDoesNotOpenStillEndsWithFinish)
{
    const struct {
        const char* module;
        UINT id;
    } cases[] = {{"setupkit_damaged.exe", 112}, {"setupkit_probe.exe", 113}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module + std::string(" ") + std::to_string(c.id));
        // SetUp runs once for the whole loop, so the earlier case's messages must be dropped here.
        g_posted.clear();
        CResolving worker;
        ASSERT_TRUE(worker.SetPayloadResource(Installer(c.module), c.id));
        // Start reports failure, yet the worker still posts a lone WM_RESOLVE_FINISH, which
        // Finished waits for.
        EXPECT_FALSE(worker.Start(m_hNotify, m_strFolder, 0));
        ASSERT_TRUE(Finished());
        EXPECT_EQ(g_posted, (std::vector<tagPosted>{{WM_RESOLVE_FINISH, 0, 0}}));
        EXPECT_TRUE(worker.Failed());
        EXPECT_EQ(worker.ItemCount(), 0u);
    }
}

TEST_F(Resolving, ItRefusesChangesWhileItRuns)
{
    CResolving worker;
    HMODULE probe = Installer("setupkit_probe.exe");
    ASSERT_TRUE(worker.SetPayloadResource(probe, 112));
    ASSERT_TRUE(worker.Start(m_hNotify, m_strFolder, 200));
    // The worker was started with 200 rather than 0 and is expected to still be busy here, so both
    // the payload change and a second Start are refused.
    EXPECT_FALSE(worker.SetPayloadResource(probe, 113));
    EXPECT_FALSE(worker.Start(m_hNotify, m_strFolder, 0));
    ASSERT_TRUE(Finished());
    EXPECT_TRUE(worker.Stop(INFINITE));
    EXPECT_FALSE(worker.Failed());
    // Once stopped, the worker takes a payload again.
    EXPECT_TRUE(worker.SetPayloadResource(probe, 112));
}

}  // namespace
