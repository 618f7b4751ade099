// Benchmark under Wine: the lobby at rest. The real gamehub.exe (-n, from a
// copy of the staged install folder with the demo game clients beside it)
// logs on against the platform peer, its tree filled with the demo list, and
// is left without input; over the same 30 s a minimal program (this one,
// started again with --idle-window: one window and its message loop) idles
// beside it. The CPU time (user and system) each spent in that time is
// printed, and the lobby's as a ratio of the minimal one's; a lobby that does
// nothing at rest stays near it. Wine's GetProcessTimes answers for another
// process with the caller's own times, so the times are read where the
// system keeps them: /proc/<pid>/stat of the host processes that run the two
// programs (found by their command lines through Z:\proc), in clock ticks of
// 10 ms.
//   HUB_PEER_HOST=auto scripts/with-peer.sh build/win32/bin/gamehub_idle_bench.exe [seconds]
// With WINE_MODE=x11 and a DISPLAY (Xvfb) the lobby runs under the X11 driver
// with the pointer resting over it.
#include "LobbyProcess.h"
#include "PeerControl.h"
#include "RemoteTree.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace lobby;

constexpr const char* kIdleClass = "GamehubIdleBench";
constexpr const char* kDemoGames[] = {"DemoCards.exe", "DemoChess.exe", "DemoStars.exe", "DemoMahjong.exe"};
constexpr int kDemoNodes = 21;  // the hall, 9 games, 11 rooms

// The reference: one window, its message loop, nothing else.
int IdleWindow()
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kIdleClass;
    windowClass.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, kIdleClass, "idle", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                  nullptr, windowClass.hInstance, nullptr);
    if (window == nullptr) return 1;
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    return 0;
}

constexpr double kClockTicks = 100;  // the host's clock ticks a second

// The host processes whose command line holds the marker.
std::vector<std::string> HostProcesses(const std::string& marker)
{
    std::vector<std::string> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("Z:\\proc", error)) {
        const std::string pid = entry.path().filename().string();
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string commandLine = ReadAll("Z:\\proc\\" + pid + "\\cmdline");
        std::replace(commandLine.begin(), commandLine.end(), '\0', ' ');
        if (commandLine.find(marker) != std::string::npos) found.push_back(pid);
    }
    return found;
}

// User and system time of the processes, from the fields after the name.
double CpuSeconds(const std::vector<std::string>& pids)
{
    double ticks = 0;
    for (const std::string& pid : pids) {
        std::string stat = ReadAll("Z:\\proc\\" + pid + "\\stat");
        std::size_t name = stat.rfind(')');
        if (name == std::string::npos) return -1;
        std::istringstream fields(stat.substr(name + 1));
        std::string field;
        for (int i = 0; i < 11 && fields >> field; ++i) {
        }
        double user = 0, system = 0;
        if (!(fields >> user >> system)) return -1;
        ticks += user + system;
    }
    return ticks / kClockTicks;
}

// A window as the output names it: its class and control id.
std::string WindowName(HWND window)
{
    if (window == nullptr) return "none";
    char name[64] = "";
    GetClassNameA(window, name, sizeof(name));
    return std::string(name) + " (id " + std::to_string(GetDlgCtrlID(window)) + ")";
}

int Fail(const char* what)
{
    std::fprintf(stderr, "gamehub_idle_bench: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--idle-window") == 0) return IdleWindow();
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;

    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    const char* host = std::getenv("HUB_PEER_HOST");
    CPeerControl peer;
    if (host == nullptr || !peer.Connect(PeerPort("HUB_PEER_CONTROL")))
        return Fail("run through scripts/with-peer.sh with HUB_PEER_HOST=auto");
    for (const char* line : {"reset", "conversation login", "login reset", "gamelist demo"})
        if (peer.Command(line) != "ok") return Fail(line);

    CLobbyFolder lobbyFolder(GAMEHUB_TEST_DIST, "idle bench");
    for (const char* game : kDemoGames)
        CopyFileA((std::string(DEMO_GAMES) + "\\" + game).c_str(), lobbyFolder.File(game).c_str(), FALSE);
    const std::string http = "127.0.0.1:" + std::to_string(PeerPort("HUB_PEER_HTTP"));
    if (!WriteNexus(lobbyFolder.File("nexusEx.dat"), PeerPort("HUB_PEER_VERSION_UDP"), http, http, host, "本地").empty())
        return Fail("nexusEx.dat not written");
    if (!lobbyFolder.Start("-n")) return Fail("gamehub.exe not started");
    HWND login = lobbyFolder.WaitWindow("7025LoginWnd", 60000);
    if (login == nullptr || !TypeLogon(login, "idleplayer")) return Fail("no login window");
    HWND frame = nullptr;
    if (!WaitFor([&] { return (frame = ProcessWindow(lobbyFolder.Id(), "TaloriaLobby", true)) != nullptr; }, 60000))
        return Fail("the frame did not show");
    if (HWND city = lobbyFolder.WaitWindow("TaloriaCityDrift", 5000)) PostMessageA(city, WM_COMMAND, 1000, 0);
    HWND tree = FindGameTree(frame);
    if (tree == nullptr) return Fail("no game tree");
    CRemoteTree remote(lobbyFolder.Handle(), tree);
    if (!WaitFor([&] { return remote.Count() == kDemoNodes; }, 10000)) return Fail("the tree is not the demo list's");

    // The minimal program beside it.
    char self[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    const std::string idleMarker = "--idle-window " + std::to_string(GetCurrentProcessId());
    std::string commandLine = "\"" + std::string(self) + "\" " + idleMarker;
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION idle{};
    if (!CreateProcessA(self, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &idle))
        return Fail("the minimal program did not start");
    CloseHandle(idle.hThread);
    WaitFor([&] { return FindProcessWindow(idle.dwProcessId, kIdleClass) != nullptr; }, 30000);

    // Both settle (the frame's first paints, the program's start), then the
    // same span is measured for both.
    Sleep(5000);
    const std::vector<std::string> lobbyPids = HostProcesses(lobbyFolder.Folder().substr(2) + "\\gamehub.exe");
    const std::vector<std::string> idlePids = HostProcesses(idleMarker);
    if (lobbyPids.size() != 1 || idlePids.size() != 1) return Fail("the host processes were not found in /proc");
    const double lobbyStart = CpuSeconds(lobbyPids), idleStart = CpuSeconds(idlePids);
    Sleep(DWORD(seconds) * 1000);
    const double lobbyCpu = CpuSeconds(lobbyPids) - lobbyStart;
    const double idleCpu = CpuSeconds(idlePids) - idleStart;
    const bool stillThere = lobbyFolder.WaitExit(0) == STILL_ACTIVE && remote.Count() == kDemoNodes;
    // A blinking caret is the system's timer at rest: where the focus and
    // the caret stand in the lobby.
    GUITHREADINFO gui{};
    gui.cbSize = sizeof(gui);
    GetGUIThreadInfo(GetWindowThreadProcessId(frame, nullptr), &gui);

    if (HWND window = FindProcessWindow(idle.dwProcessId, kIdleClass)) PostMessageA(window, WM_CLOSE, 0, 0);
    PostThreadMessageA(idle.dwThreadId, WM_QUIT, 0, 0);
    if (WaitForSingleObject(idle.hProcess, 5000) != WAIT_OBJECT_0) TerminateProcess(idle.hProcess, 0);
    CloseHandle(idle.hProcess);
    WSACleanup();
    if (!stillThere) return Fail("the lobby did not stay logged on");

    // The counts before the span show that the counter moves: the lobby's
    // start and logon, the minimal program's start.
    std::printf("CPU before the span: lobby %.2f s, minimal window program %.2f s\n", lobbyStart, idleStart);
    std::printf("lobby at rest, %d s: %.2f s CPU; minimal window program: %.2f s CPU\n", seconds, lobbyCpu, idleCpu);
    // Clock ticks of 10 ms: a program at rest may show none in the whole span.
    std::printf("lobby's focus: %s; caret: %s%s\n", WindowName(gui.hwndFocus).c_str(), WindowName(gui.hwndCaret).c_str(),
                (gui.flags & GUI_CARETBLINKING) != 0 ? ", blinking" : "");
    if (idleCpu > 0) std::printf("ratio lobby / minimal: %.2f\n", lobbyCpu / idleCpu);
    else if (lobbyCpu <= 0) std::printf("ratio lobby / minimal: equal, neither used a tick\n");
    else std::printf("ratio lobby / minimal: none, the minimal program used no tick\n");
    return 0;
}
