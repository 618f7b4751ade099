// Scenes of a match room (scripts/screenshot.sh; --list names them):
//   panel-1031       the classic event with a two-digit match number
//   panel-1078       a city match (1071 family, sub type 516) with the city
//   panel-1101       the bean event with the user's beans and number
//   panel-517        the card event (sub type 517) with its fifth button
//   enrol-box        a room's box after a successful enrol that cost beans
//   card             the card exchange with three cards owned
//   city             the city choice with one city ticked
//   profile          the profile form with only the name to fill
// Run from its folder of the win32 build (bin/gamehub-roomview).
#include "CardChange.h"
#include "CircusWnd.h"
#include "CityChoice.h"
#include "DemoRoom.h"
#include "GlobalAttemper.h"
#include "GlobalUnits.h"
#include "ListServer.h"
#include "PerfectDlg.h"
#include "RoomFrameDouble.h"
#include "RoomPackets.h"
#include "RoomViewFactory.h"
#include "RoomViewItem.h"
#include "SceneWatch.h"
#include "ShellObjects.h"
#include "SkinAttribute.h"
#include "SkinRecordFile.h"
#include "SkinUi.h"

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1000, kHeight = 700;
constexpr DWORD kHour = 3600000;

HWND g_hHost = nullptr;
std::unique_ptr<CCircusWnd> g_pPanel;
std::unique_ptr<CCardChange> g_pCard;
std::unique_ptr<CCityChoice> g_pCity;
std::unique_ptr<CPerfectDlg> g_pProfile;
IRoomViewShell* g_pRoom = nullptr;

void Quit()
{
    if (g_pRoom != nullptr) {
        g_pRoom->CloseRoomView();
        g_pRoom->Release();
        g_pRoom = nullptr;
    }
    if (g_pPanel) g_pPanel->CloseMatchPanel();
    for (CWnd* window : {static_cast<CWnd*>(g_pCard.get()), static_cast<CWnd*>(g_pCity.get()),
                         static_cast<CWnd*>(g_pProfile.get())})
        if (window != nullptr && window->GetSafeHwnd() != nullptr) window->DestroyWindow();
    if (g_hHost != nullptr) DestroyWindow(g_hHost);
    g_hHost = nullptr;
}

HWND Host(const char* title)
{
    g_hHost = CreateWindowExA(0, "STATIC", title, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | SS_WHITERECT, 0, 0,
                              kWidth, kHeight, nullptr, nullptr, nullptr, nullptr);
    return g_hHost;
}

// A panel filling the host, typed and timed, with the user's match data.
bool Panel(WORD type, WORD sub, DWORD number, DWORD roomType, std::int64_t score, DWORD city = 0xFFFFFFFF)
{
    HWND host = Host("match");
    g_pPanel = std::make_unique<CCircusWnd>();
    if (!g_pPanel->CreateMatchPanel(host, 101, type, sub, 1)) return false;
    SetWindowPos(g_pPanel->GetSafeHwnd(), nullptr, 0, 0, kWidth, kHeight, SWP_NOZORDER | SWP_SHOWWINDOW);
    g_pPanel->UpdateMatchTime(11 * kHour, 10 * kHour, 4);
    g_pPanel->SetMatchUserData(number, true, roomType, score);
    g_pPanel->SetCityIndex(city);
    return true;
}

// A match room of the demo game, logged on, the enrol result read.
bool EnrolBox()
{
    static CProcessRoomFrame frame;
    frame.hFrame = Host("游戏大厅");
    tagDemoRoom demo = MakeDemoRoom();
    tagGameTypeItem type{};
    type.wTypeID = demo.Server.wListTypeID;
    frame.serverList.InsertTypeItems(&type, 1);
    for (tagGameKindItem& kind : demo.Kinds) kind.wTypeID = type.wTypeID;
    frame.serverList.InsertKindItems(demo.Kinds.data(), int(demo.Kinds.size()));
    frame.serverList.InsertServerItems(&demo.Server, 1);
    g_pRoom = CreateRoomViewItem(frame);
    if (g_pRoom == nullptr ||
        !g_pRoom->InitRoomViewItem(frame.serverList.SearchServerItem(demo.Server.wKindID, demo.Server.wServerID)))
        return false;
    SetWindowPos(g_pRoom->GetWindowHandle(), nullptr, 0, 0, kWidth, kHeight, SWP_NOZORDER | SWP_SHOWWINDOW);
    IClientSocketSink* sink = &dynamic_cast<CRoomViewItem*>(g_pRoom)->GetConnection();
    auto read = [&](WORD main, WORD sub, RoomBytes payload) {
        return sink->OnSocketRead(tagCommand{main, sub}, payload.data(), WORD(payload.size()), nullptr);
    };
    read(1, 100, {});
    tagRoomConfig config{};
    config.wMatchValue = 1031;
    config.wServerType = kServerTypeMatchRoom;
    config.wTableCount = demo.wTableCount;
    config.wChairCount = demo.wChairCount;
    config.cbMatchMode = 1;
    if (!read(3, 100, RoomRecordBytes(config))) return false;
    read(3, 104, {});
    read(1, 103, {});
    return read(500, 101, RoomRecordBytes(tagMatchEnrolResult{1, 0, 30}));
}

std::map<std::string, std::function<bool()>>& Scenes()
{
    static std::map<std::string, std::function<bool()>> scenes = {
        {"panel-1031", [] { return Panel(1031, 0, 10, kServerTypeMatchRoom, 0); }},
        {"panel-1078", [] { return Panel(1071, 516, 0, kServerTypeMatchRoom, 0, 4); }},
        {"panel-1101", [] { return Panel(1101, 0, 7, kServerTypeMatchRoom | 0x2, 52000); }},
        {"panel-517", [] { return Panel(1071, 517, 1234, kServerTypeMatchRoom, 0); }},
        {"enrol-box", EnrolBox},
        {"card",
         [] {
             g_pCard = std::make_unique<CCardChange>();
             if (!g_pCard->Create(Host("room"))) return false;
             g_pCard->SetCardInfo(3, 1000);
             g_pCard->Show();
             return true;
         }},
        {"city",
         [] {
             g_pCity = std::make_unique<CCityChoice>(1, Host("room"));
             if (!g_pCity->Create(g_hHost)) return false;
             g_pCity->ShowWindow(SW_SHOW);
             // One city ticked, as a click leaves it.
             const RECT rect = g_pCity->GetCheck(3).GetControlRect();
             const LPARAM at = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
             SendMessageA(g_pCity->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
             SendMessageA(g_pCity->GetSafeHwnd(), WM_LBUTTONUP, 0, at);
             return true;
         }},
        {"profile",
         [] {
             g_pProfile = std::make_unique<CPerfectDlg>(0x01, 1, Host("room"));
             if (!g_pProfile->Create(g_hHost)) return false;
             g_pProfile->ShowWindow(SW_SHOW);
             return true;
         }},
    };
    return scenes;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> names;
    for (const auto& scene : Scenes()) names.push_back(scene.first);
    const char* every = EveryScenesFolder(argc, argv);
    if (every == nullptr)
        if (int end = CheckSceneCall(argc, argv, names); end >= 0) return end;
    if (!InitSkinUi(SKINUI_LEVEL)) return 1;
    g_GlobalUnits.InitDirectories(g_GlobalAttemper);
    CSkinAttribute::SetResourceDirectory(g_GlobalUnits.GetResDirectory().c_str());
    CSkinRecordFile record;
    CSkinAttribute::LoadSkinAttribute(&record, false);
    const auto run = [](const std::string& scene, const char* readyFile, const char* doneFile) {
        WatchSceneFiles(readyFile, doneFile, Quit);
        const bool shown = Scenes()[scene]();
        if (shown) RunSceneLoop();
        Quit();
        return shown ? 0 : 1;
    };
    int result = every != nullptr ? RunEveryScene(names, every, run) : run(argv[1], argv[2], argv[3]);
    UninitSkinUi();
    return result;
}
