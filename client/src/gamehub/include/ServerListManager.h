#pragma once
// The game/server list that the login server sends after logon: types, kinds
// (games), rooms and the lobby's own entries, each an item that knows its
// parent, its children and its tree node. The manager owns the items; it
// does not draw but tells a bound sink (the game tree) to insert, redraw,
// expand and delete nodes. Without a sink it keeps the list all the same and
// notifies nobody.
//
// Look-ups answer what a scan of the lists in order would (the first match
// wins) through indexes, so that a list of ten thousand rooms is inserted at
// the cost per room of a list of ten.
//
// What the rooms' servers send costs the lobby a bounded amount of memory and
// work: at most kMaxMergedRooms rooms merged by rooms live at a time (later
// ones are dropped until some leave), a room that leaves the list is freed
// at once unless it is held, and a game's count is a sum kept as its rooms
// come, change and go, not a walk over the game's rooms.
//
// Who may still point at a room that left the list: the open rooms bound to
// it let go of it first (IRoomFrame::ReleaseServerItem, before the room
// removes it) and keep copies of its records; the tree's node, which points
// at it, is deleted before it; code that keeps an item across a modal loop
// (the plaza's menu) holds it (ServerItemHold.h), and such a room is freed
// when its last hold goes. The room options keep the pointer but never read
// it.

#include "ArrayTemplate.h"
#include "IRoomServerList.h"
#include "IServerListSink.h"
#include "LobbyShell.h"
#include "SeededHash.h"

#include <unordered_map>
#include <vector>

class CListItem;
class CListType;
class CListKind;
class CListServer;
class CListInside;

class CServerListManager : public IRoomServerList {
public:
    CServerListManager();
    virtual ~CServerListManager();
    CServerListManager(const CServerListManager&) = delete;
    CServerListManager& operator=(const CServerListManager&) = delete;

    // Binds the sink (null binds none) and adds the hall entry.
    bool SetListSink(IServerListSink* sink);
    IServerListSink* GetListSink() const { return m_pIServerListSink; }

    // Each adds what is new and skips what has no parent or is present. False
    // when an item could not be made or stored (the rest are dropped); types
    // also when there is no hall entry yet.
    bool InsertTypeItems(const tagGameTypeItem* records, int count);
    bool InsertKindItems(const tagGameKindItem* records, int count);
    bool InsertServerItems(const tagGameServerItem* records, int count);
    // A room's own list: each record not yet in the list goes in alone. At
    // most kMaxMergedRooms merged rooms live at a time; records past them
    // are dropped and the answer is false.
    bool MergeServerItems(const tagGameServerItem* records, int count) override;
    static constexpr int kMaxMergedRooms = 16384;
    bool InsertInsideItems(const tagGameInsideItem* records, int count);

    CListType* SearchTypeItem(WORD typeId) const override;
    CListKind* SearchKindItem(WORD kindId, WORD typeId) const;
    CListServer* SearchServerItem(WORD kindId, WORD serverId) const override;

    // Null when the index is not below the count.
    CListType* GetTypeItemAt(int index) const;
    CListKind* GetKindItemAt(int index) const;
    CListServer* GetServerItemAt(int index) const;
    CListInside* GetInsideItemAt(int index) const;
    int GetServerCount() const { return m_ServerItems.GetCount(); }

    // The room leaves the tree, its kind's children and the list, and is
    // freed unless held; true also when there is no such room.
    bool DeleteServerItem(WORD kindId, WORD serverId) override;

    // A room that leaves the list while held stays readable, with its kind
    // while the kind lives, until its last hold is let go. Null is not held.
    void HoldServerItem(CListServer* item);
    void LetGoServerItem(CListServer* item);
    // Rooms that left the list and are still held.
    int GetRetiredCount() const { return m_RetiredItems.GetCount(); }
    // Rooms merged by rooms that live, listed or held.
    int GetMergedCount() const { return m_nMergedRooms; }

    bool SetServerOnline(WORD kindId, WORD serverId, DWORD count) override;
    bool UpdateServerOnlines(const tagServerOnlineItem* items, int count) override;
    // The kind's count becomes the sum of its rooms' (the sum it keeps);
    // false when it is absent.
    bool UpdateKindOnline(WORD kindId, WORD typeId) override;
    // "在线玩家：%ld" with the sum of the kinds' counts in the hall's text.
    bool UpdateOnlineTotal() override;
    bool UpdateKindItem(WORD kindId);

    // Forwards to the sink; true without one.
    bool ExpandListItem(CListItem* item, bool expand);
    // Gives a node without children the placeholder child "此游戏暂时未开放"
    // so that it can open. False when no tree window is bound.
    bool EnsureKindChild(HTREEITEM node);

    // Deletes every item but the held rooms, which leave the list without
    // their kinds and are freed when their last hold goes; with notify (and
    // a sink) each node first.
    void ClearAllItems(bool notify);
    // With a sink: ClearAllItems(true) with the tree's redraw off.
    void ResetList();

private:
    static DWORD PairKey(WORD high, WORD low) { return (DWORD(high) << 16) | low; }

    // The insertion every record kind shares: build(i) makes the item of
    // record i under its parent (null skips the record), index and unindex
    // keep the look-ups in step with the list. An item that cannot be made
    // or stored is taken out again and the remaining records are dropped.
    template <class Item, class Build, class Index, class Unindex>
    bool InsertEach(int count, CArrayTemplate<Item*>& items, bool notify, Build&& build, Index&& index,
                    Unindex&& unindex);
    // The rooms of the records, marked as a room's server's (merged) before
    // the sink hears of them.
    bool InsertServers(const tagGameServerItem* records, int count, bool merged);
    CListServer* FindServerUnder(const CListKind* kind, WORD kindId, WORD serverId) const;
    // The look-up and the kind's sum follow the rooms listed.
    void IndexServer(CListServer* item);
    void UnindexServer(CListServer* item);
    // A room that left the list is freed, or kept while held.
    void RetireServer(CListServer* item);
    void FreeServer(CListServer* item);
    template <class Item>
    void DeleteItems(CArrayTemplate<Item*>& items, bool notify);

    IServerListSink* m_pIServerListSink = nullptr;
    CArrayTemplate<CListType*> m_TypeItems;
    CArrayTemplate<CListKind*> m_KindItems;
    CArrayTemplate<CListServer*> m_ServerItems;
    CArrayTemplate<CListInside*> m_InsideItems;
    // Rooms that left the list while held.
    CArrayTemplate<CListServer*> m_RetiredItems;
    int m_nMergedRooms = 0;

    // The ids are the servers' to choose (a room's server merges its own
    // rooms): hashed with a key of the list's own.
    // (kind id, type id) -> the first such kind of m_KindItems.
    std::unordered_map<DWORD, CListKind*, CSeededHash> m_KindIndex;
    // The rooms of one (kind id, server id), in list order: nearly always
    // one, which costs no allocation of its own.
    struct tagRoomsOfKey {
        CListServer* pFirst = nullptr;
        std::vector<CListServer*> More;
    };
    std::unordered_map<DWORD, tagRoomsOfKey, CSeededHash> m_ServerIndex;
};
