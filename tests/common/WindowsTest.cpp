// What only Windows has: common.dll loaded by this program, versions from
// version resources, the machine serial, and a file held open by another
// process that must still be hashable.
#include "Huffman.h"
#include "MD5Checksum.h"
#include "TempFolder.h"
#include "Utility.h"
#include "WinFileInfo.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

namespace {

std::string ProgramFolderFile(const char* name)
{
    char path[MAX_PATH];
    // The returned length excludes the NUL, so the string holds exactly the path that was written.
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    // If no separator is found, npos + 1 wraps to 0 and only the name is returned.
    return folder.substr(0, folder.find_last_of("\\/") + 1) + name;
}

TEST(CommonDll, TheClassesComeFromCommonDll)
{
    // GetModuleHandleA only finds a module that is already loaded, so this passes only if
    // common.dll came in as a dependency of this program.
    HMODULE module = GetModuleHandleA("common.dll");
    ASSERT_NE(module, nullptr);
    // Exported by class: the constructor's mangled name is in the table.
    EXPECT_NE(GetProcAddress(module, "_ZN8CHuffmanC1Ev"), nullptr);
    EXPECT_NE(GetProcAddress(module, "_ZN7CMarkup6SetDocEPKc"), nullptr);
    CHuffman coder;
    EXPECT_TRUE(coder.Initial("x.dat"));
}

TEST(WinFileInfo, VersionFromTheVersionResource)
{
    CWinFileInfo info;
    DWORD ms = 0, ls = 0;
    // A fresh object has opened nothing, so no version can be read yet.
    EXPECT_FALSE(info.GetFileVersion(ms, ls));
    ASSERT_TRUE(info.OpenWinFile(ProgramFolderFile("common.dll").c_str()));
    ASSERT_TRUE(info.GetFileVersion(ms, ls));
    EXPECT_EQ(ms, 0x00010000u);  // 1.0
    EXPECT_EQ(ls, 0x00030007u);  // 3.7

    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    EXPECT_FALSE(info.OpenWinFile(self));  // a program without a version resource
    // The failed open also drops the version read from common.dll, so nothing stale is reported.
    EXPECT_FALSE(info.GetFileVersion(ms, ls));
    EXPECT_FALSE(info.OpenWinFile(ProgramFolderFile("no-such-client.exe").c_str()));
    EXPECT_FALSE(info.OpenWinFile(nullptr));
}

TEST(Utility, ClientSerialIsStableAndNotEmpty)
{
    // Both are value-initialized, so any bytes GetClientSerial leaves untouched are equal in the
    // memcmp; two calls must fill the struct identically.
    tagClientSerial first{}, second{};
    ASSERT_TRUE(CUtility::GetClientSerial(&first));
    ASSERT_TRUE(CUtility::GetClientSerial(&second));
    EXPECT_EQ(std::memcmp(&first, &second, sizeof(first)), 0);
    const tagClientSerial zero{};
    EXPECT_NE(std::memcmp(&first, &zero, sizeof(first)), 0);
    EXPECT_FALSE(CUtility::GetClientSerial(nullptr));
}

TEST(MD5, FileHeldOpenByAnotherProcess)
{
    TempFolder folder;
    const std::string path = folder.Write("running.exe", "abc");
    // Names carry this process's id so that parallel test runs do not share events; both are
    // manual-reset, so a signal stays set until the other side sees it.
    const std::string ready = "common-test-ready-" + std::to_string(GetCurrentProcessId());
    const std::string quit = "common-test-quit-" + std::to_string(GetCurrentProcessId());
    HANDLE readyEvent = CreateEventA(nullptr, TRUE, FALSE, ready.c_str());
    HANDLE quitEvent = CreateEventA(nullptr, TRUE, FALSE, quit.c_str());
    ASSERT_NE(readyEvent, nullptr);
    ASSERT_NE(quitEvent, nullptr);

    std::string command = "\"";
    command += ProgramFolderFile("file_holder.exe");
    // The holder's path is quoted because temp paths may contain spaces; it receives the file path
    // and then the two event names.
    command += "\" \"" + path + "\" " + ready + " " + quit;
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    // The holder signals only once it has the file open, so the sharing checks below see it held.
    ASSERT_EQ(WaitForSingleObject(readyEvent, 60000), WAIT_OBJECT_0);

    // The holder writes to the file and lets others only read: an exclusive
    // open fails, a shared read succeeds.
    HANDLE exclusive = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(exclusive, INVALID_HANDLE_VALUE);
    if (exclusive != INVALID_HANDLE_VALUE) CloseHandle(exclusive);
    // The holder has write access, so GetMD5 can only open the file if it asks for read access and
    // allows write sharing.
    EXPECT_EQ(CMD5Checksum::GetMD5(path), "900150983cd24fb0d6963f7d28e17f72");

    // Releases the holder so it closes the file and exits before the handles are closed and the
    // folder is removed.
    SetEvent(quitEvent);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseHandle(readyEvent);
    CloseHandle(quitEvent);
}

}  // namespace
