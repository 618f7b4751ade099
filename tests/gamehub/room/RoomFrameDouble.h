#pragma once
// The main frame as a room sees it, for the rooms' tests: it notes every
// call and every posted request, and answers from what the test sets. Its
// server list is a list of its own, which a test fills; its lobby a plain
// one. CProcessRoomFrame (Windows) hands the rooms the process's own lobby
// instead, whose global units a test sets as the start-up would.

#include "GlobalOption.h"
#include "IRoomFrame.h"
#include "IRoomLobby.h"
#include "ServerListManager.h"

#ifdef _WIN32
#include "GlobalRoomLobby.h"
#endif

#include <cstdio>
#include <map>
#include <string>
#include <vector>

struct tagPostedRequest {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const tagPostedRequest&) const = default;
};

// The lobby's state on the host: a logged-on user, options and a pool of
// free user items of its own (it outlives the rooms made over it).
class CRoomLobbyDouble : public IRoomLobby {
public:
    ~CRoomLobbyDouble() { DeleteUserItemPool(pool); }

    tagLogonUserData logon{};
    CGlobalOption options;
    std::vector<std::string> clipboard;

    const tagLogonUserData& GetLogonUserData() override { return logon; }
    void SetLogonCity(DWORD cityIndex) override { logon.dwCityIndex = cityIndex; }
    void SetLogonCoins(DWORD coins) override { logon.dwCoins = coins; }
    std::string GetWorkDirectory() override { return "."; }
    std::string GetResDirectory() override { return ".\\res"; }
    CGlobalOption& GetOptions() override { return options; }
    ICompanionManager* GetCompanionManager() override { return nullptr; }
    void FilterWords(const char* text, char* output, int size) override { std::snprintf(output, size, "%s", text); }
    void DownloadGame(const char*, const char*, DWORD, DWORD) override {}
    void CopyToClipboard(const char* text) override { clipboard.push_back(text); }
    // The places the lookup knows, by address (network byte order).
    std::map<DWORD, std::string> places;
    std::string GetPlace(DWORD address) override
    {
        const auto found = places.find(address);
        return found != places.end() ? found->second : std::string();
    }
    // The host's rooms start no game.
    IGameProcessKeeper* GetGameKeeper() override { return nullptr; }
    CUserItemPool pool;
    CUserItemPool& GetUserItemPool() override { return pool; }
};

class CRoomFrameDouble : public IRoomFrame {
public:
    CRoomFrameDouble() { serverList.SetListSink(nullptr); }

    // A game type and one game of it in the server list, for the rooms a
    // test adds under them.
    void InsertTypeAndKind(WORD typeId, WORD kindId, const char* kindName, const char* module = "")
    {
        tagGameTypeItem type{};
        type.wTypeID = typeId;
        serverList.InsertTypeItems(&type, 1);
        tagGameKindItem kind{};
        kind.wTypeID = typeId;
        kind.wKindID = kindId;
        std::snprintf(kind.szKindName, sizeof(kind.szKindName), "%s", kindName);
        std::snprintf(kind.szModuleName, sizeof(kind.szModuleName), "%s", module);
        serverList.InsertKindItems(&kind, 1);
    }
    // A room of a game inserted before, whose client program is program.
    CListServer* InsertServer(WORD typeId, WORD kindId, WORD serverId, const char* program)
    {
        tagGameServerItem server{};
        server.wListTypeID = typeId;
        server.wKindID = server.wListKindID = kindId;
        server.wServerID = serverId;
        std::snprintf(server.szProcessName, sizeof(server.szProcessName), "%s", program);
        serverList.InsertServerItems(&server, 1);
        return serverList.SearchServerItem(kindId, serverId);
    }

    // What a test sets: the frame's window, whether posting works, the open
    // room the frame finds, what activating and entering answer.
    HWND hFrame = reinterpret_cast<HWND>(std::uintptr_t(0x1000));
    bool bPostWorks = true;
    IRoomViewShell* pOpenRoom = nullptr;
    bool bActivates = true;
    IRoomViewShell* pEntered = nullptr;
    bool bOtherRoomTypesAllowed = true;
    // The room the frame has closed (no longer holds).
    const IRoomViewShell* pClosedRoom = nullptr;

    // What the rooms did.
    std::vector<tagPostedRequest> posted;
    std::vector<std::string> calls;
    HWND hStatusOwner = nullptr;
    std::string strStatus;
    CServerListManager serverList;

    HWND GetFrameWindow() override { return hFrame; }
    bool PostFrameMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (!bPostWorks) return false;
        posted.push_back({message, wParam, lParam});
        return true;
    }
    IRoomViewShell* SearchRoomViewItem(WORD listTypeId, WORD kindId) override
    {
        calls.push_back("SearchRoomViewItem " + std::to_string(listTypeId) + " " + std::to_string(kindId));
        return pOpenRoom;
    }
    bool ActiveRoomViewItem(IRoomViewShell*) override
    {
        calls.push_back("ActiveRoomViewItem");
        return bActivates;
    }
    bool IsRoomHeld(const IRoomViewShell* room) override { return room != nullptr && room != pClosedRoom; }
    IRoomViewShell* EnterRoom(CListServer*) override
    {
        calls.push_back("EnterRoom");
        return pEntered;
    }
    bool CheckOtherRoomTypes(IRoomViewItem*) override
    {
        calls.push_back("CheckOtherRoomTypes");
        return bOtherRoomTypesAllowed;
    }
    void ShowTransitStatus(HWND owner, const char* text) override
    {
        hStatusOwner = owner;
        strStatus = text;
    }
    void HideTransitStatus(HWND owner) override
    {
        if (owner == nullptr || owner == hStatusOwner) {
            hStatusOwner = nullptr;
            strStatus.clear();
        }
    }
    bool IsTransitStatusShown() override { return !strStatus.empty(); }
    CServerListManager& GetServerList() override { return serverList; }
    void ReleaseServerItem(const CListServer*) override { calls.push_back("ReleaseServerItem"); }
    bool ShowTrayBalloon(const char* title, const char* text, UINT timeout) override
    {
        calls.push_back(std::string("ShowTrayBalloon ") + title + "|" + text + "|" + std::to_string(timeout));
        return true;
    }
    IRoomLobby& GetLobby() override { return lobby; }

    CRoomLobbyDouble lobby;
};

#ifdef _WIN32
// The frame double whose rooms see the process's lobby (the program's
// folders, the logged-on user and the options of ShellObjects.h).
class CProcessRoomFrame : public CRoomFrameDouble {
public:
    IRoomLobby& GetLobby() override { return GetGlobalRoomLobby(); }
};
#endif
