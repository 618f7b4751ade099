// The two outside components through the global units and their loaders:
// download.dll fetching from the platform peer's HTTP server, rapport.dll
// served at 1.2.1.0 (and, from the folder of the older test build, refused).
#include "PeerControl.h"  // winsock2.h before windows.h

#include "DownLoadHelper.h"
#include "FailureLog.h"
#include "GlobalUnits.h"
#include "ShellFiles.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

std::string FailureLogText()
{
    char folder[MAX_PATH];
    if (SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, folder) != S_OK) return "";
    std::string bytes;
    ReadFileBytes(std::string(folder) + "\\trgame Files\\trgame.log", bytes, 64u << 20);
    return bytes;
}

std::string ReadWhole(const std::string& path)
{
    std::string bytes;
    ReadFileBytes(path, bytes, 64u << 20);
    return bytes;
}

std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

// A fresh folder of the running test's own.
std::string TestFolder()
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof(temp), temp);
    std::string folder = std::string(temp).append("gamehub-").append(
        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    CreateFolders(folder);
    return folder;
}

tagDownloadRequest Request(const std::string& name, const std::string& folder, const std::string& address)
{
    tagDownloadRequest request{};
    std::strncpy(request.szFileName, name.c_str(), sizeof(request.szFileName) - 1);
    std::strncpy(request.szTitle, "斗地主", sizeof(request.szTitle) - 1);
    std::strncpy(request.szTargetFolder, folder.c_str(), sizeof(request.szTargetFolder) - 1);
    std::strncpy(request.szAddress, address.c_str(), sizeof(request.szAddress) - 1);
    return request;
}

std::string Control(const std::string& line)
{
    static CPeerControl peer;
    static bool connected = peer.Connect(PeerPort("HUB_PEER_CONTROL"));
    return connected ? peer.Command(line) : "error no peer";
}

// The paths the peer was asked for since its last reset.
std::vector<std::string> PeerRequests()
{
    std::vector<std::string> paths;
    int count = std::atoi(Control("update requests").c_str() + 3);
    for (int i = 0; i < count; ++i) {
        std::string request = Control("update request " + std::to_string(i));  // "ok HOST PATH"
        paths.push_back(request.substr(request.find(' ', 3) + 1));
    }
    return paths;
}

struct Downloads : ::testing::Test {
    WSADATA winsock;
    std::string site;
    // The folder the peer serves, in both names: the host's /tmp is Wine's Z:\tmp.
    std::string served = "/tmp/gamehub-downloads-" + std::to_string(GetCurrentProcessId());
    std::string servedWine = "Z:" + served;
    std::string root = TestFolder();
    std::string folder = root + "\\Download";
    CDownLoadHelper helper;

    void SetUp() override
    {
        ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &winsock), 0);
        CreateDirectoryA(servedWine.c_str(), nullptr);
        ASSERT_EQ(Control("update reset"), "ok");
        ASSERT_EQ(Control("update folder " + served), "ok");
        site = "http://127.0.0.1:" + std::to_string(PeerPort("HUB_PEER_HTTP"));
        ASSERT_TRUE(helper.CreateInstance()) << helper.GetErrorDescribe();
    }
    void TearDown() override
    {
        helper.CloseInstance();  // waits for the fetches
        WSACleanup();
        std::filesystem::remove_all(root);
        std::filesystem::remove_all(servedWine);
    }
    void Serve(const std::string& name, const std::string& body)
    {
        std::ofstream(servedWine + "\\" + name, std::ios::binary) << body;
    }
    bool LogMentions(const std::string& text)
    {
        return PumpUntil([&] { return FailureLogText().find(text) != std::string::npos; }, 20000);
    }
};

TEST_F(Downloads, AWholeFileArrivesUnderItsName)
{
    std::string body(100000, '\0');
    for (size_t i = 0; i < body.size(); ++i) body[i] = char(i * 7);
    Serve("router.aspx", body);
    std::string target = folder + "\\ddz1.2.3.4.exe";
    tagDownloadRequest request = Request("ddz1.2.3.4.exe", folder, site + "/router.aspx?KindID=201");
    ASSERT_TRUE(helper->DownloadFile(nullptr, &request));
    // The name shows a moment before the move lets go of the file, in which
    // an open fails: the whole body is what must arrive.
    std::string arrived;
    EXPECT_TRUE(PumpUntil([&] { return IsFile(target) && (arrived = ReadWhole(target)) == body; }, 20000));
    EXPECT_EQ(arrived.size(), body.size());
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"ddz1.2.3.4.exe"});
    EXPECT_EQ(PeerRequests(), std::vector<std::string>{"/router.aspx?KindID=201"});

    // A second download replaces the file whole. Its size is watched without
    // opening it: a reader holding the file open would refuse the rename
    // that puts the new one in place.
    Serve("router.aspx", "new");
    ASSERT_TRUE(helper->DownloadFile(nullptr, &request));
    EXPECT_TRUE(PumpUntil(
        [&] {
            WIN32_FILE_ATTRIBUTE_DATA data{};
            return GetFileAttributesExA(target.c_str(), GetFileExInfoStandard, &data) && data.nFileSizeHigh == 0 &&
                   data.nFileSizeLow == 3;
        },
        20000));
    // The size can show before the move has let go of the file it renamed
    // (held for deleting, which an ordinary open does not share): read it
    // once that has passed.
    std::string replaced;
    EXPECT_TRUE(PumpUntil([&] { return (replaced = ReadWhole(target)) == "new"; }, 5000)) << replaced;
}

TEST_F(Downloads, AFailureLeavesNoFileAndIsLogged)
{
    struct Case {
        const char* name;
        const char* scenario;  // the peer's misbehaviour for the file
    } cases[] = {
        {"cut-off.exe", "short 1000"},  // 1000 of the 5000 bytes announced
        {"missing.exe", "status 404"},
        {"refused.exe", "status 500"},
    };
    CreateFolders(folder);
    std::string before = folder + "\\cut-off.exe";
    std::ofstream(before, std::ios::binary) << "the old file";
    for (const Case& c : cases) {
        // A mark of this run, so that the log line found is this one's.
        std::string file = std::string(c.name).append("-").append(std::to_string(GetTickCount()));
        Serve(file, std::string(5000, 'x'));
        ASSERT_EQ(Control("update file " + file + " " + c.scenario), "ok");
        tagDownloadRequest request = Request(c.name, folder, site + "/" + file);
        ASSERT_TRUE(helper->DownloadFile(nullptr, &request)) << c.name;
        EXPECT_TRUE(LogMentions("/" + file + " failed")) << c.name;
    }
    EXPECT_EQ(ReadWhole(before), "the old file");  // not replaced by the cut-off body
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"cut-off.exe"});
}

TEST_F(Downloads, RequestsThatAreNotWellFormedAreRefused)
{
    tagDownloadRequest unterminated = Request("a.exe", folder, site + "/x");
    std::memset(unterminated.szTitle, 'T', sizeof(unterminated.szTitle));
    const tagDownloadRequest refused[] = {
        unterminated,
        Request("..\\a.exe", folder, site + "/x"),
        Request("sub\\a.exe", folder, site + "/x"),
        Request("con.exe", folder, site + "/x"),
        Request("a.exe", "", site + "/x"),
        Request("a.exe", folder, "file:///C:/windows/win.ini"),
        Request("a.exe", folder, "ftp://127.0.0.1/a.exe"),
    };
    for (const tagDownloadRequest& request : refused) EXPECT_FALSE(helper->DownloadFile(nullptr, &request));
    EXPECT_FALSE(helper->DownloadFile(nullptr, nullptr));
    EXPECT_TRUE(PeerRequests().empty());
    EXPECT_TRUE(FilesIn(folder).empty());
}

TEST(Components, BothStandInsAreCreatedAndTheFriendListStarted)
{
    CGlobalUnits units;
    ASSERT_TRUE(units.CreateComponents());
    ICompanionManager* friends = units.GetCompanionManager();
    ASSERT_NE(friends, nullptr);
    EXPECT_FALSE(friends->StartService());  // CreateComponents started the session
    EXPECT_TRUE(friends->StopService());
    EXPECT_TRUE(friends->StartService());
    EXPECT_NE(units.GetDownload(), nullptr);

    // The game client's download goes to the component (here to the demo
    // portal, which serves none); a name that is no plain file name does not.
    EXPECT_TRUE(units.DownloadGame("ddz.exe", "斗地主", 201, 0x04030201));
    EXPECT_FALSE(units.DownloadGame("..\\ddz.exe", "斗地主", 201, 0x04030201));
    EXPECT_FALSE(units.DownloadGame("ddz", "斗地主", 201, 0x04030201));
}

// Run from the folder of the test build whose rapport.dll serves 1.1.1.0.
TEST(OldRapport, AnOlderFriendListIsRefused)
{
    CCompanionManagerHelper helper;
    EXPECT_FALSE(helper.CreateInstance());
    EXPECT_STREQ(helper.GetErrorDescribe(), "rapport.dll 组件创建函数 CreateCompanionManager 创建组件失败 ！");
    CGlobalUnits units;
    EXPECT_FALSE(units.CreateComponents());
    EXPECT_EQ(units.GetCompanionManager(), nullptr);
}

}  // namespace
