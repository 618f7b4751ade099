// gamehub.exe from its start to the login window, the version check and the
// hand-over to the updater, and a logon, each run from a copy of the staged
// install folder against the platform peer.
#include "LobbyProcess.h"
#include "MD5Checksum.h"
#include "LogonIds.h"
#include "PeerControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace {

using namespace lobby;

constexpr const char* kLoginClass = "7025LoginWnd";
constexpr const char* kLobbyClass = "TaloriaLobby";
constexpr const char* kExitTitle = "澄岚世界游戏大厅2013版";
constexpr UINT kSwitchAccount = 1119, kExit = 1121;
constexpr const char* kInstallKey = "Software\\Taloria\\GamePlaza";

std::string ReadInstallPath()
{
    char value[MAX_PATH + 1] = "";
    DWORD size = MAX_PATH;
    if (RegGetValueA(HKEY_CURRENT_USER, kInstallKey, "InstallPath", RRF_RT_REG_SZ, nullptr, value, &size) !=
        ERROR_SUCCESS)
        return "<none>";
    return value;
}

void StoreInstallPath(const std::string& path)
{
    RegSetKeyValueA(HKEY_CURRENT_USER, kInstallKey, "InstallPath", REG_SZ, path.c_str(), DWORD(path.size() + 1));
}

// The shell's notification area. Headless Wine has none (no window of the
// class "Shell_TrayWnd", so every Shell_NotifyIcon call fails and leaves no
// trace); this stand-in is that window, on a thread of its own so that the
// lobby's calls, which are sent messages, are answered while the test waits.
// It keeps the icons added and not yet deleted. Wine's shell32 hands each call
// over as WM_COPYDATA: the call in dwData, a record that starts with the
// owner window, the icon's id, its flags and its callback message.
class CShellTrayStandIn {
public:
    struct tagIcon {
        UINT uFlags = 0;
        UINT uCallbackMessage = 0;
    };

    CShellTrayStandIn()
    {
        m_Thread = std::thread([this] { Run(); });
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Ready.wait_for(lock, std::chrono::seconds(10), [this] { return m_bStarted; });
    }
    ~CShellTrayStandIn()
    {
        if (m_dwThreadId != 0) PostThreadMessageA(m_dwThreadId, WM_QUIT, 0, 0);
        m_Thread.join();
    }
    CShellTrayStandIn(const CShellTrayStandIn&) = delete;
    CShellTrayStandIn& operator=(const CShellTrayStandIn&) = delete;

    HWND Window() const { return m_hWnd; }
    // The icon (id 0) that the owner window shows, if any.
    std::optional<tagIcon> IconOf(HWND owner) const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        auto found = m_Icons.find({owner, 0});
        if (found == m_Icons.end()) return std::nullopt;
        return found->second;
    }

private:
    void Run()
    {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &CShellTrayStandIn::WindowProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "Shell_TrayWnd";
        RegisterClassA(&windowClass);
        HWND window = CreateWindowExA(0, "Shell_TrayWnd", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                      windowClass.hInstance, this);
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_hWnd = window;
            m_dwThreadId = window != nullptr ? GetCurrentThreadId() : 0;
            m_bStarted = true;
        }
        m_Ready.notify_all();
        if (window == nullptr) return;
        MSG msg;
        while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
        DestroyWindow(window);
        UnregisterClassA("Shell_TrayWnd", windowClass.hInstance);
    }

    static LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        if (msg == WM_NCCREATE)
            SetWindowLongPtrA(window, GWLP_USERDATA,
                              LONG_PTR(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
        auto* self = reinterpret_cast<CShellTrayStandIn*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (msg == WM_COPYDATA && self != nullptr)
            return self->OnCall(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        return DefWindowProcA(window, msg, wParam, lParam);
    }

    // The shell's answer: an icon is added once, and changed or deleted only
    // while it is there.
    BOOL OnCall(const COPYDATASTRUCT& call)
    {
        DWORD head[4];
        if (call.lpData == nullptr || call.cbData < sizeof(head)) return FALSE;
        std::memcpy(head, call.lpData, sizeof(head));
        const std::pair<HWND, UINT> key{reinterpret_cast<HWND>(ULONG_PTR(head[0])), UINT(head[1])};
        std::lock_guard<std::mutex> lock(m_Mutex);
        const bool held = m_Icons.count(key) != 0;
        switch (call.dwData) {
        case NIM_ADD:
            if (held) return FALSE;
            m_Icons[key] = {UINT(head[2]), UINT(head[3])};
            return TRUE;
        case NIM_MODIFY:
            if (held && (head[2] & NIF_MESSAGE) != 0) m_Icons[key].uCallbackMessage = UINT(head[3]);
            if (held) m_Icons[key].uFlags |= UINT(head[2]);
            return held;
        case NIM_DELETE: return m_Icons.erase(key) != 0;
        default: return held;
        }
    }

    std::thread m_Thread;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Ready;
    bool m_bStarted = false;
    HWND m_hWnd = nullptr;
    DWORD m_dwThreadId = 0;
    std::map<std::pair<HWND, UINT>, tagIcon> m_Icons;
};

class StartupEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
        const char* host = std::getenv("HUB_PEER_HOST");
        ASSERT_TRUE(host != nullptr && PeerPort("HUB_PEER_CONTROL") != 0)
            << "run through scripts/with-peer.sh with HUB_PEER_HOST=auto";
        ASSERT_TRUE(peer_.Connect(PeerPort("HUB_PEER_CONTROL")));
        for (const char* line : {"reset", "conversation login", "login reset", "update reset", "version reset"})
            ASSERT_EQ(peer_.Command(line), "ok") << line;
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        lobby_ = std::make_unique<CLobbyFolder>(GAMEHUB_TEST_DIST, name.substr(0, 12));
        http_ = "127.0.0.1:" + std::to_string(PeerPort("HUB_PEER_HTTP"));
        WriteServers(PeerPort("HUB_PEER_VERSION_UDP"));
        DeleteFileA(FailureLogPath().c_str());
    }
    void TearDown() override
    {
        lobby_.reset();
        WSACleanup();
    }

    void WriteServers(unsigned short udpPort, const std::string& firstHost = "", const std::string& secondHost = "")
    {
        ASSERT_EQ(WriteNexus(lobby_->File("nexusEx.dat"), udpPort, firstHost.empty() ? http_ : firstHost,
                             secondHost.empty() ? http_ : secondHost, std::getenv("HUB_PEER_HOST"), "本地"),
                  "");
    }

    // The versions of the installed files as the list gives them.
    void ListInstalled(const std::string& name, const std::string& installed)
    {
        ASSERT_EQ(peer_.Command("version item " + name + " " + Digest(lobby_->File(installed)) + " 10"), "ok");
    }
    static std::string Digest(const std::string& path)
    {
        return CMD5Checksum::GetMD5(path);
    }
    std::string Requests()
    {
        std::string all;
        int count = std::atoi(peer_.Command("update requests").c_str() + 3);
        for (int i = 0; i < count; ++i) {
            std::string request = peer_.Command("update request " + std::to_string(i));
            all += request.substr(request.find(' ', 3) + 1) + "\n";
        }
        return all;
    }
    // The login window is shown over the hidden frame (13 s on a busy
    // machine, 9 s of them the start's own waits for a version server that
    // does not answer).
    HWND ExpectLoginWindow()
    {
        HWND login = lobby_->WaitWindow(kLoginClass, kLobbyStepMs);
        EXPECT_NE(login, nullptr) << "exit " << lobby_->WaitExit(0) << "\n" << ReadAll(FailureLogPath());
        HWND frame = ProcessWindow(lobby_->Id(), kLobbyClass);
        EXPECT_NE(frame, nullptr);
        EXPECT_FALSE(IsWindowVisible(frame));
        return login;
    }
    void CloseLoginWindow(HWND login)
    {
        PostMessageA(login, WM_COMMAND, IDC_CLOSE_FRAME, 0);
        EXPECT_EQ(lobby_->WaitExit(15000), 0u);
    }
    std::string Log() { return ReadAll(FailureLogPath()); }

    // Types the account and a password into the login window and logs on;
    // the frame once it shows.
    HWND LogOn(HWND login, const char* name)
    {
        EXPECT_TRUE(TypeLogon(login, name));
        HWND frame = nullptr;
        EXPECT_TRUE(WaitFor([&] { return (frame = ProcessWindow(lobby_->Id(), kLobbyClass, true)) != nullptr; }, 20000))
            << peer_.Command("login count") << "\n" << ShownWindowsOf(lobby_->Id()) << Log();
        return frame;
    }
    // WM_CLOSE on the logged-on frame opens the exit window; a second close
    // while it runs opens no other.
    HWND OpenExitWindow(HWND frame)
    {
        PostMessageA(frame, WM_CLOSE, 0, 0);
        HWND exit = nullptr;
        EXPECT_TRUE(WaitFor([&] { return (exit = FindExitWindow()) != nullptr; }, 10000));
        DWORD_PTR ignored = 0;
        EXPECT_NE(SendMessageTimeoutA(frame, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored), 0);
        int count = 0;
        for (HWND w = FindWindowExA(nullptr, nullptr, "#32770", kExitTitle); w != nullptr;
             w = FindWindowExA(nullptr, w, "#32770", kExitTitle))
            ++count;
        EXPECT_EQ(count, 1);
        return exit;
    }
    HWND FindExitWindow()
    {
        HWND window = FindWindowA("#32770", kExitTitle);
        return window != nullptr && IsWindowVisible(window) ? window : nullptr;
    }

    CPeerControl peer_;
    std::unique_ptr<CLobbyFolder> lobby_;
    std::string http_;
};

TEST_F(StartupEndToEnd, DashNShowsTheLoginWindowRecordsTheInstallPathAndAsksNoVersionServer)
{
    StoreInstallPath(lobby_->Folder() + "\\");  // as an installer may have stored it
    ASSERT_TRUE(CopyFileA(RECORDING_DOWNLOAD, lobby_->File("download.dll").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(RECORDING_RAPPORT, lobby_->File("rapport.dll").c_str(), FALSE));
    ASSERT_TRUE(lobby_->Start("-n"));
    HWND login = ExpectLoginWindow();
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(WaitFor([&] { return ReadInstallPath() == lobby_->Folder(); }, 5000)) << ReadInstallPath();
    EXPECT_EQ(peer_.Command("update requests"), "ok 0");
    EXPECT_EQ(peer_.Command("version queries"), "ok 0");

    // A second lobby fronts the first's login window and ends without a window of its own.
    CLobbyFolder second(GAMEHUB_TEST_DIST, "second");
    ASSERT_TRUE(second.Start("-n"));
    EXPECT_EQ(second.WaitExit(15000), 0u);
    EXPECT_TRUE(IsWindowVisible(login));
    EXPECT_FALSE(IsWindowVisible(ProcessWindow(lobby_->Id(), kLobbyClass)));

    CloseLoginWindow(login);
    EXPECT_EQ(ProcessWindow(lobby_->Id(), kLobbyClass), nullptr);
    // Every component was released on the way out.
    EXPECT_EQ(ReadAll(lobby_->File("download.dll.record")), "create\r\nrelease\r\n");
    EXPECT_EQ(ReadAll(lobby_->File("rapport.dll.record")), "create\r\nstart\r\nrelease\r\n");
}

TEST_F(StartupEndToEnd, ALogonShowsTheFrameWhoseCloseAsksSwitchesAccountsAndExits)
{
    CShellTrayStandIn tray;
    ASSERT_NE(tray.Window(), nullptr);
    const auto hasIcon = [&](HWND frame) { return tray.IconOf(frame).has_value(); };
    ASSERT_TRUE(CopyFileA(RECORDING_RAPPORT, lobby_->File("rapport.dll").c_str(), FALSE));
    ASSERT_TRUE(lobby_->Start("-n"));
    HWND login = ExpectLoginWindow();
    ASSERT_NE(login, nullptr);
    HWND frame = LogOn(login, "player1");
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(IsWindowVisible(login));
    EXPECT_TRUE(IsZoomed(frame));
    // The tray icon comes with the frame: the program's icon, its mouse
    // messages sent to the frame as 1128.
    EXPECT_TRUE(WaitFor([&] { return hasIcon(frame); }, 5000));
    std::optional<CShellTrayStandIn::tagIcon> icon = tray.IconOf(frame);
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(icon->uCallbackMessage, 1128u);
    EXPECT_EQ(icon->uFlags & (NIF_MESSAGE | NIF_ICON), UINT(NIF_MESSAGE | NIF_ICON));
    EXPECT_EQ(peer_.Command("login request 0").substr(0, 9), "ok valid ");
    EXPECT_EQ(ReadAll(lobby_->File("config\\users\\player1\\user.ini")).empty(), false);

    // No place chosen yet ("CityDisplay" 2): the city popup asks; its first
    // button shows the place.
    HWND city = lobby_->WaitWindow("TaloriaCityDrift", 10000);
    ASSERT_NE(city, nullptr);
    PostMessageA(city, WM_COMMAND, 1000, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(city); }, 5000));

    // The close asks; cancel changes nothing.
    HWND exit = OpenExitWindow(frame);
    ASSERT_NE(exit, nullptr);
    PostMessageA(exit, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(exit); }, 5000));
    EXPECT_TRUE(IsWindowVisible(frame));
    EXPECT_FALSE(IsWindowVisible(login));
    EXPECT_TRUE(hasIcon(frame));

    // Switch account: the login window again, the frame and its tray icon hidden.
    exit = OpenExitWindow(frame);
    ASSERT_NE(exit, nullptr);
    PostMessageA(exit, WM_COMMAND, kSwitchAccount, 0);
    EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(login) && !IsWindowVisible(frame); }, 10000));
    EXPECT_TRUE(WaitFor([&] { return !hasIcon(frame); }, 5000));
    // The friend list was told and the choice went with the first account's profile.
    EXPECT_TRUE(WaitFor([&] { return ReadAll(lobby_->File("rapport.dll.record")).find("stop") != std::string::npos; },
                        5000));
    EXPECT_EQ(GetPrivateProfileIntA("CityDisplay", "Enable", -1, lobby_->File("config\\users\\player1\\user.ini").c_str()),
              1);

    // A second account logs on; exit ends the lobby with its options written.
    ASSERT_EQ(LogOn(login, "player2"), frame);
    EXPECT_EQ(peer_.Command("login count"), "ok 2");
    EXPECT_TRUE(WaitFor([&] { return hasIcon(frame); }, 5000));
    exit = OpenExitWindow(frame);
    ASSERT_NE(exit, nullptr);
    PostMessageA(exit, WM_COMMAND, kExit, 0);
    EXPECT_EQ(lobby_->WaitExit(15000), 0u);
    EXPECT_FALSE(hasIcon(frame));
    EXPECT_EQ(ReadAll(lobby_->File("config\\users\\player2\\user.ini")).empty(), false);
    // The friend list starts with the lobby; each logon names its account and
    // starts the session again that the switch before it stopped.
    EXPECT_EQ(ReadAll(lobby_->File("rapport.dll.record")),
              "create\r\nstart\r\nlogon player1\r\nstart\r\nstop\r\nlogon player2\r\nstart\r\nstop\r\nrelease\r\n");
}

TEST_F(StartupEndToEnd, AMatchingListGoesOnToTheLoginWindow)
{
    ListInstalled("gamehub_7.exe", "gamehub.exe");
    ListInstalled("socket_3.lua", "script\\socket.lua");
    ASSERT_EQ(peer_.Command("version pad 20000"), "ok");  // longer than one 8 KiB read
    WritePrivateProfileStringA("Version", "res", "0123456789ABCDEF0123456789ABCDEF", lobby_->File("verinfo.ini").c_str());
    ASSERT_EQ(peer_.Command("version item res_2.zip 0123456789abcdef0123456789abcdef 99"), "ok");
    ASSERT_TRUE(lobby_->Start(""));
    HWND login = ExpectLoginWindow();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(GetFileAttributesA(lobby_->File("update.dat").c_str()), INVALID_FILE_ATTRIBUTES);
    std::string requests = Requests();
    EXPECT_EQ(requests.rfind("/verify.xml?loc=", 0), 0u) << requests;
    EXPECT_EQ(peer_.Command("version queries"), "ok 0");
    CloseLoginWindow(login);
}

TEST_F(StartupEndToEnd, StaleFilesAreHandedToTheUpdaterByItsQuotedPath)
{
    CopyFileA(UPDATE_RECORDER, lobby_->File("update.exe").c_str(), FALSE);
    CreateDirectoryA(lobby_->File("update").c_str(), nullptr);
    CreateDirectoryA(lobby_->File("update\\kept").c_str(), nullptr);
    WriteAll(lobby_->File("update\\old.zip"), "old");
    WriteAll(lobby_->File("update\\kept\\inside.txt"), "kept");
    ListInstalled("gamehub_7.exe", "gamehub.exe");
    ASSERT_EQ(peer_.Command("version item welcome_2.exe FEDCBA9876543210FEDCBA9876543210 1234"), "ok");
    ASSERT_EQ(peer_.Command("version item ..\\evil.exe FEDCBA9876543210FEDCBA9876543210 1"), "ok");
    ASSERT_TRUE(lobby_->Start(""));
    EXPECT_EQ(lobby_->WaitExit(30000), 0u) << Log();

    EXPECT_EQ(ReadAll(lobby_->File("update.dat")), "welcome_2.exe,FEDCBA9876543210FEDCBA9876543210,1234\r\n");
    EXPECT_TRUE(WaitFor([&] { return !ReadAll(lobby_->File("update.exe.args")).empty(); }, 15000));
    EXPECT_EQ(ReadAll(lobby_->File("update.exe.args")), "\"" + lobby_->File("update.exe") + "\" \\update.dat\r\n");
    EXPECT_EQ(GetFileAttributesA(lobby_->File("update\\old.zip").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(ReadAll(lobby_->File("update\\kept\\inside.txt")), "kept");
    EXPECT_NE(Log().find("skipped list item [..\\evil.exe"), std::string::npos) << Log();
}

TEST_F(StartupEndToEnd, APendingUpdaterReplacesTheOldOneBeforeTheCheck)
{
    WriteAll(lobby_->File("update.exe_"), "new updater");
    ASSERT_TRUE(lobby_->Start("-n"));
    HWND login = ExpectLoginWindow();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(ReadAll(lobby_->File("update.exe")), "new updater");
    EXPECT_EQ(GetFileAttributesA(lobby_->File("update.exe_").c_str()), INVALID_FILE_ATTRIBUTES);
    CloseLoginWindow(login);
}

TEST_F(StartupEndToEnd, EachHttpMisbehaviourIsLoggedAndTheNextAddressTried)
{
    struct Case {
        const char* mode;
        const char* logged;
    } cases[] = {
        {"status 404", "requested URL not found http://"},
        {"status 503", "server capacity reached http://"},
        {"nolength", "queryinfo func return error http://"},
        {"empty", "reads length not match http://"},
        {"bytes 21", "reads length not match http://"},
        {"html1", "buffer being in collision with html1 error http://"},
        {"html2", "buffer being in collision with html2 error http://"},
    };
    ListInstalled("gamehub_7.exe", "gamehub.exe");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        DeleteFileA(FailureLogPath().c_str());
        ASSERT_EQ(peer_.Command("update reset"), "ok");
        ASSERT_EQ(peer_.Command(std::string("update file verify.xml ") + c.mode + " 1"), "ok");
        ASSERT_TRUE(lobby_->Start(""));
        HWND login = ExpectLoginWindow();
        ASSERT_NE(login, nullptr);
        EXPECT_NE(Log().find(c.logged), std::string::npos) << Log();
        EXPECT_EQ(peer_.Command("update requests"), "ok 2");  // the first host, then the second
        CloseLoginWindow(login);
    }
}

TEST_F(StartupEndToEnd, ABadListOrAClosedConnectionHaveTheirOwnWays)
{
    ListInstalled("gamehub_7.exe", "gamehub.exe");
    // A list that does not parse: the reader's error is logged and the start goes on at once.
    ASSERT_EQ(peer_.Command("update file verify.xml badxml 0 1"), "ok");
    ASSERT_TRUE(lobby_->Start(""));
    HWND login = ExpectLoginWindow();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(peer_.Command("update requests"), "ok 1");
    EXPECT_EQ(GetFileAttributesA(lobby_->File("update.dat").c_str()), INVALID_FILE_ATTRIBUTES);
    CloseLoginWindow(login);

    // A connection closed without an answer: element's reader asks the same address again.
    DeleteFileA(FailureLogPath().c_str());
    ASSERT_EQ(peer_.Command("update reset"), "ok");
    ASSERT_EQ(peer_.Command("update file verify.xml close 0 1"), "ok");
    ASSERT_TRUE(lobby_->Start(""));
    login = ExpectLoginWindow();
    ASSERT_NE(login, nullptr);
    EXPECT_NE(Log().find("url-socket down request"), std::string::npos) << Log();
    std::string requests = Requests();
    EXPECT_EQ(std::count(requests.begin(), requests.end(), '\n'), 2) << requests;
    CloseLoginWindow(login);
}

TEST_F(StartupEndToEnd, WithHttpDeadTheUdpAnswerDecides)
{
    // Nothing answers HTTP on these ports: every fetch fails at once.
    unsigned short closed = static_cast<unsigned short>(std::atoi(peer_.Command("version closed-port").c_str() + 3));
    WriteServers(PeerPort("HUB_PEER_VERSION_UDP"), "127.0.0.1:" + std::to_string(PeerPort("HUB_PEER_REFUSED")),
                 "127.0.0.1:" + std::to_string(PeerPort("HUB_PEER_REFUSED")));

    // No record: nothing stale, at once.
    ASSERT_EQ(peer_.Command("version udp records 0"), "ok");
    ASSERT_TRUE(lobby_->Start(""));
    HWND login = ExpectLoginWindow();
    ASSERT_NE(login, nullptr);
    std::string query = peer_.Command("version query 0");
    EXPECT_EQ(query.substr(0, 13), "ok 100 100 16") << query;
    EXPECT_EQ(peer_.Command("version queries"), "ok 1");
    CloseLoginWindow(login);

    // A bad header: the download-latest box, and the lobby ends.
    ASSERT_EQ(peer_.Command("version reset"), "ok");
    ASSERT_EQ(peer_.Command("version udp badhead"), "ok");
    ASSERT_TRUE(lobby_->Start(""));
    std::string text;
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (box = MessageBoxOf(lobby_->Id(), &text)) != nullptr; }, 30000)) << Log();
    EXPECT_NE(text.find("下载最新版本"), std::string::npos) << text;
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(lobby_->WaitExit(15000), 0u);
    EXPECT_EQ(ProcessWindow(lobby_->Id(), kLoginClass), nullptr);

    // Records: the stale ones go to update.dat and the updater.
    CopyFileA(UPDATE_RECORDER, lobby_->File("update.exe").c_str(), FALSE);
    ASSERT_EQ(peer_.Command("version reset"), "ok");
    ListInstalled("gamehub_7.exe", "gamehub.exe");
    ASSERT_EQ(peer_.Command("version item welcome_2.exe FEDCBA9876543210FEDCBA9876543210 1234"), "ok");
    ASSERT_EQ(peer_.Command("version udp records 2"), "ok");
    ASSERT_TRUE(lobby_->Start(""));
    EXPECT_EQ(lobby_->WaitExit(30000), 0u) << Log();
    EXPECT_EQ(ReadAll(lobby_->File("update.dat")), "welcome_2.exe,FEDCBA9876543210FEDCBA9876543210,1234\r\n");
    EXPECT_TRUE(WaitFor([&] { return !ReadAll(lobby_->File("update.exe.args")).empty(); }, 15000));
    DeleteFileA(lobby_->File("update.dat").c_str());

    // A reply that is not whole records is no answer: three queries 3 s apart, then the start goes on.
    // A timer never fires early, so two intervals take 6 s at least; a busy
    // machine makes them longer, by far less than two more intervals.
    ASSERT_EQ(peer_.Command("version reset"), "ok");
    ASSERT_EQ(peer_.Command("version udp badsize"), "ok");
    ASSERT_TRUE(lobby_->Start(""));
    ASSERT_EQ(peer_.Command("version wait 1 30000"), "ok");
    DWORD first = GetTickCount();
    ASSERT_EQ(peer_.Command("version wait 3 30000"), "ok");
    DWORD third = GetTickCount() - first;
    std::printf("the first query to the third: %lu ms\n", static_cast<unsigned long>(third));
    EXPECT_GE(third, 5000u);
    EXPECT_LE(third, 12000u);
    login = ExpectLoginWindow();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(peer_.Command("version queries"), "ok 3");
    CloseLoginWindow(login);

    // A closed port is silence: three queries, then the start goes on.
    WriteServers(closed, "127.0.0.1:" + std::to_string(PeerPort("HUB_PEER_REFUSED")),
                 "127.0.0.1:" + std::to_string(PeerPort("HUB_PEER_REFUSED")));
    DWORD started = GetTickCount();
    ASSERT_TRUE(lobby_->Start(""));
    login = ExpectLoginWindow();
    ASSERT_NE(login, nullptr);
    EXPECT_GE(GetTickCount() - started, 8000u);
    CloseLoginWindow(login);
}

// The mutex "TaloriaLobby" marks a lobby only while its start runs; once the
// start has returned, the main window alone does.
bool LobbyMutexExists()
{
    HANDLE mutex = OpenMutexA(SYNCHRONIZE, FALSE, "TaloriaLobby");
    if (mutex == nullptr) return false;
    CloseHandle(mutex);
    return true;
}

TEST_F(StartupEndToEnd, ASecondStartWhileTheFirstIsInItsCheckEndsWithoutAWindow)
{
    ListInstalled("gamehub_7.exe", "gamehub.exe");
    ASSERT_EQ(peer_.Command("update file verify.xml silent 0 1"), "ok");  // the first check waits for its answer
    ASSERT_TRUE(lobby_->Start(""));
    ASSERT_EQ(peer_.Command("update wait 1 20000"), "ok");
    EXPECT_TRUE(LobbyMutexExists());
    CLobbyFolder second(GAMEHUB_TEST_DIST, "second");
    ASSERT_TRUE(second.Start("-n"));
    EXPECT_EQ(second.WaitExit(15000), 0u);
    ASSERT_EQ(peer_.Command("update release"), "ok");
    HWND login = ExpectLoginWindow();
    ASSERT_NE(login, nullptr);
    // The login window is the start's last step; the start returns just after.
    EXPECT_TRUE(WaitFor([] { return !LobbyMutexExists(); }, 30000));
    CloseLoginWindow(login);
}

TEST_F(StartupEndToEnd, TheStartEndsInABoxWhenItsSplashTheUpdaterOrTheListCannotBeHad)
{
    struct Case {
        const char* what;
        std::function<void(CLobbyFolder&)> damage;
        const char* text;
    } cases[] = {
        {"no updater", [](CLobbyFolder& lobby) { DeleteFileA(lobby.File("update.exe").c_str()); }, "下载最新版本"},
        {"update.dat not writable",
         [](CLobbyFolder& lobby) { CreateDirectoryA(lobby.File("update.dat").c_str(), nullptr); }, "下载最新版本"},
        {"splash damaged",
         [](CLobbyFolder& lobby) { WriteAll(lobby.File("res\\MainWnd\\Splash\\Loading_bg.png"), "not a picture"); },
         "下载最新版本"},
    };
    ASSERT_EQ(peer_.Command("version item welcome_2.exe FEDCBA9876543210FEDCBA9876543210 1234"), "ok");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CLobbyFolder lobby(GAMEHUB_TEST_DIST, "box");
        WriteNexus(lobby.File("nexusEx.dat"), PeerPort("HUB_PEER_VERSION_UDP"), http_, http_, std::getenv("HUB_PEER_HOST"),
                   "本地");
        c.damage(lobby);
        ASSERT_TRUE(lobby.Start(""));
        std::string text;
        HWND box = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (box = MessageBoxOf(lobby.Id(), &text)) != nullptr; }, 60000)) << Log();
        EXPECT_NE(text.find(c.text), std::string::npos) << text;
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(lobby.WaitExit(15000), 0u);
        EXPECT_EQ(ProcessWindow(lobby.Id(), kLoginClass), nullptr);
    }
}

TEST_F(StartupEndToEnd, TheRealUpdaterInstallsTheStaleFileAndStartsTheLobbyAgain)
{
    // The update server's folder, in both names: the host's /tmp is Wine's Z:\tmp.
    const std::string served = "/tmp/hub-startup-release-" + std::to_string(GetCurrentProcessId());
    const std::string servedWine = "Z:" + served;
    CreateDirectoryA(servedWine.c_str(), nullptr);
    WriteAll(servedWine + "\\extra_2.txt", "hello from the update server");
    ASSERT_EQ(peer_.Command("update folder " + served), "ok");
    ListInstalled("gamehub_7.exe", "gamehub.exe");
    ASSERT_EQ(peer_.Command("version item extra_2.txt " + Digest(servedWine + "\\extra_2.txt") + " 28"), "ok");

    ASSERT_TRUE(lobby_->Start(""));
    EXPECT_EQ(lobby_->WaitExit(30000), 0u) << Log();
    // The updater restarts the lobby with "-n": its login window, in a process of its own.
    HWND login = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (login = FindWindowA(kLoginClass, nullptr)) != nullptr && IsWindowVisible(login); },
                        60000))
        << Log();
    EXPECT_EQ(ReadAll(lobby_->File("extra.txt")), "hello from the update server");
    DWORD process = 0;
    GetWindowThreadProcessId(login, &process);
    HANDLE restarted = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, process);
    PostMessageA(login, WM_COMMAND, IDC_CLOSE_FRAME, 0);
    EXPECT_EQ(WaitForSingleObject(restarted, 15000), WAIT_OBJECT_0);
    CloseHandle(restarted);
    DeleteFileA((servedWine + "\\extra_2.txt").c_str());
    RemoveDirectoryA(servedWine.c_str());
}

TEST_F(StartupEndToEnd, AMissingOrDamagedAddressFileIsLoggedAndTheDefaultsAsked)
{
    struct Case {
        const char* what;
        std::string bytes;  // "" for no file
        const char* code;
    } cases[] = {
        {"missing", "", "nexusEx.dat##100"},
        {"empty", std::string(), "nexusEx.dat##200"},
        {"too short", "not a coded file", "nexusEx.dat##200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteFileA(FailureLogPath().c_str());
        DeleteFileA(lobby_->File("nexusEx.dat").c_str());
        if (std::string(c.what) != "missing") WriteAll(lobby_->File("nexusEx.dat"), c.bytes);
        ASSERT_TRUE(lobby_->Start(""));
        HWND login = ExpectLoginWindow();  // no list from the defaults: the start goes on
        ASSERT_NE(login, nullptr);
        std::string log = Log();
        EXPECT_NE(log.find(c.code), std::string::npos) << log;
        // The built-in servers, in order: both host names, then both addresses.
        std::size_t host = log.find("http://update.taloria.example/verify.xml?loc=");
        std::size_t address = log.find("http://127.0.0.1/verify.xml?loc=");
        EXPECT_NE(host, std::string::npos) << log;
        EXPECT_NE(address, std::string::npos) << log;
        EXPECT_LT(host, address) << log;
        CloseLoginWindow(login);
    }
}

TEST_F(StartupEndToEnd, WithoutItsSplashTheStartEndsInTheDownloadLatestBox)
{
    ASSERT_TRUE(DeleteFileA(lobby_->File("res\\MainWnd\\Splash\\Loading_bg.png").c_str()));
    ASSERT_TRUE(lobby_->Start(""));
    std::string text;
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (box = MessageBoxOf(lobby_->Id(), &text)) != nullptr; }, 30000));
    EXPECT_NE(text.find("下载最新版本"), std::string::npos);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(lobby_->WaitExit(15000), 0u);
    EXPECT_EQ(peer_.Command("update requests"), "ok 0");
}

}  // namespace
