// The lobby's start-up check under Wine while it digests a large installed
// file (200 MiB, listed current in the version list): how long its splash
// takes to answer a sent message (WM_NULL, every 10 ms) against the idle
// window of a minimal program probed the same way in the same run, and the
// lobby's peak memory against the file's size (the host's accounting of
// the process).
//   scripts/with-peer.sh build/win32/bin/startup_check_bench.exe [MiB]
#include "LobbyProcess.h"
#include "LogonIds.h"
#include "MD5Checksum.h"
#include "PeerControl.h"
#include "WindowProbe.h"

#include <cstdio>
#include <fstream>

using namespace probe;

namespace {

const char* const kLoginClass = "7025LoginWnd";

// Writes the file in 1 MiB blocks of noise, cutting the last block to what remains: 200 MiB takes
// 200 full blocks, and 1.5 MiB would take one full block and half of the next. A size of 0 gives
// an empty file. The result is false when any write failed.
bool WriteNoise(const std::string& path, unsigned long long bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    CNoise noise;
    std::vector<char> block(1 << 20);
    for (unsigned long long written = 0; written < bytes; written += block.size()) {
        noise.Fill(block.data(), block.size());
        out.write(block.data(), std::streamsize(std::min<unsigned long long>(block.size(), bytes - written)));
    }
    return bool(out);
}

int Fail(const char* what)
{
    return BenchFailed("startup_check_bench", what);
}

}  // namespace

int main(int argc, char** argv)
{
    // The size in MiB comes from the first argument, 200 when it is not given.
    unsigned long mebibytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 200;
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    CPeerControl peer;
    if (!peer.Connect(PeerPort("HUB_PEER_CONTROL"))) return Fail("no peer (run through scripts/with-peer.sh)");
    const std::string bin = ThisProgramFolder();

    lobby::CLobbyFolder folder(GAMEHUB_TEST_DIST, "check bench");
    const unsigned long long size = 1024ull * 1024 * mebibytes;
    if (!WriteNoise(folder.File("big.dat"), size)) return Fail("cannot write the installed file");
    const std::string digest = CMD5Checksum::GetMD5(folder.File("big.dat").c_str());
    std::string http = "127.0.0.1:" + std::to_string(PeerPort("HUB_PEER_HTTP"));
    lobby::WriteNexus(folder.File("nexusEx.dat"), PeerPort("HUB_PEER_VERSION_UDP"), http, http, "127.0.0.1", "本地");
    // The list is cleared and then names the file with the digest and size of the bytes just
    // written, so the start-up check finds it current and does not fetch it.
    if (peer.Command("version clear") != "ok" ||
        peer.Command("version item big_1.dat " + digest + " " + std::to_string(size)) != "ok")
        return Fail("the peer does not list the file");

    tagProbe reference, splash;
    if (!ProbeIdleWindow(bin + "one_window.exe", bin, reference)) return Fail("one_window.exe shows no window");

    if (!folder.Start("")) return Fail("gamehub.exe does not start");
    DWORD process = folder.Id();
    HWND window = nullptr;
    // Waits up to 3000 times 10 ms for any visible window of the lobby's process, which is taken
    // as its splash.
    for (int i = 0; i < 3000 && (window = VisibleWindowOf(process)) == nullptr; ++i) Sleep(10);
    if (window == nullptr) return Fail("gamehub.exe shows no splash");
    // When no host process is found, hostPid stays empty and the three memory figures stay -1.
    std::string hostPid = HostProcess(folder.Folder() + "\\gamehub.exe");
    long firstResident = -1, peakResident = -1, peakAnonymous = -1;
    double started = Now();
    HWND login = nullptr;
    // Each turn sends the splash one WM_NULL, samples the host's memory figures and sleeps 10 ms.
    // It ends when the login window appears or after 300 s. It also ends early when the splash is
    // gone.
    while ((login = lobby::ProcessWindow(process, kLoginClass, true)) == nullptr && Now() - started < 300000) {
        if (!ProbeOnce(window, splash)) break;
        if (!hostPid.empty()) {
            // The first reading is the resident size at the splash. VmHWM and RssAnon are kept as
            // their largest values seen.
            if (firstResident < 0) firstResident = StatusKiB(hostPid, "VmRSS");
            peakResident = std::max(peakResident, StatusKiB(hostPid, "VmHWM"));
            peakAnonymous = std::max(peakAnonymous, StatusKiB(hostPid, "RssAnon"));
        }
        Sleep(kProbeEveryMs);
    }
    double checked = Now();
    // After an early end the login window may still be coming, so it gets up to 60 s more.
    if (login == nullptr) login = folder.WaitWindow(kLoginClass, 60000);
    // The peer was asked only when its reply begins with "ok ".
    bool asked = peer.Command("update requests").rfind("ok ", 0) == 0;
    if (login != nullptr) PostMessageA(login, WM_COMMAND, IDC_CLOSE_FRAME, 0);

    std::printf("installed file: %lu MiB, listed current; the splash ended after %.1f s, %s%s\n", mebibytes,
                (checked - started) / 1000, login != nullptr ? "the login window showed" : "NO login window showed",
                asked ? "" : " (the peer was not asked)");
    std::printf("answer to WM_NULL in ms, worst / 99th percentile / median: idle window %s; splash %s\n",
                Summary(reference).c_str(), Summary(splash).c_str());
    PrintVerdict("splash", splash, reference);
    // Peaks are in KiB, so they are multiplied by 1024 against the file's bytes: a peak of 51200
    // KiB on 200 MiB gives 52428800 / 209715200 = 0.250.
    std::printf("memory in MiB: installed file %.1f; lobby resident at its splash %.1f, peak resident %.1f, largest "
                "anonymous %.1f; ratio peak resident / file %.3f\n",
                double(size) / 1048576, firstResident / 1024.0, peakResident / 1024.0, peakAnonymous / 1024.0,
                double(peakResident) * 1024 / double(size));
    WSACleanup();
    // The exit code is 0 only when the login window showed.
    return login != nullptr ? 0 : 1;
}
