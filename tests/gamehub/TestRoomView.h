#pragma once
// A room view for the shell's tests: it answers with the records it is
// given and writes every call the shell makes into a journal shared by all
// rooms of a test, so that a test compares what happened, in order, with a
// table. Release deletes it, as a room view's does.

#include "LobbyShell.h"
#include "RoomViewShell.h"
#include "RoomViewSlots.h"

#include <cstdio>
#include <string>
#include <vector>

using RoomJournal = std::vector<std::string>;

// A base of its own first, so that the room view object's address differs
// from its IRoomViewShell's, as a dialog-derived room view's does.
struct tagTestRoomBase {
    virtual ~tagTestRoomBase() = default;
    int nPadding = 0;
};

class CTestRoomView : public tagTestRoomBase, public IRoomViewShell {
public:
    CTestRoomView(RoomJournal& journal, std::string name, WORD listTypeId, WORD kindId, WORD serverId,
                  const char* kindName)
        : m_Journal(journal), m_strName(std::move(name))
    {
        m_Server.wListTypeID = listTypeId;
        m_Server.wKindID = kindId;
        m_Server.wServerID = serverId;
        std::snprintf(m_Server.szServerName, sizeof(m_Server.szServerName), "%s", m_strName.c_str());
        m_Kind.wKindID = kindId;
        std::snprintf(m_Kind.szKindName, sizeof(m_Kind.szKindName), "%s", kindName);
    }

    // Rooms whose records are missing (a room without its server item).
    bool bNoKindRecord = false, bNoServerRecord = false;
    bool bGameClientRunning = false;
    WORD wServerType = 0;
    bool bLayoutOnce = true;
    HWND hWindow = nullptr;

    // IUnknownEx
    bool IsValid() override { return true; }
    bool Release() override
    {
        Log("Release");
        delete this;
        return true;
    }
    void* QueryInterface(const IID& iid, DWORD version) override
    {
        return QueryServedInterface<IRoomViewItem, IViewItem>(this, iid, version);
    }
    // IViewItem, IRoomViewItem
    HWND GetWindowHandle() override { return hWindow; }
    bool IsRoomView() override { return true; }
    void CloseRoomView() override { Log("CloseRoomView"); }
    const tagGameKindItem* GetKindRecord() override { return bNoKindRecord ? nullptr : &m_Kind; }
    const tagGameServerItem* GetServerRecord() override { return bNoServerRecord ? nullptr : &m_Server; }
    // IRoomViewShell
    bool InitRoomViewItem(CListServer*) override
    {
        Log("InitRoomViewItem");
        return true;
    }
    void ReleaseServerItem(const CListServer*) override { Log("ReleaseServerItem"); }
    bool ConnectServer() override
    {
        Log("ConnectServer");
        return true;
    }
    bool GetRoomTitle(char* title, std::size_t size) override
    {
        if (bNoKindRecord || bNoServerRecord) return false;
        std::snprintf(title, size, "%s>%s", m_Kind.szKindName, m_Server.szServerName);
        return true;
    }
    bool UpdateUserRelation(BYTE relation, DWORD userId) override
    {
        Log("UpdateUserRelation " + std::to_string(relation) + " " + std::to_string(userId));
        return true;
    }
    void LayoutControls(int cx, int cy) override
    {
        Log("LayoutControls " + std::to_string(cx) + "x" + std::to_string(cy));
    }
    bool ShowGameWindow(int show) override
    {
        Log("ShowGameWindow " + std::to_string(show));
        return true;
    }
    bool IsGameClientRunning() override { return bGameClientRunning; }
    WORD GetServerType() override { return wServerType; }
    void SetLayoutOnce(bool done) override
    {
        bLayoutOnce = done;
        Log(done ? "SetLayoutOnce 1" : "SetLayoutOnce 0");
    }
    bool GetLayoutOnce() override { return bLayoutOnce; }

    const std::string& Name() const { return m_strName; }
    // The address a room posts as "the room view object" (1034).
    const void* ObjectAddress() const { return static_cast<const tagTestRoomBase*>(this); }

protected:
    void Log(const std::string& call) { m_Journal.push_back(m_strName + " " + call); }

    RoomJournal& m_Journal;
    std::string m_strName;
    tagGameKindItem m_Kind{};
    tagGameServerItem m_Server{};
};

// The plaza's view as the frame's slots see it: never released.
class CTestPlazaView : public IViewItem {
public:
    bool IsValid() override { return true; }
    bool Release() override { return true; }
    void* QueryInterface(const IID&, DWORD) override { return nullptr; }
    HWND GetWindowHandle() override { return nullptr; }
    bool IsRoomView() override { return false; }
};

// A frame that does nothing when its slots change, for the tests of what
// stands on the slots (entering rooms, the boss key).
class CQuietSlotsHost : public IRoomSlotsHost {
public:
    IViewItem* GetPlazaViewItem() override { return &m_Plaza; }
    void RectifyFrame() override {}
    void UpdateTabButtons() override {}
    void HideConnectStatus(bool) override {}
    SIZE GetViewSize(HWND) override { return {800, 600}; }
    // Removed rooms wait for the slots' end.
    void PostRoomRelease(IRoomViewShell*) override {}

private:
    CTestPlazaView m_Plaza;
};
