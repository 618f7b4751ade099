// The lobby's start under Wine, against a minimal Win32 program that opens
// one window, measured in the same run: process start to the login window
// shown with "-n", and with the version check against an empty list. Runs
// are interleaved and their medians compared:
//   scripts/with-peer.sh build/win32/bin/startup_bench.exe [runs]
#include "LobbyProcess.h"
#include "LogonIds.h"
#include "PeerControl.h"

#include <algorithm>
#include <cstdio>

namespace {

using namespace lobby;

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return double(to.QuadPart - from.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

// Starts the program and times it until a visible window of the class; then closes it.
double TimeToWindow(CLobbyFolder& folder, const std::string& program, const std::string& arguments,
                    const char* className, UINT closeCommand)
{
    LARGE_INTEGER start, shown;
    QueryPerformanceCounter(&start);
    std::string path = folder.File(program), commandLine = "\"" + path + "\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.Folder().c_str(),
                        &startup, &process))
        return -1;
    HWND window = nullptr;
    bool seen = WaitFor([&] { return (window = ProcessWindow(process.dwProcessId, className, true)) != nullptr; }, 60000);
    QueryPerformanceCounter(&shown);
    if (seen) PostMessageA(window, closeCommand == 0 ? WM_CLOSE : WM_COMMAND, closeCommand, 0);
    if (WaitForSingleObject(process.hProcess, 15000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return seen ? Milliseconds(start, shown) : -1;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    CPeerControl peer;
    if (!peer.Connect(PeerPort("HUB_PEER_CONTROL"))) {
        std::fprintf(stderr, "run through scripts/with-peer.sh\n");
        return 1;
    }
    peer.Command("conversation login");
    peer.Command("version clear");  // an empty version list: nothing stale
    CLobbyFolder folder(GAMEHUB_TEST_DIST, "bench");
    CopyFileA(ONE_WINDOW, folder.File("one_window.exe").c_str(), FALSE);
    std::string http = "127.0.0.1:" + std::to_string(PeerPort("HUB_PEER_HTTP"));
    WriteNexus(folder.File("nexusEx.dat"), PeerPort("HUB_PEER_VERSION_UDP"), http, http, "127.0.0.1", "本地");

    // One of each first, not counted: the files come into the cache.
    TimeToWindow(folder, "one_window.exe", "", "HubOneWindow", 0);
    TimeToWindow(folder, "gamehub.exe", "-n", "7025LoginWnd", IDC_CLOSE_FRAME);
    std::vector<double> reference, skip, check;
    for (int i = 0; i < runs; ++i) {
        reference.push_back(TimeToWindow(folder, "one_window.exe", "", "HubOneWindow", 0));
        skip.push_back(TimeToWindow(folder, "gamehub.exe", "-n", "7025LoginWnd", IDC_CLOSE_FRAME));
        check.push_back(TimeToWindow(folder, "gamehub.exe", "", "7025LoginWnd", IDC_CLOSE_FRAME));
    }
    double one = Median(reference), n = Median(skip), full = Median(check);
    std::printf("runs %d (medians)\n", runs);
    std::printf("one window (reference)          %8.1f ms\n", one);
    std::printf("gamehub -n to the login window   %8.1f ms  ratio %.2f\n", n, n / one);
    std::printf("gamehub with the check, empty list %6.1f ms  ratio %.2f\n", full, full / one);
    WSACleanup();
    return 0;
}
