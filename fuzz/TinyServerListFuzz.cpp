// Arbitrary bytes as a run of a room's server-list packets (12/100 kinds,
// 12/101 rooms, 12/102 online counts, 12/103 removals, and the reconnect's
// clearing), each refused as the room refuses it when its size breaks the
// rule. The sink keeps a tree of nodes as a tree control does: deleting a
// node takes its children with it, and no call may name a node that is
// gone. The look-ups answer what a scan in list order would.
#include "FuzzTarget.h"
#include "ListKind.h"
#include "ListServer.h"
#include "TinyListServer.h"

#include <cstring>
#include <map>

namespace {

// Serves as both the list sink and its tree window. m_Parents maps each live node to its parent
// node, with null for a top node. Insertions add entries, deletions remove a node and its subtree,
// and every later call is checked against the map, so use of a deleted node fails.
class CCheckingTree : public IServerListSink, public ITreeWindow {
public:
    ITreeWindow* GetTreeWindow() override { return this; }
    bool ResetListItem(CListItem*) override { return true; }
    // Returns false for an item that has no node; any node it does have must still be live.
    bool DeleteListItem(CListItem* item) override
    {
        HTREEITEM node = item->GetTreeItem();
        if (node == nullptr) return false;
        FUZZ_CHECK(m_Parents.count(node) != 0);
        Remove(node);
        item->SetTreeItem(nullptr);
        return true;
    }
    bool ExpandListItem(CListItem* item, bool) override { return Live(item); }
    bool UpdateListItem(CListItem* item) override { return Live(item); }
    bool InsertListItem(CListItem* item, bool) override
    {
        HTREEITEM parent = nullptr;
        // An owner without a node gives a null parent, so the new node becomes a top node.
        if (CListItem* owner = item->GetParentItem()) {
            parent = owner->GetTreeItem();
            FUZZ_CHECK(parent == nullptr || m_Parents.count(parent) != 0);
        }
        // Handles come from a counter starting at 1, so none is null and none is reused; a stale
        // handle can never match a newer node.
        auto node = reinterpret_cast<HTREEITEM>(++m_nNext);
        m_Parents[node] = parent;
        item->SetTreeItem(node);
        return true;
    }
    void SetRedraw(bool) override {}
    // These window calls are no-ops, and InsertChildNode always gives null.
    bool DeleteNode(HTREEITEM) override { return true; }
    bool HasChildNode(HTREEITEM) override { return false; }
    HTREEITEM InsertChildNode(HTREEITEM, const char*, int, int) override { return nullptr; }

private:
    bool Live(CListItem* item)
    {
        FUZZ_CHECK(item->GetTreeItem() == nullptr || m_Parents.count(item->GetTreeItem()) != 0);
        return true;
    }
    // The node and every node below it.
    void Remove(HTREEITEM node)
    {
        // The node is erased first; a scan then finds its direct children and removes each one
        // recursively.
        m_Parents.erase(node);
        for (auto it = m_Parents.begin(); it != m_Parents.end();) {
            if (it->second != node) {
                ++it;
                continue;
            }
            HTREEITEM child = it->first;
            it = m_Parents.erase(it);
            Remove(child);
            // The recursion may erase entries that `it` points to, so the scan restarts from the
            // beginning. For the chain 1 → 2 → 3, removing 1 finds 2, and removing 2 finds and
            // erases 3.
            it = m_Parents.begin();
        }
    }
    std::map<HTREEITEM, HTREEITEM> m_Parents;
    std::size_t m_nNext = 0;
};

// Unlike a truncating copy, refuses a size that is not a whole number of records: 10 bytes of
// 4-byte records return false and leave the vector empty.
template <class Record>
bool Records(const std::uint8_t* payload, std::size_t size, std::vector<Record>& records)
{
    if (size % sizeof(Record) != 0) return false;
    records.resize(size / sizeof(Record));
    if (!records.empty()) std::memcpy(records.data(), payload, size);
    return true;
}

void CheckLookUps(CTinyListServer& list)
{
    for (int i = 0; CListServer* room = list.GetServerItemAt(i); ++i) {
        const tagGameServerItem* record = room->GetItemRecord();
        CListServer* first = nullptr;
        for (int j = 0; first == nullptr && list.GetServerItemAt(j) != nullptr; ++j) {
            const tagGameServerItem* other = list.GetServerItemAt(j)->GetItemRecord();
            if (other->wKindID == record->wKindID && other->wServerID == record->wServerID) first = list.GetServerItemAt(j);
        }
        FUZZ_CHECK(list.SearchServerItem(record->wKindID, record->wServerID) == first);
        // The room's kind must be the one that a search by its kind id returns; the kind is used
        // without a null test.
        FUZZ_CHECK(room->GetKindItem() == list.SearchKindItem(room->GetKindItem()->GetItemRecord()->wKindID));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CCheckingTree tree;
    CTinyListServer list;
    list.SetListSink(&tree);
    // Each header is a sub byte and a little-endian 16-bit length. The length is cut to the bytes
    // left, so a header claiming 500 with 20 bytes left reads 20.
    for (std::size_t at = 0; at + 3 <= size;) {
        std::uint8_t sub = data[at];
        std::size_t length = std::min<std::size_t>(data[at + 1] | (data[at + 2] << 8), size - at - 3);
        const std::uint8_t* payload = data + at + 3;
        at += 3 + length;
        switch (sub % 5) {
        case 0: {
            std::vector<tagGameKindItem> kinds;
            if (Records(payload, length, kinds)) list.InsertKindItems(kinds.data(), int(kinds.size()));
            break;
        }
        case 1: {
            std::vector<tagGameServerItem> rooms;
            if (Records(payload, length, rooms)) list.InsertServerItems(rooms.data(), int(rooms.size()));
            break;
        }
        case 2: {
            std::vector<tagServerOnlineItem> onlines;
            if (Records(payload, length, onlines)) list.UpdateServerOnlines(onlines.data(), int(onlines.size()));
            // The first kind is recounted after every online packet, even a refused one.
            if (list.GetKindItemAt(0) != nullptr) list.UpdateKindOnline(list.GetKindItemAt(0)->GetItemRecord()->wKindID);
            break;
        }
        case 3:
            // Only an exact 6-byte payload is taken: kind at bytes 0-1, server at bytes 4-5.
            if (length == 6) {
                WORD kindId, serverId;
                std::memcpy(&kindId, payload, 2);
                std::memcpy(&serverId, payload + 4, 2);
                list.DeleteServerItem(kindId, serverId);
                // A room that is still found after the delete must still have a tree node.
                FUZZ_CHECK(list.SearchServerItem(kindId, serverId) == nullptr ||
                           list.SearchServerItem(kindId, serverId)->GetTreeItem() != nullptr);
            }
            break;
        case 4:
            list.ClearAllItems();
            FUZZ_CHECK(list.GetKindCount() == 0 && list.GetServerCount() == 0);
            break;
        }
        CheckLookUps(list);
    }
    return 0;
}

// Builds packets with the same header that the loop above reads.
std::vector<std::string> FuzzSeeds()
{
    auto packet = [](std::uint8_t sub, const void* payload, std::size_t size) {
        std::string bytes;
        bytes += char(sub);
        bytes += char(size & 0xFF);
        bytes += char(size >> 8);
        bytes.append(static_cast<const char*>(payload), size);
        return bytes;
    };
    tagGameKindItem kinds[2] = {};
    kinds[0] = {1, 1, 10, 0, 5, "斗地主", "DemoCards.exe"};
    kinds[1] = {2, 1, 11, 2, 7, "象棋", "DemoChess.exe"};
    tagGameServerItem rooms[3] = {};
    // The third room uses server 0xFFFF under kind 11.
    WORD ids[3][3] = {{10, 1, 10}, {10, 2, 10}, {11, 0xFFFF, 11}};
    for (int i = 0; i < 3; ++i) {
        rooms[i].wKindID = ids[i][0];
        rooms[i].wServerID = ids[i][1];
        rooms[i].wListKindID = ids[i][2];
        // Sort ids run 3, 2, 1, the reverse of list order.
        rooms[i].wSortID = WORD(3 - i);
        rooms[i].dwOnLineCount = DWORD(i * 3);
    }
    tagServerOnlineItem online[2] = {{10, 0, 1, 40}, {10, 0, 2, 2}};
    // Names kind 10, server 2; the middle 10 sits in the skipped bytes.
    WORD removal[3] = {10, 10, 2};
    // Kinds, rooms, onlines, a removal, a clear, then kinds and rooms again and the kinds a third
    // time, so the last kinds packet repeats keys already listed.
    std::string list = packet(0, kinds, sizeof(kinds)) + packet(1, rooms, sizeof(rooms)) +
                       packet(2, online, sizeof(online)) + packet(3, removal, sizeof(removal)) + packet(4, "", 0) +
                       packet(0, kinds, sizeof(kinds)) + packet(1, rooms, sizeof(rooms)) + packet(0, kinds, sizeof(kinds));
    // Rooms arrive before their kinds, then arrive again after them.
    return {list, packet(1, rooms, sizeof(rooms)) + packet(0, kinds, sizeof(kinds)) + packet(1, rooms, sizeof(rooms))};
}
