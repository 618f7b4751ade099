// The start's system steps under Wine (the update folder, the pending
// updater) and element's HTTP reader against the
// platform peer's HTTP server.
#include "LobbyProcess.h"
#include "PeerControl.h"
#include "StartupSteps.h"
#include "UrlSocket.h"

#include <gtest/gtest.h>

namespace {

using namespace lobby;

// Gives each test an empty folder under the temp path, named with the process id, and removes it
// again afterwards.
struct Folder : ::testing::Test {
    std::string folder;
    void SetUp() override
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        folder = std::string(temp) + "hub steps " + std::to_string(GetCurrentProcessId());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
};

TEST_F(Folder, EmptyingTheUpdateFolderKeepsItsSubFolders)
{
    // Called first with no update folder and then with "update" as a plain file; the file must
    // come through unchanged.
    EmptyUpdateFolder(folder);  // no folder: nothing happens
    WriteAll(folder + "\\update", "a file, not a folder");
    EmptyUpdateFolder(folder);
    EXPECT_EQ(ReadAll(folder + "\\update"), "a file, not a folder");
    DeleteFileA((folder + "\\update").c_str());

    std::filesystem::create_directories(folder + "\\update\\sub");
    WriteAll(folder + "\\update\\a.zip", "a");
    WriteAll(folder + "\\update\\b.exe", "b");
    WriteAll(folder + "\\update\\sub\\c.txt", "c");
    // Files directly inside update are deleted while the sub-folder and its file stay.
    EmptyUpdateFolder(folder);
    EXPECT_FALSE(std::filesystem::exists(folder + "\\update\\a.zip"));
    EXPECT_FALSE(std::filesystem::exists(folder + "\\update\\b.exe"));
    EXPECT_EQ(ReadAll(folder + "\\update\\sub\\c.txt"), "c");
}

TEST_F(Folder, APendingUpdaterReplacesTheInstalledOne)
{
    ReplacePendingUpdater(folder);  // none pending: nothing happens
    EXPECT_FALSE(std::filesystem::exists(folder + "\\update.exe"));
    WriteAll(folder + "\\update.exe", "old");
    WriteAll(folder + "\\update.exe_", "new");
    // The pending "update.exe_" takes the place of "update.exe" and no pending copy is left.
    ReplacePendingUpdater(folder);
    EXPECT_EQ(ReadAll(folder + "\\update.exe"), "new");
    EXPECT_FALSE(std::filesystem::exists(folder + "\\update.exe_"));
    // This overload takes the folder and reads the free space itself.
    EXPECT_TRUE(HasRoomForUpdate(folder));  // the build machine's disk has room
}

// The test writes the served folder through the Z: drive and hands the peer the same path without
// it, so the peer's HTTP server serves a 20000-byte list.xml.
struct UrlSocket : ::testing::Test {
    CPeerControl peer;
    std::string served = "/tmp/hub-url-socket-" + std::to_string(GetCurrentProcessId());
    std::string base;
    void SetUp() override
    {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
        ASSERT_TRUE(peer.Connect(PeerPort("HUB_PEER_CONTROL"))) << "run through scripts/with-peer.sh";
        // Resetting first clears any file modes set by an earlier test.
        ASSERT_EQ(peer.Command("update reset"), "ok");
        std::filesystem::create_directories("Z:" + served);
        WriteAll("Z:" + served + "\\list.xml", std::string(20000, 'v'));
        ASSERT_EQ(peer.Command("update folder " + served), "ok");
        base = "http://127.0.0.1:" + std::to_string(PeerPort("HUB_PEER_HTTP")) + "/";
    }
    void TearDown() override
    {
        std::filesystem::remove_all("Z:" + served);
        WSACleanup();
    }
    // The whole body, or "<error N>".
    static std::string Body(CUrlSocket& socket)
    {
        std::string body;
        char block[4096];
        // Read returns the byte count, 0 at the end and a negative value on error, so bodies
        // larger than the 4096-byte block are joined across reads.
        for (long got; (got = socket.Read(block, sizeof(block))) != 0;) {
            if (got < 0) return "<error " + std::to_string(socket.GetError()) + ">";
            body.append(block, std::size_t(got));
        }
        return body;
    }
};

TEST_F(UrlSocket, ReadsStatusLengthAndTheWholeBody)
{
    CUrlSocket socket(3000);
    ASSERT_TRUE(socket.Connect((base + "list.xml?loc=1234").c_str())) << socket.GetError();
    EXPECT_EQ(socket.GetStatusCode(), 200u);
    EXPECT_EQ(socket.GetFileLength(), 20000);
    EXPECT_EQ(Body(socket), std::string(20000, 'v'));
    // The peer records the request, and the text after the first space found from position 3 on
    // must equal the path and query the socket sent.
    EXPECT_EQ(peer.Command("update request 0").substr(peer.Command("update request 0").find(' ', 3) + 1),
              "/list.xml?loc=1234");

    ASSERT_EQ(peer.Command("update file list.xml nolength 0 1"), "ok");
    ASSERT_TRUE(socket.Connect((base + "list.xml").c_str()));
    // With the length header left out, GetFileLength reports -1 and the body is read until the
    // connection ends.
    EXPECT_EQ(socket.GetFileLength(), -1);
    EXPECT_EQ(Body(socket).size(), 20000u);

    ASSERT_TRUE(socket.Connect((base + "missing.xml").c_str()));
    // A 404 still lets Connect succeed and leaves the status to the caller.
    EXPECT_EQ(socket.GetStatusCode(), 404u);
}

TEST_F(UrlSocket, NoAnswerIsAFailureWithItsError)
{
    CUrlSocket socket(1000);
    ASSERT_EQ(peer.Command("update file list.xml close 0 1"), "ok");
    // A connection closed without an answer makes Connect fail with a nonzero error.
    EXPECT_FALSE(socket.Connect((base + "list.xml").c_str()));
    EXPECT_NE(socket.GetError(), 0u);

    ASSERT_EQ(peer.Command("update file list.xml silent 0 1"), "ok");
    DWORD start = GetTickCount();
    EXPECT_FALSE(socket.Connect((base + "list.xml").c_str()));
    // With the server silent, the 1000 ms given to the constructor ends the wait with
    // WSAETIMEDOUT.
    EXPECT_EQ(socket.GetError(), DWORD(WSAETIMEDOUT));
    // The time-out (1 s), not the server or the default time-out (10 s), ends the wait.
    EXPECT_LT(GetTickCount() - start, 9000u);
    peer.Command("update release");

    const std::string refused = "http://127.0.0.1:" + std::to_string(PeerPort("HUB_PEER_REFUSED")) + "/x";
    // A refused port makes Connect fail as well.
    EXPECT_FALSE(socket.Connect(refused.c_str()));
    // A wrong scheme, an empty host, a space in the host or a non-numeric port each fail with
    // ERROR_INVALID_DATA.
    for (const char* bad : {"ftp://127.0.0.1/x", "http://", "http://a b/", "http://host:port/"}) {
        EXPECT_FALSE(socket.Connect(bad)) << bad;
        EXPECT_EQ(socket.GetError(), DWORD(ERROR_INVALID_DATA)) << bad;
    }
}

}  // namespace
