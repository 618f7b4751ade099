// Under Wine, headless: the host drives logon.dll through its exports while the
// platform peer's login server listens on port 2015 of a loopback address of
// its own (scripts/with-peer.sh, HUB_PEER_HOST=auto). The window finds that
// address as the product does, in a Server.ini of its working folder; its own
// timers and dialogs run, and a watcher thread answers the dialogs.
#include <winsock2.h>  // before windows.h, for the peer's control channel

#include "LogonFiles.h"
#include "LogonLayout.h"
#include "LogonRecords.h"
#include "LogonInterface.h"
#include "PeerControl.h"
#include "OwnWindow.h"
#include "RecordBytes.h"
#include "WaitFor.h"
#include "TempldateHelper.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

class CTestHost : public CComponentObject<ILobbyWndSink> {
public:
    bool OnLoginWndEvent(WORD event) override
    {
        events.push_back(event);
        return true;
    }
    bool OnLogonPacket(WORD main, WORD sub, void*, WORD size) override
    {
        packets.push_back(std::to_string(main) + "/" + std::to_string(sub) + " " + std::to_string(size));
        return true;
    }
    std::vector<WORD> events;
    Strings packets;
};

// The dialogs that the window raises on the test's thread run their own
// modal loops; this thread notes each one (its kind by its controls, and a
// message box's text) and closes it as a user would.
class CDialogWatcher {
public:
    explicit CDialogWatcher(HWND frame)
        : m_hFrame(frame), m_dwThread(GetCurrentThreadId()), m_Thread([this] { Run(); })
    {
    }
    ~CDialogWatcher()
    {
        m_bStop = true;
        m_Thread.join();
    }

    Strings Seen()
    {
        std::lock_guard lock(m_Mutex);
        return m_Seen;
    }
    bool Saw(const std::string& what)
    {
        Strings seen = Seen();
        return std::find(seen.begin(), seen.end(), what) != seen.end();
    }

private:
    void Run()
    {
        while (!m_bStop) {
            EnumThreadWindows(m_dwThread, Visit, reinterpret_cast<LPARAM>(this));
            Sleep(50);
        }
    }

    static BOOL CALLBACK Visit(HWND window, LPARAM self)
    {
        auto* watcher = reinterpret_cast<CDialogWatcher*>(self);
        char name[32] = "";
        GetClassNameA(window, name, sizeof(name));
        if (window == watcher->m_hFrame || !IsWindowVisible(window) || std::string(name) != "#32770") return TRUE;
        std::string seen = Describe(window);
        {
            std::lock_guard lock(watcher->m_Mutex);
            watcher->m_Seen.push_back(seen);
        }
        PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
        // Once: the dialog closes before the next look.
        for (int i = 0; i < 100 && IsWindow(window) && IsWindowVisible(window); ++i) Sleep(20);
        return TRUE;
    }

    static std::string Describe(HWND window)
    {
        char text[512] = "";
        if (HWND textBox = GetDlgItem(window, 0xFFFF)) {
            GetWindowTextA(textBox, text, sizeof(text));
            return std::string("message ") + text;
        }
        // The alert and the error dialog draw their texts: told apart by their buttons.
        std::string ids;
        for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
            ids += " " + std::to_string(GetDlgCtrlID(child));
        return std::string("dialog") + ids;
    }

    HWND m_hFrame;
    DWORD m_dwThread;
    std::atomic<bool> m_bStop{false};
    std::mutex m_Mutex;
    Strings m_Seen;
    std::thread m_Thread;
};

size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

std::string ProgramFile(const char* name)
{
    char path[MAX_PATH];
    EXPECT_TRUE(ProgramFolderPath(name, path, sizeof(path)));
    return path;
}

// The failure log that the window appends to in the user's documents.
std::string LogonLogPath()
{
    char documents[MAX_PATH] = "";
    SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents);
    return std::string(documents) + "\\trgame Files\\trgame.log";
}

std::string ReadFileText(const std::string& path)
{
    std::string text;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof(buffer), file)) > 0;) text.append(buffer, n);
        std::fclose(file);
    }
    return text;
}

// Another address of the peer's block: nothing listens on its port 2015.
std::string NeighbourAddress(const std::string& address, int step)
{
    unsigned a, b, c, d;
    if (std::sscanf(address.c_str(), "%u.%u.%u.%u", &a, &b, &c, &d) != 4) return "";
    return std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c) + "." + std::to_string((d + step) % 254 + 1);
}

constexpr char kAccount[] = "玩家one";
constexpr char kPassword[] = "123456";
constexpr char kDigest[] = "e10adc3949ba59abbe56e057f20f883e";

class LogonEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        WSADATA data;
        ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);  // for the control channel
    }

    void SetUp() override
    {
        const char* host = std::getenv("HUB_PEER_HOST");
        ASSERT_TRUE(host != nullptr && PeerPort("HUB_PEER_CONTROL") != 0)
            << "run through scripts/with-peer.sh with HUB_PEER_HOST=auto";
        address_ = host;
        ASSERT_TRUE(peer_.Connect(PeerPort("HUB_PEER_CONTROL")));
        ASSERT_EQ(peer_.Command("reset"), "ok");
        ASSERT_EQ(peer_.Command("conversation login"), "ok");
        ASSERT_EQ(peer_.Command("login reset"), "ok");

        // The window reads its files from the working folder, which the
        // lobby makes the program folder.
        SetCurrentDirectoryA(ProgramFile("").c_str());
        CreateDirectoryA(ProgramFile("config").c_str(), nullptr);
        DeleteFileA(ProgramFile("config\\userEx.db").c_str());
        DeleteFileA(ProgramFile("nexusEx.dat").c_str());
        DeleteFileA(LogonLogPath().c_str());
    }

    void TearDown() override
    {
        watcher_.reset();
        FreeLoginWnd();
        DeleteFileA(ProgramFile("Server.ini").c_str());
        DeleteFileA(ProgramFile("config\\userEx.db").c_str());
    }

    // Server.ini naming the lines in order, then the window shown.
    void OpenWindow(const Strings& names, const Strings& addresses)
    {
        std::string ini = ProgramFile("Server.ini");
        DeleteFileA(ini.c_str());
        for (size_t i = 0; i < names.size(); ++i) {
            std::string n = std::to_string(i + 1);
            ASSERT_TRUE(WritePrivateProfileStringA("Address", ("Name" + n).c_str(), names[i].c_str(), ini.c_str()));
            ASSERT_TRUE(WritePrivateProfileStringA("Address", ("Addr" + n).c_str(), addresses[i].c_str(), ini.c_str()));
        }
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, ini.c_str());  // flushed before the window reads it

        login_ = InitLoginWnd(&host_);
        ASSERT_NE(login_, nullptr);
        frame_ = FindOwnWindow("7025LoginWnd");
        ASSERT_NE(frame_, nullptr);
        ASSERT_EQ(ShowLoginWnd(), 0);
        ASSERT_TRUE(IsWindowVisible(frame_));
        watcher_ = std::make_unique<CDialogWatcher>(frame_);
        account_ = GetDlgItem(GetDlgItem(frame_, IDC_ACCOUNT_BOX), IDC_COMBO_EDIT);
        password_ = GetDlgItem(GetDlgItem(frame_, IDC_PASSWORD_BOX), IDC_PASSWORD_EDIT);
        ASSERT_NE(account_, nullptr);
        ASSERT_NE(password_, nullptr);
        Type();
    }

    // The account pasted into its box, the password typed key by key.
    void Type()
    {
        SetFocus(account_);
        SetWindowTextA(account_, kAccount);
        SetFocus(password_);
        SetWindowTextA(password_, "");
        for (const char* key = kPassword; *key != '\0'; ++key) SendMessageA(password_, WM_CHAR, WPARAM(BYTE(*key)), 1);
    }

    void PressLogIn() { SendMessageA(frame_, WM_COMMAND, IDC_LOG_IN, 0); }

    bool PeerSawRequest() { return PumpUntil([&] { return peer_.Command("login count") == "ok 1"; }, 10000); }

    std::string address_;
    CPeerControl peer_;
    CTestHost host_;
    ILoginWndSink* login_ = nullptr;
    HWND frame_ = nullptr;
    HWND account_ = nullptr;
    HWND password_ = nullptr;
    std::unique_ptr<CDialogWatcher> watcher_;
};

TEST_F(LogonEndToEnd, AFullLogonEndsInTheHostAndTheAccountIsRememberedAsItsDigest)
{
    OpenWindow({"本地"}, {address_});
    // "记住密码", clicked where the window shows it
    POINT remember = FramePoint(IDC_REMEMBER_CHECK);
    LPARAM inside = MAKELPARAM(remember.x + 6, remember.y + 6);
    SendMessageA(frame_, WM_LBUTTONDOWN, MK_LBUTTON, inside);
    SendMessageA(frame_, WM_LBUTTONUP, 0, inside);
    PressLogIn();
    ASSERT_TRUE(PumpUntil([&] { return !host_.packets.empty() && host_.packets.back().rfind("1/102", 0) == 0; }, 10000))
        << "peer: " << peer_.Command("login count");

    // the peer checked version, account, lower-case digest and the serial item
    const std::string expected = std::string("ok valid CDE6BCD26F6E65 ") + kDigest + " ";
    std::string seen = peer_.Command("login request 0");
    EXPECT_EQ(seen.substr(0, expected.size()), expected);
    EXPECT_EQ(seen.size(), expected.size() + 32) << "a 16-byte serial: " << seen;

    Strings kinds;
    for (const std::string& packet : host_.packets) kinds.push_back(packet.substr(0, packet.find(' ')));
    EXPECT_EQ(kinds, (Strings{"1/100", "2/102", "2/103", "2/104", "2/105", "1/102"}));
    EXPECT_TRUE(IsWindowVisible(frame_));  // until the host has seen the end of logon

    // the lobby tells the window that the logon is through
    EXPECT_TRUE(login_->OnLogonFinish(kAccount));
    EXPECT_FALSE(IsWindowVisible(frame_));
    EXPECT_EQ(host_.events, std::vector<WORD>{2});
    EXPECT_EQ(peer_.Command("wait closes 1 5000"), "ok");
    EXPECT_TRUE(watcher_->Seen().empty());

    // remembered accounts: written, then read back and written again alike
    EXPECT_EQ(HideLoginWnd(1), 0);
    std::string decoded = Decoded(ProgramFile("config\\userEx.db"));
    ASSERT_EQ(decoded.size(), 6u + 67);
    EXPECT_EQ(decoded.find(kPassword), std::string::npos);
    EXPECT_EQ(decoded.substr(6 + 2 + 32, 32), kDigest);
    EXPECT_EQ(BYTE(decoded[7]), (ACCOUNT_FLAG_REMEMBER | ACCOUNT_FLAG_DIGEST | ACCOUNT_FLAG_TERMS) >> 8);
    EXPECT_EQ(decoded.substr(8, std::strlen(kAccount)), kAccount);
    watcher_.reset();
    FreeLoginWnd();
    ASSERT_NE(InitLoginWnd(&host_), nullptr);
    EXPECT_EQ(HideLoginWnd(1), 0);
    EXPECT_EQ(Decoded(ProgramFile("config\\userEx.db")), decoded);
}

TEST_F(LogonEndToEnd, FailureRepliesRaiseTheMessageBoxOrTheErrorDialogAndEndTheConnection)
{
    struct Case {
        std::string answer;
        std::string shown;  // empty: the error dialog
    };
    const Case cases[] = {
        {"login answer error 4 帐号已冻结", "message 帐号已冻结"},
        {"login answer error 2 系统维护", "message 系统维护"},
        {"login answer error 1 密码错误", ""},
    };
    OpenWindow({"本地"}, {address_});
    for (const Case& c : cases) {
        ASSERT_EQ(peer_.Command("reset"), "ok");
        ASSERT_EQ(peer_.Command("conversation login"), "ok");
        ASSERT_EQ(peer_.Command("login reset"), "ok");
        ASSERT_EQ(peer_.Command(c.answer), "ok");
        size_t before = watcher_->Seen().size();
        Type();  // a failure clears the password box
        PressLogIn();
        ASSERT_TRUE(PumpUntil([&] { return watcher_->Seen().size() > before; }, 10000)) << c.answer;
        std::string shown = watcher_->Seen().back();
        if (c.shown.empty()) EXPECT_EQ(shown.rfind("dialog", 0), 0u) << shown;
        else EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(peer_.Command("wait closes 1 5000"), "ok") << c.answer;
        EXPECT_TRUE(host_.packets.empty());
        EXPECT_TRUE(IsWindowVisible(frame_));
    }
    // the error dialog differs from the plain alert
    EXPECT_NE(watcher_->Seen().back(), watcher_->Seen().front());
}

TEST_F(LogonEndToEnd, RefusedLinesAreRotatedUntilTheAllFailedAlert)
{
    // nothing listens on these lines: each is tried once, from the line the
    // box shows, and the alert follows the last
    std::string refused1 = NeighbourAddress(address_, 0), refused2 = NeighbourAddress(address_, 1);
    OpenWindow({"一线", "二线"}, {refused1, refused2});
    PressLogIn();
    ASSERT_TRUE(PumpUntil([&] { return !watcher_->Seen().empty(); }, 20000));
    std::string log = ReadFileText(LogonLogPath());
    EXPECT_EQ(Occurrences(log, "一线_" + refused1 + "@"), 1u) << log;
    EXPECT_EQ(Occurrences(log, "二线_" + refused2 + "@"), 1u) << log;
    EXPECT_EQ(watcher_->Seen().size(), 1u);
    EXPECT_EQ(peer_.Command("count connections"), "ok 0");

    // the window is ready for another logon
    PressLogIn();
    EXPECT_TRUE(PumpUntil([&] { return watcher_->Seen().size() == 2; }, 20000));
}

TEST_F(LogonEndToEnd, SilenceEndsInTheTimeOutAlertAfterTheConnectionIsClosed)
{
    ASSERT_EQ(peer_.Command("login answer silent"), "ok");
    OpenWindow({"本地"}, {address_});
    PressLogIn();
    ASSERT_TRUE(PeerSawRequest());
    EXPECT_TRUE(watcher_->Seen().empty());
    // the window's own 30 s time-out
    ASSERT_TRUE(PumpUntil([&] { return !watcher_->Seen().empty(); }, 40000));
    EXPECT_EQ(peer_.Command("wait closes 1 0"), "ok");
    EXPECT_EQ(watcher_->Seen().size(), 1u);
    EXPECT_EQ(watcher_->Seen()[0].rfind("dialog", 0), 0u) << watcher_->Seen()[0];
    EXPECT_TRUE(host_.packets.empty());
    EXPECT_TRUE(host_.events.empty());
}

TEST_F(LogonEndToEnd, LinesOfNexusExComeFirstAndTheChosenLineIsTheOneConnected)
{
    // nexusEx.dat names the peer's address; Server.ini a line where nothing listens
    unsigned a, b, c, d;
    ASSERT_EQ(std::sscanf(address_.c_str(), "%u.%u.%u.%u", &a, &b, &c, &d), 4);
    ASSERT_TRUE(WriteCoded(ProgramFile("nexusEx.dat"),
                           Nexus({{{BYTE(a), BYTE(b), BYTE(c), BYTE(d)}, "电信一线"}, {{10, 0, 0, 2}, ""}})));
    OpenWindow({"本地"}, {NeighbourAddress(address_, 0)});
    HWND lineBox = GetDlgItem(GetDlgItem(frame_, IDC_LINE_BOX), IDC_COMBO_EDIT);
    ASSERT_NE(lineBox, nullptr);
    auto shown = [&] {
        char text[64] = "";
        GetWindowTextA(lineBox, text, sizeof(text));
        return std::string(text);
    };
    // the unnamed nexus line is no item; Server.ini's names end in "_"
    Strings items{shown()};
    SendMessageA(lineBox, WM_KEYDOWN, VK_DOWN, 0);
    items.push_back(shown());
    SendMessageA(lineBox, WM_KEYDOWN, VK_DOWN, 0);
    items.push_back(shown());
    EXPECT_EQ(items, (Strings{"电信一线", "本地_", "本地_"}));

    SendMessageA(lineBox, WM_KEYDOWN, VK_UP, 0);
    ASSERT_EQ(shown(), "电信一线");
    PressLogIn();
    ASSERT_TRUE(PeerSawRequest());
    EXPECT_TRUE(PumpUntil([&] { return !host_.packets.empty() && host_.packets.back().rfind("1/102", 0) == 0; }, 10000));
    DeleteFileA(ProgramFile("nexusEx.dat").c_str());
}

TEST_F(LogonEndToEnd, ABadPacketEndsTheConnectionAndCancelReturnsToTheInput)
{
    ASSERT_EQ(peer_.Command("login answer silent"), "ok");
    OpenWindow({"本地"}, {address_});
    PressLogIn();
    ASSERT_TRUE(PeerSawRequest());
    // a header whose version mark is wrong
    ASSERT_EQ(peer_.Command("raw 0800004401006500"), "ok");
    EXPECT_TRUE(PumpUntil([&] { return peer_.Command("count closes") == "ok 1"; }));
    // A closed connection changes nothing: the logon waits for its time-out.
    // The timer fires once everything posted meanwhile has been handled.
    DeferredAction flushed(0, [] {});
    ASSERT_TRUE(PumpUntil([&] { return flushed.Fired(); }));
    EXPECT_TRUE(watcher_->Seen().empty());
    EXPECT_TRUE(host_.packets.empty());
    EXPECT_TRUE(IsWindowVisible(frame_));
    SendMessageA(frame_, WM_COMMAND, IDC_CANCEL_LOGON, 0);
    PressLogIn();
    EXPECT_TRUE(PumpUntil([&] { return peer_.Command("login count") == "ok 2"; }, 10000));
}

}  // namespace
