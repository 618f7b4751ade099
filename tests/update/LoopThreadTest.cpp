// The download thread under Wine against the peer's update server: the read
// loop counts each file's own bytes, a body longer than the list says is cut
// and fails, a short one fails as a connection reset, and Stop ends a
// download blocked on a stalled server.
#include "PeerControl.h"  // winsock2.h before windows.h
#include "LoopThread.h"
#include "WindowMessages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

std::string Control(const std::string& line)
{
    static CPeerControl peer;
    static bool connected = peer.Connect(PeerPort("HUB_PEER_CONTROL"));
    return connected ? peer.Command(line) : "error no peer";
}

class LoopThread : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
    }

    void SetUp() override
    {
        // A folder both sides see: the host's /tmp is Wine's Z:\tmp.
        m_Host = "/tmp/update-loop-" + std::to_string(GetCurrentProcessId());
        m_Wine = "Z:" + m_Host;
        CreateDirectoryA(m_Wine.c_str(), nullptr);
        ASSERT_EQ(Control("update reset"), "ok");
        ASSERT_EQ(Control("update folder " + m_Host), "ok");
        m_hWnd = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hWnd, nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(m_hWnd);
        for (const char* name : {"big.bin", "small.bin", "got-big.bin", "got-small.bin"})
            DeleteFileA((m_Wine + "\\" + name).c_str());
        RemoveDirectoryA(m_Wine.c_str());
    }

    void Serve(const std::string& name, std::size_t size)
    {
        std::ofstream out(m_Wine + "\\" + name, std::ios::binary);
        for (std::size_t i = 0; i < size; ++i) out.put(char('a' + i % 23));
    }

    void Prepare(const std::string& name, const std::string& localName)
    {
        std::string url = "http://127.0.0.1:" + std::to_string(PeerPort("HUB_PEER_HTTP")) + "/" + name;
        std::snprintf(m_Request.m_szURL, sizeof(m_Request.m_szURL), "%s", url.c_str());
        std::snprintf(m_Request.m_szLocalPath, sizeof(m_Request.m_szLocalPath), "%s\\%s", m_Wine.c_str(), localName.c_str());
    }

    // Runs one download to its WM_LOOP_RESULT (at most 60 s); its code.
    DWORD Fetch(DWORD listedSize)
    {
        EXPECT_TRUE(m_Thread.Start(m_hWnd, m_Request, listedSize));
        DWORD start = GetTickCount();
        MSG msg;
        while (GetTickCount() - start < 60000) {
            if (PeekMessageA(&msg, m_hWnd, WM_LOOP_RESULT, WM_LOOP_RESULT, PM_REMOVE)) {
                EXPECT_EQ(reinterpret_cast<const tagLoopResult*>(msg.lParam), m_Thread.Result());
                return reinterpret_cast<const tagLoopResult*>(msg.lParam)->m_dwCode;
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_POSTMESSAGE);
        }
        ADD_FAILURE() << "no result";
        return 0xFFFFFFFF;
    }

    std::size_t SizeOf(const std::string& name)
    {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        return GetFileAttributesExA((m_Wine + "\\" + name).c_str(), GetFileExInfoStandard, &data) ? data.nFileSizeLow : 0;
    }

    std::string m_Host, m_Wine;
    HWND m_hWnd = nullptr;
    tagUpdateRequest m_Request;
    CLoopThread m_Thread;
};

TEST_F(LoopThread, EachFileCountsItsOwnBytesAndTheProgressStaysCumulative)
{
    Serve("big.bin", 100000);
    Serve("small.bin", 20000);
    Prepare("big.bin", "got-big.bin");
    EXPECT_EQ(Fetch(100000), 0u);
    Prepare("small.bin", "got-small.bin");
    EXPECT_EQ(Fetch(20000), 0u);
    EXPECT_EQ(SizeOf("got-big.bin"), 100000u);
    EXPECT_EQ(SizeOf("got-small.bin"), 20000u);
    EXPECT_EQ(m_Request.m_pReceived->load(), 120000u);
}

TEST_F(LoopThread, ABodyLongerThanListedIsCutAndAShortOneIsAReset)
{
    Serve("big.bin", 30000);
    Prepare("big.bin", "got-big.bin");
    EXPECT_EQ(Fetch(12000), LoopCode(kLoopCheck, 701));
    EXPECT_EQ(SizeOf("got-big.bin"), 12000u);
    EXPECT_STREQ(m_Thread.Result()->m_szText, "the body is longer than the listed size");

    ASSERT_EQ(Control("update file big.bin short 9000"), "ok");
    EXPECT_EQ(Fetch(30000) >> 16, kLoopNetwork);
    EXPECT_EQ(SizeOf("got-big.bin"), 9000u);
}

TEST_F(LoopThread, StartIsRefusedWhileRunningAndStopEndsAStalledDownload)
{
    tagUpdateRequest other;
    EXPECT_FALSE(m_Thread.Start(nullptr, m_Request, 1));
    Serve("big.bin", 30000);
    ASSERT_EQ(Control("update file big.bin stall 100"), "ok");
    Prepare("big.bin", "got-big.bin");
    ASSERT_TRUE(m_Thread.Start(m_hWnd, m_Request, 30000));
    EXPECT_FALSE(m_Thread.Start(m_hWnd, other, 1));
    ASSERT_EQ(Control("update wait 1 20000"), "ok");
    // Windows ends a read blocked on the connection when Stop closes the
    // session; Wine's WinINet lets a read already waiting run to the receive
    // time-out. Either way Stop returns with the thread ended, never after
    // its own limit.
    DWORD start = GetTickCount();
    m_Thread.Stop();
    EXPECT_LT(GetTickCount() - start, CInternetSession::kDefaultTimeoutMs + 15000);
    EXPECT_FALSE(m_Thread.IsRunning());
    EXPECT_NE(m_Thread.Result()->m_dwCode, 0u);
    Control("update release");
}

}  // namespace
