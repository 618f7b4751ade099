// The stand-in game's board as a room leaves it after the ready handshake,
// for scripts/screenshot.sh: the room's data, four users at the table (one
// watching), the queued game packets.
#include "RoomEnd.h"
#include "SceneWatch.h"

namespace {

CRoomEnd* g_pRoom = nullptr;

void CloseGame()
{
    if (g_pRoom != nullptr && g_pRoom->game != nullptr) g_pRoom->Send(CHANNEL_MAIN_CONTROL, CHANNEL_SUB_CLOSE);
}

}  // namespace

int main(int argc, char** argv)
{
    if (int code = CheckSceneCall(argc, argv, {"board"}); code >= 0) return code;
    CRoomEnd room("DemoGameScene_" + std::to_string(GetCurrentProcessId()));
    g_pRoom = &room;
    if (!room.Start(std::string(DEMO_GAMES) + "\\DemoCards.exe", "", "")) return 1;
    if (!room.PumpUntil([&] { return room.game != nullptr; }, 30000)) return 1;
    WatchSceneFiles(argv[2], argv[3], CloseGame);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
    room.Ended(5000);
    return 0;
}
