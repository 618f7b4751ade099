/*
 * Builds zero-initialised type, kind and room records with generated names, and a sink that turns
 * each request of the list model into a text event in m_Events. The sink is both IServerListSink
 * and ITreeWindow, so the model's item calls and its tree-node calls land in one ordered log.
 * Inserted items and child nodes get handles counted up from 1, so events can name nodes by
 * number. HasChildNode answers from the parents that InsertChildNode has been given.
 */
#pragma once
// Records of the game/server list as a test writes them, and a sink that
// records what the model asks of the view (with a tree window of its own).

#include "IServerListSink.h"
#include "ListItem.h"
#include "LobbyShell.h"

#include <cstring>
#include <set>
#include <string>
#include <vector>

inline tagGameTypeItem TypeRecord(WORD typeId, const char* name = "type")
{
    tagGameTypeItem record{};
    record.wTypeID = typeId;
    // The record is zeroed and at most size-1 bytes are copied, so the name stays terminated; a
    // longer name is cut short.
    std::strncpy(record.szTypeName, name, sizeof(record.szTypeName) - 1);
    return record;
}

inline tagGameKindItem KindRecord(WORD kindId, WORD typeId, DWORD online = 0, WORD flags = 0,
                                  const char* module = "game.exe")
{
    tagGameKindItem record{};
    record.wKindID = kindId;
    record.wTypeID = typeId;
    record.dwOnLineCount = online;
    record.wKindFlags = flags;
    // Kind 10 gives "kind10"; snprintf cuts and terminates within the field.
    std::snprintf(record.szKindName, sizeof(record.szKindName), "kind%u", unsigned(kindId));
    std::strncpy(record.szModuleName, module, sizeof(record.szModuleName) - 1);
    return record;
}

// A room of kindId listed under the kind (listKindId, listTypeId).
inline tagGameServerItem RoomRecord(WORD kindId, WORD serverId, WORD listKindId, WORD listTypeId, DWORD online = 0)
{
    tagGameServerItem record{};
    record.wKindID = kindId;
    record.wServerID = serverId;
    record.wListKindID = listKindId;
    record.wListTypeID = listTypeId;
    record.dwOnLineCount = online;
    // Kind 10, server 2 gives "room10-2".
    std::snprintf(record.szServerName, sizeof(record.szServerName), "room%u-%u", unsigned(kindId), unsigned(serverId));
    std::strncpy(record.szProcessName, "game.exe", sizeof(record.szProcessName) - 1);
    return record;
}

inline const char* GenreName(const CListItem* item)
{
    static const char* names[] = {"type", "kind", "room", "inside"};
    // The genre value indexes this table directly: 0 type, 1 kind, 2 room, 3 inside.
    return names[item->GetItemGenre()];
}

class CRecordingSink : public IServerListSink, public ITreeWindow {
public:
    std::vector<std::string> m_Events;
    // Set to false, GetTreeWindow returns null, so the model works with no tree window.
    bool m_bHasTree = true;
    std::set<HTREEITEM> m_NodesWithChildren;

    ITreeWindow* GetTreeWindow() override { return m_bHasTree ? this : nullptr; }
    bool ResetListItem(CListItem* item) override { return Record("reset", item); }
    bool DeleteListItem(CListItem* item) override { return Record("delete", item); }
    bool ExpandListItem(CListItem* item, bool expand) override
    {
        return Record(expand ? "expand" : "collapse", item);
    }
    bool UpdateListItem(CListItem* item) override { return Record("update", item); }
    bool InsertListItem(CListItem* item, bool insertFirst) override
    {
        // The item gets a node before the event is logged, so later "child of" events can name it
        // by number.
        item->SetTreeItem(NewNode());
        return Record(insertFirst ? "insert-first" : "insert", item);
    }

    void SetRedraw(bool redraw) override { m_Events.push_back(redraw ? "redraw on" : "redraw off"); }
    bool DeleteNode(HTREEITEM node) override
    {
        m_Events.push_back("delete node " + std::to_string(NodeNumber(node)));
        return true;
    }
    bool HasChildNode(HTREEITEM node) override { return m_NodesWithChildren.count(node) != 0; }
    HTREEITEM InsertChildNode(HTREEITEM parent, const char* text, int image, int selectedImage) override
    {
        m_Events.push_back("child of " + std::to_string(NodeNumber(parent)) + ": " + text + " " +
                           std::to_string(image) + "/" + std::to_string(selectedImage));
        // Remembers the parent, so HasChildNode reports true for it afterwards.
        m_NodesWithChildren.insert(parent);
        return NewNode();
    }

    // Turns a handle back into the counter value that NewNode made it from.
    static long NodeNumber(HTREEITEM node) { return long(reinterpret_cast<std::intptr_t>(node)); }

private:
    bool Record(const char* what, CListItem* item)
    {
        m_Events.push_back(std::string(what) + " " + GenreName(item));
        return true;
    }
    // The counter is raised before use, so the first node is 1 and no node is ever the null
    // handle.
    HTREEITEM NewNode() { return reinterpret_cast<HTREEITEM>(std::intptr_t(++m_nNodes)); }
    long m_nNodes = 0;
};
