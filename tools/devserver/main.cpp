// The platform peer: serves on loopback until it is told to stop (SIGTERM or
// SIGINT). Its ports go to a file that the test wrapper waits for; the
// update server's HTTP port is HUB_PEER_HTTP.
//   devserver [--ports-file FILE] [--scenario FILE] [--conversation NAME]
//             [--tcp-port N] [--relay-port N] [--udp-port N] [--control-port N]
//             [--tcp-host LOOPBACK-ADDRESS]
#include "DemoList.h"
#include "LoginConversation.h"
#include "PeerServer.h"
#include "RoomServer.h"
#include "UpdateServer.h"
#include "VersionServer.h"

#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace {

// Writes one KEY=PORT line per listener into FILE.partial and renames it over FILE. Returns false
// when the stream failed during writing or the rename failed; in both cases the partial file is
// left behind.
bool WritePortsFile(const std::string& path, const CPeerServer& server, const CUpdateServer& updates,
                    const CVersionServer& versions)
{
    // Written beside and renamed, so that a reader never sees half a file.
    const std::string partial = path + ".partial";
    {
        std::ofstream file(partial);
        file << "HUB_PEER_TCP=" << server.TcpPort() << "\n"
             << "HUB_PEER_RELAY=" << server.RelayPort() << "\n"
             << "HUB_PEER_UDP=" << server.UdpPort() << "\n"
             << "HUB_PEER_REFUSED=" << server.RefusedPort() << "\n"
             << "HUB_PEER_CONTROL=" << server.ControlPort() << "\n"
             << "HUB_PEER_HTTP=" << updates.Port() << "\n"
             << "HUB_PEER_VERSION_UDP=" << versions.UdpPort() << "\n";
        // The servers' own listeners by place: "room:8" is HUB_PEER_ROOM_8.
        for (const auto& [place, port] : server.ListenerPorts()) {
            // tcp and relay are already written above, as HUB_PEER_TCP and HUB_PEER_RELAY.
            if (place == "tcp" || place == "relay") continue;
            std::string name = place;
            for (char& c : name) c = c == ':' ? '_' : char(std::toupper(static_cast<unsigned char>(c)));
            file << "HUB_PEER_" << name << "=" << port << "\n";
        }
        // Checked once after all writes, since a stream stays failed after any error.
        if (!file) return false;
    }
    return std::rename(partial.c_str(), path.c_str()) == 0;
}

// Parses a port in decimal, so text without digits reads as 0; a value outside 0 to 65535 ends the
// program with status 2.
unsigned short Port(const char* text)
{
    long value = std::strtol(text, nullptr, 10);
    if (value < 0 || value > 65535) {
        std::fprintf(stderr, "devserver: bad port %s\n", text);
        std::exit(2);
    }
    return static_cast<unsigned short>(value);
}

}  // namespace

int main(int argc, char** argv)
{
    tagPeerOptions options;
    std::string portsFile, scenario;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Every option takes a value, and this check runs before the name is looked at, so a lone
        // last argument reports "needs a value" even when the option is unknown.
        if (i + 1 >= argc) {
            std::fprintf(stderr, "devserver: %s needs a value\n", arg.c_str());
            return 2;
        }
        const char* value = argv[++i];
        if (arg == "--ports-file") portsFile = value;
        else if (arg == "--scenario") scenario = value;
        else if (arg == "--conversation") options.conversation = value;
        else if (arg == "--tcp-port") options.tcpPort = Port(value);
        else if (arg == "--tcp-host") options.tcpHost = value;
        else if (arg == "--relay-port") options.relayPort = Port(value);
        else if (arg == "--udp-port") options.udpPort = Port(value);
        else if (arg == "--control-port") options.controlPort = Port(value);
        else {
            std::fprintf(stderr, "devserver: unknown option %s\n", arg.c_str());
            return 2;
        }
    }

    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // Threads inherit the blocked mask, so SIGTERM and SIGINT stay pending for the sigwait below
    // instead of ending the process or reaching a server thread.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);  // before any thread starts

    CPeerServer server(options);
    // Every server registers its control commands before any server starts, so the scenario lines
    // below can use all of them.
    auto rooms = CRoomServer::Register(server, DemoListRead());
    CLoginServer::Register(server.Conversations(), server.Commands(), rooms);
    CUpdateServer updates("127.0.0.1");
    updates.Register(server.Commands());
    // The version server gets the update server so that its Register can install the verify.xml
    // provider.
    CVersionServer versions(updates);
    versions.Register(server.Commands());
    // Checked only after the Register calls, which are handed the conversation table.
    if (!server.Conversations().Has(options.conversation)) {
        std::fprintf(stderr, "devserver: unknown conversation %s\n", options.conversation.c_str());
        return 2;
    }
    try {
        server.Start();
        updates.Start();
        // A start that throws, such as a failed bind, ends the program with status 1.
        versions.Start();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "devserver: %s\n", error.what());
        return 1;
    }
    if (!scenario.empty()) {
        std::ifstream file(scenario);
        if (!file) {
            std::fprintf(stderr, "devserver: cannot read %s\n", scenario.c_str());
            return 1;
        }
        // Each scenario line runs as a control command; replies starting with "error" go to stderr
        // but do not stop the run.
        for (std::string line; std::getline(file, line);) {
            std::string reply = server.Execute(line);
            if (reply.rfind("error", 0) == 0) std::fprintf(stderr, "devserver: %s: %s\n", line.c_str(), reply.c_str());
        }
    }
    std::printf("devserver %s\n", server.Execute("ports").c_str());
    std::fflush(stdout);
    // The ports file is written last, after the servers started and the scenario ran, so its
    // appearance means the peer is ready.
    if (!portsFile.empty() && !WritePortsFile(portsFile, server, updates, versions)) {
        std::fprintf(stderr, "devserver: cannot write %s\n", portsFile.c_str());
        return 1;
    }
    int received = 0;
    sigwait(&stopSignals, &received);
    // Stops the servers in the reverse order of Start.
    versions.Stop();
    updates.Stop();
    server.Stop();
    return 0;
}
