#pragma once
// A room's own list of games and rooms, as its room server announces them:
// kinds at the top (in arrival order, keyed by kind id alone) and rooms under
// the kind named by their list kind id. A record that is already present
// replaces the stored one and is redrawn. The list owns its items and tells
// a bound sink (the room's compact tree) to insert, redraw, expand and
// delete their nodes; without a sink it keeps the list all the same.
//
// Look-ups answer what a scan in list order would through indexes, so ten
// thousand rooms go in at the cost per room of a hundred; each kind's sum of
// its rooms' online counts is kept as they change, so a count costs the
// same in a kind of ten rooms as in one of ten thousand. The list keeps at
// most kMaxTinyKinds kinds and kMaxTinyRooms rooms (later new ones are
// dropped), which bounds what a removal walks.

#include "ArrayTemplate.h"
#include "IServerListSink.h"
#include "LobbyShell.h"
#include "SeededHash.h"

#include <unordered_map>
#include <vector>

class CListItem;
class CListKind;
class CListServer;

constexpr int kMaxTinyKinds = 1024;
constexpr int kMaxTinyRooms = 16384;

class CTinyListServer {
public:
    CTinyListServer() = default;
    // Deletes every item without telling the sink.
    virtual ~CTinyListServer();
    CTinyListServer(const CTinyListServer&) = delete;
    CTinyListServer& operator=(const CTinyListServer&) = delete;

    void SetListSink(IServerListSink* sink) { m_pIServerListSink = sink; }
    IServerListSink* GetListSink() const { return m_pIServerListSink; }

    // True; an item that cannot be made drops the records after it (false).
    bool InsertKindItems(const tagGameKindItem* records, int count);
    bool InsertServerItems(const tagGameServerItem* records, int count);
    // True also when there is no such room.
    bool DeleteServerItem(WORD kindId, WORD serverId);

    CListKind* SearchKindItem(WORD kindId) const;
    CListServer* SearchServerItem(WORD kindId, WORD serverId) const;
    CListKind* GetKindItemAt(int index) const;
    CListServer* GetServerItemAt(int index) const;
    int GetKindCount() const { return m_KindItems.GetCount(); }
    int GetServerCount() const { return m_ServerItems.GetCount(); }

    // The kind's count becomes the sum of its rooms'; false when absent.
    bool UpdateKindOnline(WORD kindId);
    bool SetServerOnline(WORD kindId, WORD serverId, DWORD count);
    bool UpdateServerOnlines(const tagServerOnlineItem* items, int count);
    bool ExpandListItem(CListItem* item);

    // Every node deleted through the sink, rooms before their kinds (a
    // kind's node takes its rooms' nodes with it), and every item deleted.
    void ClearAllItems();

private:
    static DWORD PairKey(WORD high, WORD low) { return (DWORD(high) << 16) | low; }
    CListServer* FindUnderKind(const CListKind* kind, WORD kindId, WORD serverId) const;
    void Redraw(CListItem* item);
    // A room's count changes from `before` to `after`: its kind's sum
    // follows (DWORD arithmetic, as a sum of the rooms' counts wraps).
    void Recount(CListServer* room, DWORD before, DWORD after);
    // A room's record changed: its kind's count is its rooms' sum again, then
    // the room is redrawn (the tree redraws the kind with it).
    void RedrawRoom(CListServer* room);
    void DeleteAll(bool notify);

    CArrayTemplate<CListKind*> m_KindItems;
    CArrayTemplate<CListServer*> m_ServerItems;
    IServerListSink* m_pIServerListSink = nullptr;

    // The ids are the room server's to choose: hashed with a key of the
    // list's own.
    // kind id -> the first kind with it.
    std::unordered_map<WORD, CListKind*, CSeededHash> m_KindIndex;
    // (kind id, server id) -> the rooms with them, in list order.
    std::unordered_map<DWORD, std::vector<CListServer*>, CSeededHash> m_ServerIndex;
    // Each kind's sum of its rooms' online counts.
    std::unordered_map<const CListKind*, DWORD> m_KindSums;
};
