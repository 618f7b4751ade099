#pragma once
// The room's own list of games and rooms and the compact tree that shows it
// (control 1032): the session fills the list through IRoomCompactSide, and
// the tree's double click on another room is the room switch, taken up once
// the tree's notification has returned (posted to the room as
// WM_ROOM_TREE_SWITCH).

#include "IRoomCompactSide.h"
#include "ITreeCtrlSink.h"
#include "TinyListServer.h"
#include "TinyTreeView.h"

class CWnd;
class IRoomFrame;

class CRoomCompact : public ITreeCtrlSink, public IRoomCompactSide {
public:
    CRoomCompact(CWnd& view, IRoomFrame& frame) : m_View(view), m_Frame(frame) {}

    // The tree in the room window, with the font the room's own controls
    // have.
    void Create(HWND room, WPARAM font);
    // The tree's look and sink, and the list bound to it.
    void InitTree();
    // The list emptied and unbound (the room's end).
    void Close();
    CTinyTreeView& GetServerTree() { return m_ServerTree; }
    CTinyListServer& GetServerList() { return m_ServerList; }

    // ITreeCtrlSink: only the double click acts (the room switch).
    bool OnTreeLeftClick(CListItem*, HTREEITEM, CSkinTreeCtrl*) override { return false; }
    bool OnTreeRightClick(CListItem*, HTREEITEM, CSkinTreeCtrl*) override { return false; }
    bool OnTreeDoubleClick(CListItem* item, HTREEITEM node, CSkinTreeCtrl* tree) override;
    bool OnTreeItemExpanding(CListItem*, HTREEITEM, CSkinTreeCtrl*) override { return false; }
    bool OnQuickJoin(CListItem*, HTREEITEM, CSkinTreeCtrl*) override { return false; }

    // IRoomCompactSide
    void CompactSetCurrentServer(WORD serverId) override;
    void CompactInsertKinds(const tagGameKindItem* kinds, std::size_t count) override;
    void CompactInsertServers(const tagGameServerItem* servers, std::size_t count) override;
    void CompactUpdateOnlines(const tagServerOnlineItem* onlines, std::size_t count) override;
    void CompactSetServerOnline(WORD kindId, WORD serverId, DWORD count) override;
    void CompactUpdateKindOnline(WORD kindId) override;
    void CompactDeleteServer(WORD kindId, WORD serverId) override;
    void CompactExpandKinds() override;
    void CompactClear() override;

private:
    CWnd& m_View;
    IRoomFrame& m_Frame;
    CTinyTreeView m_ServerTree;
    CTinyListServer m_ServerList;
};
