#pragma once
// The main frame as a room sees it, for the rooms' tests: it notes every
// call and every posted request, and answers from what the test sets. Its
// server list is a list of its own, which a test fills.

#include "IRoomFrame.h"
#include "ServerListManager.h"

#include <cstdio>
#include <string>
#include <vector>

struct tagPostedRequest {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const tagPostedRequest&) const = default;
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
};
