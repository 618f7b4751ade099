#pragma once
// A room's components placed as the room view places them, without the
// room's connection: the table grid on the left, the compact tree and the
// user list on the right, filled from a demo room the way the room's
// messages fill them (the user manager's arrivals reach the list through
// its sink, seated users reach their chairs, the logon's end shows them).
// The Wine tests, the scenes and the benchmarks of the room's components
// run on it.

#include "ClientUserManager.h"
#include "DemoRoom.h"
#include "HostRankTier.h"
#include "ITableFrame.h"
#include "ITreeCtrlSink.h"
#include "TableFrame.h"
#include "TinyListServer.h"
#include "TinyTreeView.h"
#include "UserListView.h"
#include "Wnd.h"

#include <string>
#include <vector>

class CRoomHost : public CWnd, public IUserManagerSink, public ITableFrameSink, public ITreeCtrlSink {
public:
    static constexpr const char* kWindowClass = "TaloriaRoomHost";
    static constexpr UINT kTableFrameId = 100, kServerTreeId = 1032, kUserListId = 1061;

    CRoomHost();
    ~CRoomHost() override;

    bool Create(int width, int height, bool visible);
    // Columns, tables and the compact list as the room information gives
    // them. False, with the failure text kept, when the grid refuses.
    bool OpenRoom(const tagDemoRoom& room, bool hideIdentity = false);
    // A user entering, as the room's user message adds him: the manager
    // (and through it the list), then his chair.
    IUserItem* AddUser(const tagRoomUserRecord& user);
    void AddUsers();
    // The logon's end: the grid shows its users, every kind opens.
    void FinishLogon();
    // The room's users, tables and lists emptied, as a reconnect does.
    void CloseRoom();

    // IUnknownEx: the sinks of the user manager and the grid.
    bool IsValid() override { return true; }
    bool Release() override { return true; }
    void* QueryInterface(const IID& iid, DWORD version) override;
    IUnknownEx* GetUnknown() { return static_cast<IUserManagerSink*>(this); }

    // IUserManagerSink
    void OnUserItemAdded(IUserItem* user) override;
    void OnUserItemChanged(IUserItem* user) override;
    void OnUserItemDeleted(IUserItem* user) override;
    // ITableFrameSink
    void OnChairLeftClick(WORD table, WORD chair, DWORD reserved) override;
    void OnChairRightClick(WORD table, WORD chair, DWORD reserved) override;
    // ITreeCtrlSink
    bool OnTreeLeftClick(CListItem* item, HTREEITEM node, CSkinTreeCtrl* tree) override;
    bool OnTreeRightClick(CListItem* item, HTREEITEM node, CSkinTreeCtrl* tree) override;
    bool OnTreeDoubleClick(CListItem* item, HTREEITEM node, CSkinTreeCtrl* tree) override;
    bool OnTreeItemExpanding(CListItem* item, HTREEITEM node, CSkinTreeCtrl* tree) override;
    bool OnQuickJoin(CListItem* item, HTREEITEM node, CSkinTreeCtrl* tree) override;

    void Layout(int width, int height);

    tagDemoRoom m_Room;
    CUserItemPool m_Pool;
    CClientUserManager m_UserManager{m_Pool};
    CUserListView m_UserList;
    CTableFrame m_TableFrame;
    CTinyTreeView m_ServerTree;
    CTinyListServer m_ServerList;
    CHostRankTier m_Level;
    tagTableDisplayOption m_Option;
    std::string m_strFailure;
    // What the sinks heard, a line each.
    std::vector<std::string> m_Events;

protected:
    void OnPaint() override;
    void OnSize(UINT type, int cx, int cy) override;

private:
    void Note(const char* format, ...);

    RECT m_rcTree{}, m_rcList{}, m_rcTables{};
};
