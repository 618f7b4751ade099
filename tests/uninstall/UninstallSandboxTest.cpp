// uninstall.exe end to end, inside a throw-away Wine prefix that reaches
// nothing of the machine (tests/uninstall/sandbox.sh makes it; this program
// runs there from C:\sandbox beside a pristine uninstall.exe). Each test
// plants an install (files, registry, shortcuts) and its neighbours, runs
// the uninstaller, answers its boxes as a user would and compares what is
// left with what was there.
#include "InstallNames.h"
#include "SandboxState.h"
#include "UninstallerRun.h"

#include <windows.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

const char kPristine[] = "C:\\sandbox\\uninstall.exe";
const char kInstall[] = "C:\\Program Files\\trgame\\";
const char kSibling[] = "C:\\Program Files\\trgame2";
const char kNoFolderCaption[] = "错误#0x0700";
const char kNoFolder[] = "请手动进行删除本软件、谢谢使用";
// The harness's link below the second install, and what it leads to.
const char kLinkedInstall[] = "C:\\Games\\trgame\\";
const char kLink[] = "C:\\Games\\trgame\\res\\linked";
const char kLinkTarget[] = "C:\\link-target";

class UninstallSandbox : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The uninstaller deletes folder trees: it runs only where C: is the
        // one drive, the sandbox's own.
        ASSERT_EQ(GetLogicalDrives(), DWORD(1) << 2) << "refusing: drives other than C: are mapped";
        ASSERT_TRUE(PathExists(kPristine));
        m_desktop = ShellFolder(CSIDL_DESKTOPDIRECTORY);
        m_programs = ShellFolder(CSIDL_PROGRAMS);
        m_quickLaunch = ShellFolder(CSIDL_APPDATA) + "\\Microsoft\\Internet EXPlorer\\Quick Launch";
        ASSERT_FALSE(m_desktop.empty() || m_programs.empty());
        DeleteFileA(TempBatch().c_str());
    }

    // Our install: the programs, nested and read-only files, the entry,
    // the install path, the four shortcuts.
    void PlantInstall(const std::string& folder, bool withEntry = true)
    {
        ASSERT_TRUE(WriteWholeFile(folder + kLobbyProgram, "stand-in lobby"));
        MakeFolders(folder.substr(0, folder.size() - 1));
        ASSERT_TRUE(CopyFileA(kPristine, (folder + kUninstallProgram).c_str(), FALSE));
        for (const char* name : {"update.exe", "logon.dll", "res\\b.png", "res\\room\\Toolbar\\bg.bmp"})
            ASSERT_TRUE(WriteWholeFile(folder + name, name));
        ASSERT_TRUE(WriteWholeFile(folder + "verinfo.ini", "[Version]\r\n", true));
        ASSERT_TRUE(WriteWholeFile(folder + "config\\Default\\user.ini", "[Option]\r\n", true));
        DeleteKeyTree(HKEY_LOCAL_MACHINE, kUninstallEntryKey);
        if (withEntry) {
            ASSERT_TRUE(SetStringValue(HKEY_LOCAL_MACHINE, kUninstallEntryKey, kInstallLocationValue, folder));
            ASSERT_TRUE(SetStringValue(HKEY_LOCAL_MACHINE, kUninstallEntryKey, kDisplayNameValue, kDisplayName));
        }
        ASSERT_TRUE(SetStringValue(HKEY_CURRENT_USER, kGamePlazaKey, kInstallPathValue, folder));
        for (const std::string& shortcut : OurShortcuts()) ASSERT_TRUE(WriteWholeFile(shortcut, "shortcut"));
    }
    std::vector<std::string> OurShortcuts() const
    {
        return {m_desktop + kDesktopShortcut, m_quickLaunch + "\\澄岚世界游戏.lnk",
                m_programs + kStartMenuFolder + kStartMenuLobbyShortcut,
                m_programs + kStartMenuFolder + kStartMenuUninstallShortcut};
    }
    // What lives beside it: a sibling folder whose name starts like ours,
    // other shortcuts, another uninstall entry, the lobby's own settings.
    void PlantNeighbours()
    {
        ASSERT_TRUE(WriteWholeFile(std::string(kSibling) + "\\save.dat", "saved game"));
        ASSERT_TRUE(WriteWholeFile(std::string(kSibling) + "\\res\\keep.png", "picture"));
        ASSERT_TRUE(WriteWholeFile(m_desktop + "\\other.lnk", "other shortcut"));
        ASSERT_TRUE(WriteWholeFile(m_quickLaunch + "\\other.lnk", "other shortcut"));
        ASSERT_TRUE(WriteWholeFile(m_programs + "\\Other Game\\other.lnk", "other shortcut"));
        std::string other = std::string(kUninstallKey) + "\\OtherGame";
        ASSERT_TRUE(SetStringValue(HKEY_LOCAL_MACHINE, other, kInstallLocationValue, kSibling));
        ASSERT_TRUE(SetStringValue(HKEY_CURRENT_USER, std::string(kTaloriaKey) + "\\gamehub\\GlobalOption", "Boss",
                                   "1"));
    }

    // Everything the uninstaller may remove, and everything around it.
    tagStateMap Everything(const std::string& folder) const
    {
        tagStateMap state;
        auto add = [&state](const std::string& prefix, const tagStateMap& part) {
            for (const auto& [key, value] : part) state[prefix + key] = value;
        };
        add("install:", TreeState(folder.substr(0, folder.size() - 1)));
        add("sibling:", TreeState(kSibling));
        add("desktop:", TreeState(m_desktop));
        add("programs:", TreeState(m_programs));
        add("quick launch:", TreeState(m_quickLaunch));
        add("uninstall:", KeyState(HKEY_LOCAL_MACHINE, kUninstallKey));
        add("taloria:", KeyState(HKEY_CURRENT_USER, kTaloriaKey));
        return state;
    }
    // The same without what a removal takes away.
    tagStateMap Around(const std::string& folder) const
    {
        tagStateMap state = Everything(folder);
        Drop(state, "install:");
        state.erase("desktop:" + std::string(kDesktopShortcut).substr(1));
        state.erase("quick launch:澄岚世界游戏.lnk");
        Drop(state, "programs:" + std::string(kStartMenuFolder).substr(1));
        Drop(state, "uninstall:\\" + std::string(kUninstallEntryName));
        Drop(state, "taloria:\\" + std::string(kGamePlazaName));
        return state;
    }

    // Answers the question with OK and waits for the end of the run and of
    // its batch file (which then has removed the uninstaller).
    void RemoveWith(const std::string& folder)
    {
        CUninstallerRun run(folder + kUninstallProgram);
        ASSERT_TRUE(run.Started());
        EXPECT_EQ(run.Answer(kQuestionCaption, IDOK), kQuestion);
        ASSERT_TRUE(run.Ended());
        std::string uninstaller = folder + kUninstallProgram;
        EXPECT_TRUE(WaitUntil([&] { return !PathExists(uninstaller) && !PathExists(TempBatch()); }, 120000))
            << "the batch file did not remove the uninstaller and itself";
    }

    std::string m_desktop, m_programs, m_quickLaunch;
};

TEST_F(UninstallSandbox, CancelAtTheQuestionRemovesNothing)
{
    PlantInstall(kInstall);
    PlantNeighbours();
    tagStateMap before = Everything(kInstall);
    CUninstallerRun run(std::string(kInstall) + kUninstallProgram);
    ASSERT_TRUE(run.Started());
    // By the question it runs as it was started: normal priority, no
    // privilege enabled beyond those a process of this user starts with.
    ASSERT_NE(run.WaitForBox(kQuestionCaption), nullptr);
    EXPECT_EQ(run.PriorityClass(), DWORD(NORMAL_PRIORITY_CLASS));
    EXPECT_EQ(run.EnabledPrivileges(), CUninstallerRun::EnabledPrivilegesOf(GetCurrentProcess()));
    EXPECT_EQ(run.Answer(kQuestionCaption, IDCANCEL), kQuestion);
    ASSERT_TRUE(run.Ended());
    EXPECT_EQ(Everything(kInstall), before);
    EXPECT_FALSE(PathExists(TempBatch()));
}

TEST_F(UninstallSandbox, ARunningLobbyRemovesNothing)
{
    PlantInstall(kInstall);
    PlantNeighbours();
    WNDCLASSA lobbyClass{};
    lobbyClass.lpfnWndProc = DefWindowProcA;
    lobbyClass.hInstance = GetModuleHandleA(nullptr);
    lobbyClass.lpszClassName = kLobbyWindowClass;
    ASSERT_NE(RegisterClassA(&lobbyClass), 0);
    HWND lobby = CreateWindowExA(0, kLobbyWindowClass, "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                 lobbyClass.hInstance, nullptr);
    ASSERT_NE(lobby, nullptr);
    tagStateMap before = Everything(kInstall);
    {
        CUninstallerRun run(std::string(kInstall) + kUninstallProgram);
        ASSERT_TRUE(run.Started());
        EXPECT_EQ(run.Answer(kQuestionCaption, IDOK), kQuestion);
        EXPECT_EQ(run.Answer(kQuestionCaption, IDOK), kLobbyRefusal);
        EXPECT_TRUE(run.Ended());
    }
    DestroyWindow(lobby);
    UnregisterClassA(kLobbyWindowClass, lobbyClass.hInstance);
    EXPECT_EQ(Everything(kInstall), before);
    EXPECT_FALSE(PathExists(TempBatch()));
}

TEST_F(UninstallSandbox, RefusesFoldersThatAreNotOursToEmpty)
{
    PlantInstall(kInstall);
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, sizeof(windows));
    // As on 64-bit Windows, where the uninstaller is told of the 64-bit
    // program files by its environment.
    MakeFolders("C:\\Program Files 64");
    ASSERT_TRUE(SetEnvironmentVariableA("ProgramW6432", "C:\\Program Files 64"));
    ASSERT_TRUE(WriteWholeFile("C:\\Games\\other\\notes.txt", "not ours"));
    ASSERT_TRUE(WriteWholeFile("C:\\Games\\other\\saves\\slot1.dat", "not ours"));
    const struct {
        std::string location;
        bool plantPrograms;  // so that only the folder rule can refuse it
    } cases[] = {
        {"C:\\", true},
        {windows, true},
        {ShellFolder(CSIDL_PROFILE) + "\\", true},
        {"C:\\Program Files 64", true},
        {"C:\\Games\\other\\", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        std::string folder = c.location.back() == '\\' ? c.location : c.location + '\\';
        if (c.plantPrograms) {
            ASSERT_TRUE(WriteWholeFile(folder + kLobbyProgram, "stand-in lobby"));
            ASSERT_TRUE(CopyFileA(kPristine, (folder + kUninstallProgram).c_str(), FALSE));
        }
        ASSERT_TRUE(SetStringValue(HKEY_LOCAL_MACHINE, kUninstallEntryKey, kInstallLocationValue, c.location));
        tagStateMap ours = Everything(kInstall);
        tagStateMap refused = TreeState(folder.substr(0, folder.size() - 1), false);
        {
            CUninstallerRun run(std::string(kInstall) + kUninstallProgram);
            ASSERT_TRUE(run.Started());
            EXPECT_EQ(run.Answer(kQuestionCaption, IDOK), kQuestion);
            EXPECT_EQ(run.Answer(kNoFolderCaption, IDOK), kNoFolder);
            EXPECT_TRUE(run.Ended());
        }
        // Nothing of the refused folder went (the system may have added to
        // it meanwhile), and nothing of ours.
        tagStateMap after = TreeState(folder.substr(0, folder.size() - 1), false);
        for (const auto& [path, what] : refused) EXPECT_TRUE(after.count(path)) << "removed: " << path;
        EXPECT_EQ(Everything(kInstall), ours);
        EXPECT_FALSE(PathExists(TempBatch()));
        if (c.plantPrograms) {
            DeleteFileA((folder + kLobbyProgram).c_str());
            DeleteFileA((folder + kUninstallProgram).c_str());
        }
    }
}

TEST_F(UninstallSandbox, RunFromADriveRootWithoutAnEntryItRefuses)
{
    PlantInstall(kInstall, false);
    ASSERT_TRUE(WriteWholeFile(std::string("C:\\") + kLobbyProgram, "stand-in lobby"));
    ASSERT_TRUE(CopyFileA(kPristine, "C:\\uninstall.exe", FALSE));
    tagStateMap drive = TreeState("C:", false);
    {
        CUninstallerRun run("C:\\uninstall.exe");
        ASSERT_TRUE(run.Started());
        EXPECT_EQ(run.Answer(kQuestionCaption, IDOK), kQuestion);
        EXPECT_EQ(run.Answer(kNoFolderCaption, IDOK), kNoFolder);
        EXPECT_TRUE(run.Ended());
    }
    tagStateMap after = TreeState("C:", false);
    for (const auto& [path, what] : drive) EXPECT_TRUE(after.count(path)) << "removed: " << path;
    DeleteFileA("C:\\uninstall.exe");
    DeleteFileA((std::string("C:\\") + kLobbyProgram).c_str());
}

TEST_F(UninstallSandbox, RemovesTheInstallAndNothingAroundIt)
{
    PlantInstall(kInstall);
    PlantNeighbours();
    tagStateMap around = Around(kInstall);
    RemoveWith(kInstall);
    EXPECT_FALSE(PathExists(kInstall)) << "the install folder stays";
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallEntryKey));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kGamePlazaKey));
    for (const std::string& shortcut : OurShortcuts()) EXPECT_FALSE(PathExists(shortcut)) << shortcut;
    EXPECT_FALSE(PathExists(m_programs + kStartMenuFolder));
    EXPECT_EQ(Around(kInstall), around);
}

TEST_F(UninstallSandbox, AnOldBatchFileIsReplacedOrElseNothingRuns)
{
    // A batch file left in the temporary folder, whose lines must never run:
    // it would first wait, then leave a mark.
    const std::string stale = "ping -n 20 127.0.0.1 >nul\r\necho ran > C:\\stale-ran.txt\r\n";
    PlantInstall(kInstall);
    ASSERT_TRUE(WriteWholeFile(TempBatch(), stale));
    RemoveWith(kInstall);
    EXPECT_FALSE(PathExists(kInstall));
    EXPECT_FALSE(PathExists("C:\\stale-ran.txt"));

    // One that cannot be deleted: the new one cannot be made, so no batch
    // file runs and the uninstaller stays where it is.
    PlantInstall(kInstall);
    ASSERT_TRUE(WriteWholeFile(TempBatch(), stale, true));
    {
        CUninstallerRun run(std::string(kInstall) + kUninstallProgram);
        ASSERT_TRUE(run.Started());
        EXPECT_EQ(run.Answer(kQuestionCaption, IDOK), kQuestion);
        ASSERT_TRUE(run.Ended());
        // A batch file started by the run would still be waiting in cmd.
        EXPECT_EQ(run.RunningChildren(), std::vector<std::string>{});
    }
    EXPECT_EQ(ReadWholeFile(TempBatch()), stale);
    EXPECT_TRUE(PathExists(std::string(kInstall) + kUninstallProgram));
    EXPECT_FALSE(PathExists(std::string(kInstall) + kLobbyProgram));
    SetFileAttributesA(TempBatch().c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(TempBatch().c_str());
}

TEST_F(UninstallSandbox, RemovesALinkInItsOwnFolderAndNotWhatItLeadsTo)
{
    // The harness made kLink lead to kLinkTarget; the system must show it as
    // a link, or this test proves nothing.
    DWORD attributes = GetFileAttributesA(kLink);
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    ASSERT_TRUE(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
    ASSERT_TRUE(WriteWholeFile(std::string(kLinkTarget) + "\\keep.txt", "kept"));
    ASSERT_TRUE(WriteWholeFile(std::string(kLinkTarget) + "\\deep\\keep.dat", "kept too"));
    // Without an uninstall entry the uninstaller empties its own folder.
    PlantInstall(kLinkedInstall, false);
    tagStateMap target = TreeState(kLinkTarget);
    RemoveWith(kLinkedInstall);
    EXPECT_EQ(TreeState(kLinkTarget), target);
    // Everything else of the install went; the link may stay where the system
    // cannot remove it, and with it its folders.
    tagStateMap left = TreeState("C:\\Games\\trgame");
    Drop(left, "res\\linked");
    for (const char* folder : {"", "res"}) left.erase(folder);
    EXPECT_TRUE(left.empty()) << left.begin()->first;
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kGamePlazaKey));
}

// Folders whose names trim to "." ("..." and a blank, made through "\\?\"
// paths) are folders of their own: removed with what they hold, and the
// uninstaller ends normally.
TEST_F(UninstallSandbox, RemovesFoldersNamedByDotsAndBlanks)
{
    PlantInstall(kInstall);
    PlantNeighbours();
    tagStateMap around = Around(kInstall);
    const std::wstring install = L"\\\\?\\C:\\Program Files\\trgame\\";
    for (const wchar_t* folder : {L"...", L" ", L"res\\...", L"res\\... ", L"res\\... \\ ", L"res\\. ."}) {
        ASSERT_TRUE(CreateDirectoryW((install + folder).c_str(), nullptr)) << GetLastError();
        HANDLE file = CreateFileW((install + folder + L"\\inside.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);
    }
    RemoveWith(kInstall);
    EXPECT_FALSE(PathExists(kInstall)) << "the install folder stays";
    EXPECT_EQ(GetFileAttributesW((install + L"...").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallEntryKey));
    EXPECT_EQ(Around(kInstall), around);
}

// A sub-folder replaced by a link to a canary folder after its folder was
// listed and before the walk enters it (the harness swaps the install's
// res\sub once the walk has listed "res"): the canary is untouched.
TEST_F(UninstallSandbox, AFolderSwappedForALinkDuringTheWalkIsNotEntered)
{
    const std::string folder = "C:\\Swap\\trgame\\";
    PlantInstall(folder);
    ASSERT_TRUE(WriteWholeFile(folder + "res\\sub\\a.png", "picture"));
    ASSERT_TRUE(WriteWholeFile("C:\\canary\\keep.txt", "kept"));
    ASSERT_TRUE(WriteWholeFile("C:\\canary\\deep\\keep.dat", "kept too"));
    tagStateMap canary = TreeState("C:\\canary");
    ASSERT_TRUE(CreateDirectoryA("C:\\sandbox\\walk-hook", nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    ASSERT_TRUE(SetEnvironmentVariableA("HUB_TEST_WALK_HOOK", "C:\\sandbox\\walk-hook"));
    RemoveWith(folder);
    SetEnvironmentVariableA("HUB_TEST_WALK_HOOK", nullptr);
    EXPECT_EQ(TreeState("C:\\canary"), canary);
    // The harness did swap it, and the system shows the link.
    DWORD attributes = GetFileAttributesA((folder + "res\\sub").c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
    // Everything else of the install went; the link may stay where the system
    // cannot remove it, and with it its folders.
    tagStateMap left = TreeState("C:\\Swap\\trgame");
    Drop(left, "res\\sub");
    for (const char* kept : {"", "res"}) left.erase(kept);
    EXPECT_TRUE(left.empty()) << left.begin()->first;
}

}  // namespace
