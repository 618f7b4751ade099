// The real lobby's start-up scenes for screenshots, each from a copy of the
// staged install folder against the platform peer:
//   startup_scenes <scene> <ready file> <done file>
// fading: the splash early in its fade; splash: the splash at full opacity
// (the version server holds its answer); login: the login window over the
// hidden frame; latest: the download-latest box (no splash picture); disk:
// the disk-space box (the folder on a small disk named by HUB_SMALL_DISK);
// frame: the main frame after a logon, the place question over it; plaza: the
// same with the question answered. The ready file is written once the
// scene shows; the lobby is ended when the done file appears.
#include "LobbyProcess.h"
#include "LogonIds.h"
#include "PeerControl.h"

#include <cstdio>
#include <cstdlib>

namespace {

using namespace lobby;

bool Exists(const char* path)
{
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

int Fail(const char* what)
{
    std::fprintf(stderr, "startup_scenes: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) return Fail("usage: startup_scenes <scene> <ready file> <done file>");
    const std::string scene = argv[1];
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    CPeerControl peer;
    if (!peer.Connect(PeerPort("HUB_PEER_CONTROL"))) return Fail("no peer");
    for (const char* line : {"reset", "conversation login", "login reset", "update reset", "version reset"})
        peer.Command(line);

    std::string dist = GAMEHUB_TEST_DIST;
    std::unique_ptr<CLobbyFolder> lobby;
    if (scene == "disk") {
        const char* small = std::getenv("HUB_SMALL_DISK");
        if (small == nullptr) return Fail("HUB_SMALL_DISK names no folder");
        lobby = std::make_unique<CLobbyFolder>(dist, "disk", std::string("Z:") + small);
    } else {
        lobby = std::make_unique<CLobbyFolder>(dist, scene);
    }
    std::string http = "127.0.0.1:" + std::to_string(PeerPort("HUB_PEER_HTTP"));
    const char* host = std::getenv("HUB_PEER_HOST");
    WriteNexus(lobby->File("nexusEx.dat"), PeerPort("HUB_PEER_VERSION_UDP"), http, http,
               host != nullptr ? host : "127.0.0.1", "本地");

    bool skip = scene == "login" || scene == "frame" || scene == "plaza";
    if (scene == "fading" || scene == "splash") peer.Command("update file verify.xml silent");
    if (scene == "latest") DeleteFileA(lobby->File("res\\MainWnd\\Splash\\Loading_bg.png").c_str());
    if (scene == "disk") {
        // One stale file: the hand-over needs room the small disk does not have.
        peer.Command("version item welcome_2.exe FEDCBA9876543210FEDCBA9876543210 1234");
    }
    if (!lobby->Start(skip ? "-n" : "")) return Fail("gamehub.exe not started");

    bool shown = false;
    if (scene == "fading") {
        shown = WaitFor([&] { return ProcessWindow(lobby->Id(), "#32770", true) != nullptr; }, 30000);
        Sleep(150);
    } else if (scene == "splash") {
        shown = WaitFor([&] { return ProcessWindow(lobby->Id(), "#32770", true) != nullptr; }, 30000);
        Sleep(2500);
    } else if (scene == "login") {
        shown = lobby->WaitWindow("7025LoginWnd", 30000) != nullptr;
        Sleep(6000);
    } else if (scene == "latest" || scene == "disk") {
        shown = WaitFor([&] { return MessageBoxOf(lobby->Id()) != nullptr; }, 30000);
        Sleep(500);
    } else if (scene == "frame" || scene == "plaza") {
        HWND login = lobby->WaitWindow("7025LoginWnd", 30000);
        if (login != nullptr && TypeLogon(login, "player1")) {
            shown = WaitFor([&] { return ProcessWindow(lobby->Id(), "TaloriaLobby", true) != nullptr; }, 30000);
            // plaza: the place question answered, the lobby as the player then sees it.
            if (scene == "plaza") {
                HWND city = lobby->WaitWindow("TaloriaCityDrift", 10000);
                if (city != nullptr) PostMessageA(city, WM_COMMAND, 1000, 0);
                shown = shown && city != nullptr && WaitFor([&] { return !IsWindowVisible(city); }, 5000);
            }
            Sleep(2000);
        }
    } else {
        return Fail("unknown scene");
    }
    if (!shown) return Fail(("scene " + scene + " not shown").c_str());
    WriteAll(std::string(argv[2]), "ready");
    WaitFor([&] { return Exists(argv[3]); }, 120000);
    peer.Command("update release");
    lobby.reset();
    WSACleanup();
    return 0;
}
