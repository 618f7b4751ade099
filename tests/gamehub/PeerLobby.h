#pragma once
// What the lobby's end-to-end tests share: the control channel to the
// platform peer of scripts/with-peer.sh (HUB_PEER_HOST=auto) with the peer's
// servers reset, and a copy of the install folder with the demo game clients
// beside the lobby and the peer as its servers (nexusEx.dat).

#include "LobbyProcess.h"
#include "PeerControl.h"

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

namespace lobby {

// Connected to the peer and every line answered "ok"; what failed, or "".
inline std::string ResetPeer(CPeerControl& peer, std::initializer_list<const char*> lines)
{
    if (std::getenv("HUB_PEER_HOST") == nullptr || PeerPort("HUB_PEER_CONTROL") == 0)
        return "run through scripts/with-peer.sh with HUB_PEER_HOST=auto";
    if (!peer.Connect(PeerPort("HUB_PEER_CONTROL"))) return "no control channel";
    for (const char* line : lines)
        if (std::string reply = peer.Command(line); reply != "ok") return std::string(line) + ": " + reply;
    return "";
}

// A fresh copy of the install folder (dist) named after the test, with the
// demo games' clients (and, with folders, each game's folder of table and
// level files) beside the lobby, and nexusEx.dat naming the peer; null when
// any of it fails.
inline std::unique_ptr<CLobbyFolder> DemoLobby(const std::string& dist, const std::string& demoGames,
                                               const std::string& name, std::initializer_list<const char*> games,
                                               bool withFolders)
{
    auto folder = std::make_unique<CLobbyFolder>(dist, name);
    for (const char* game : games) {
        const std::string exe = std::string(game) + ".exe";
        if (!CopyFileA((demoGames + "\\" + exe).c_str(), folder->File(exe).c_str(), FALSE)) return nullptr;
        std::error_code failed;
        if (withFolders)
            std::filesystem::copy(demoGames + "\\" + game, folder->File(game), std::filesystem::copy_options::recursive,
                                  failed);
        if (failed) return nullptr;
    }
    const std::string http = "127.0.0.1:" + std::to_string(PeerPort("HUB_PEER_HTTP"));
    if (!WriteNexus(folder->File("nexusEx.dat"), PeerPort("HUB_PEER_VERSION_UDP"), http, http,
                    std::getenv("HUB_PEER_HOST"), "本地")
             .empty())
        return nullptr;
    return folder;
}

}  // namespace lobby
