#pragma once
// The room's window side for the session's tests and its fuzz target: it
// writes every effect into a journal, keeps the boxes and packets, and
// answers from a small model of users, tables and the compact list that a
// test sets up.

#include "ChatLines.h"
#include "IRoomViewSide.h"
#include "GameChannelPackets.h"
#include "RoomGameRecords.h"
#include "TablePassword.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct tagSentRoomPacket {
    WORD main;
    WORD sub;
    std::vector<BYTE> payload;
};

struct tagRecordedTable {
    bool locked = false;
    bool playing = false;
    WORD watchers = 0;
    DWORD chairs[8] = {};
};

class CRecordingRoomSide : public IRoomViewSide {
public:
    // What a test sets.
    tagLogonUserData logon{};
    std::map<DWORD, tagRoomUserRecord> users;
    DWORD localUserId = 0;
    bool tableFrameFails = false;
    bool connectStarts = true;
    std::string connectFailure;
    bool gameClientRunning = false;
    bool gameWindowKnown = false;              // the game announced its window
    std::map<DWORD, BYTE> relations;           // the friend list's marks
    bool enterLeaveFiltered = false;
    bool addFails = false;
    ITableFrameView* tableView = nullptr;      // the grid the seat rules read
    std::string typedPassword;                 // the password dialog's answer; empty: Cancel
    int passwordAsked = 0;

    // What the session did.
    std::vector<std::string> journal;
    std::vector<tagRoomBox> boxes;
    std::vector<tagSentRoomPacket> sent;
    bool socketOpen = false;
    bool tableFrame = false;
    WORD tableCount = 0, chairCount = 0;
    std::vector<tagRecordedTable> tables;
    std::vector<tagGameKindItem> compactKinds;
    std::vector<tagGameServerItem> compactServers;
    WORD compactCurrentServer = 0;
    tagColumnBlock columns{};
    std::vector<std::string> chatFirst, chatSecond;
    struct tagGameMessage {
        WORD main;
        WORD sub;
        std::vector<BYTE> data;
    };
    std::vector<tagGameMessage> toGame;  // what went to the game's window
    std::unique_ptr<CGamePacketQueue> queue = std::make_unique<CGamePacketQueue>();

    tagRoomUserRecord& AddUser(DWORD id, const char* name, const char* nickname, WORD table = 0xFFFF, WORD chair = 0,
                               BYTE status = 1)
    {
        tagRoomUserRecord& user = users[id];
        user = tagRoomUserRecord{};
        user.dwUserID = id;
        std::snprintf(user.szName, sizeof(user.szName), "%s", name);
        std::snprintf(user.szNickname, sizeof(user.szNickname), "%s", nickname);
        user.wTableID = table;
        user.wChairID = chair;
        user.cbUserStatus = status;
        if (table < tables.size() && chair < 8) tables[table].chairs[chair] = id;
        return user;
    }

    // --- the shell
    void ShowStatus(const char* text) override { Note(std::string("ShowStatus ") + text); }
    void HideStatus() override { Note("HideStatus"); }
    void PostBox(const tagRoomBox& box) override
    {
        boxes.push_back(box);
        Note("PostBox " + std::to_string(int(box.Kind)) + " " + box.strText);
    }
    void AskForTab() override { Note("AskForTab"); }
    void AskToClose() override { Note("AskToClose"); }
    void PostReconnect() override { Note("PostReconnect"); }
    void RepaintFrame() override { Note("RepaintFrame"); }
    void ActivateRoom() override { Note("ActivateRoom"); }
    tagLogonUserData& GetLogonUserData() override { return logon; }
    void DownloadGame(const tagGameServerItem& server, const tagGameKindItem&) override
    {
        Note("DownloadGame " + std::string(FieldText(server.szProcessName)));
    }

    // --- the connection
    bool ConnectSocket(DWORD address, WORD port, std::string& failure) override
    {
        Note("ConnectSocket " + std::to_string(address) + ":" + std::to_string(port));
        failure = connectFailure;
        socketOpen = connectStarts;
        return connectStarts;
    }
    void CloseSocket() override
    {
        Note("CloseSocket");
        socketOpen = false;
    }
    bool SendPacket(WORD main, WORD sub, const void* data, WORD size) override
    {
        const BYTE* bytes = static_cast<const BYTE*>(data);
        sent.push_back({main, sub, std::vector<BYTE>(bytes, bytes + size)});
        Note("SendPacket " + std::to_string(main) + "/" + std::to_string(sub) + " " + std::to_string(size));
        return true;
    }

    // --- chat
    void InsertSystemLine(BYTE views, const char* text) override
    {
        if (views & ChatViewFirst) chatFirst.push_back(std::string("system:") + text);
        if (views & ChatViewSecond) chatSecond.push_back(std::string("system:") + text);
        Note("InsertSystemLine " + std::to_string(views) + " " + text);
    }
    void InsertNoticeLine(const char* markup) override
    {
        chatFirst.push_back(std::string("notice:") + markup);
        chatSecond.push_back(std::string("notice:") + markup);
        Note(std::string("InsertNoticeLine ") + markup);
    }
    void InsertGiftLine(const char* markup) override
    {
        chatFirst.push_back(std::string("gift:") + markup);
        Note(std::string("InsertGiftLine ") + markup);
    }
    void ClearFirstChatView() override
    {
        chatFirst.clear();
        Note("ClearFirstChatView");
    }
    // The chat's own reading decides; the message is kept as it came.
    bool ReceiveUserChat(const void* data, WORD size) override
    {
        tagReceivedChat chat;
        Note("ReceiveUserChat " + std::to_string(size));
        return ReadUserChat(data, size, chat);
    }
    void ReloadSignItems() override { Note("ReloadSignItems"); }

    // --- tables and users
    bool CreateTableFrame(const tagRoomConfig& config, bool hideIdentity) override
    {
        Note("CreateTableFrame " + std::to_string(config.wTableCount) + "x" + std::to_string(config.wChairCount) +
             " hide " + std::to_string(hideIdentity));
        if (tableFrameFails) return false;
        tableFrame = true;
        tableCount = config.wTableCount;
        chairCount = config.wChairCount;
        tables.assign(tableCount, tagRecordedTable{});
        return true;
    }
    void DestroyTableFrame() override
    {
        Note("DestroyTableFrame");
        tableFrame = false;
        tableCount = chairCount = 0;
        tables.clear();
    }
    WORD GetTableCount() override { return tableCount; }
    WORD GetChairCount() override { return chairCount; }
    void SetShowUsers(bool show) override { Note("SetShowUsers " + std::to_string(show)); }
    void SetTableLocked(WORD table, bool locked) override
    {
        if (table < tables.size()) tables[table].locked = locked;
    }
    void SetTablePlaying(WORD table, bool playing) override
    {
        if (table < tables.size()) tables[table].playing = playing;
    }
    void SetWatchCount(WORD table, WORD count) override
    {
        if (table < tables.size()) tables[table].watchers = count;
    }
    bool IsTablePlaying(WORD table) override { return table < tables.size() && tables[table].playing; }
    DWORD GetChairUserID(WORD table, WORD chair) override
    {
        return table < tables.size() && chair < 8 ? tables[table].chairs[chair] : 0;
    }
    void SetUserListColumns(const tagColumnBlock& block, WORD serverType) override
    {
        columns = block;
        Note("SetUserListColumns " + std::to_string(block.wColumnCount));
    }
    const tagRoomUserRecord* FindUser(DWORD userId) override
    {
        auto found = users.find(userId);
        return found != users.end() ? &found->second : nullptr;
    }
    const tagRoomUserRecord* GetLocalUser() override { return localUserId != 0 ? FindUser(localUserId) : nullptr; }
    void SetUserStatus(DWORD userId, BYTE status) override
    {
        if (auto found = users.find(userId); found != users.end()) found->second.cbUserStatus = status;
        Note("SetUserStatus " + std::to_string(userId) + " " + std::to_string(status));
    }
    void DeleteUserRow(DWORD userId) override { Note("DeleteUserRow " + std::to_string(userId)); }
    void DeleteUser(DWORD userId) override
    {
        users.erase(userId);
        if (userId == localUserId) localUserId = 0;
        Note("DeleteUser " + std::to_string(userId));
    }
    void ClearUsers() override
    {
        users.clear();
        localUserId = 0;
        Note("ClearUsers");
    }

    bool AddUserItem(const tagRoomUserRecord& record) override
    {
        Note("AddUserItem " + std::to_string(record.dwUserID));
        if (addFails) return false;
        users[record.dwUserID] = record;
        return true;
    }
    void SetLocalUser(DWORD userId) override
    {
        localUserId = userId;
        Note("SetLocalUser " + std::to_string(userId));
    }
    void ChangeUserRecord(DWORD userId, const std::function<void(tagRoomUserRecord&)>& change) override
    {
        auto found = users.find(userId);
        if (found == users.end()) return;
        change(found->second);
        Note("UserChanged " + std::to_string(userId));
    }
    void SetUserRecord(const tagRoomUserRecord& record, bool row) override
    {
        users[record.dwUserID] = record;
        Note("SetUserRecord " + std::to_string(record.dwUserID) + " row " + std::to_string(row));
    }
    void UpdateUserStatus(DWORD userId, WORD table, WORD chair, BYTE status) override
    {
        if (auto found = users.find(userId); found != users.end()) {
            found->second.wTableID = table;
            found->second.wChairID = chair;
            found->second.cbUserStatus = status;
        }
        Note("UpdateUserStatus " + std::to_string(userId) + " " + Seat(table, chair) + " " + std::to_string(status));
    }
    BYTE GetUserRelation(DWORD userId) override
    {
        auto found = relations.find(userId);
        return found != relations.end() ? found->second : 0;
    }
    bool IsEnterLeaveFiltered(const tagRoomUserRecord&) override { return enterLeaveFiltered; }
    void InsertMarkupLine(BYTE views, const char* markup) override
    {
        if (views & ChatViewFirst) chatFirst.push_back(markup);
        if (views & ChatViewSecond) chatSecond.push_back(markup);
    }
    void InvalidateTopStrip() override { Note("InvalidateTopStrip"); }
    int GetUserCount() override { return int(users.size()); }
    void SetChairUser(WORD table, WORD chair, DWORD userId, bool watcher) override
    {
        Note("SetChairUser " + Seat(table, chair) + " " + std::to_string(userId) + (watcher ? " watcher" : ""));
        if (table >= tables.size() || chair >= 8) return;
        if (watcher) {
            if (userId != 0) ++tables[table].watchers;
            else if (tables[table].watchers > 0) --tables[table].watchers;
        } else {
            tables[table].chairs[chair] = userId;
        }
    }
    void UpdateTableView(WORD table) override { Note("UpdateTableView " + std::to_string(table)); }
    ITableFrameView* GetTableFrameView() override { return tableView; }
    void EnsureVisibleTable(WORD table) override { Note("EnsureVisibleTable " + std::to_string(table)); }
    void FlashChair(WORD table, WORD chair) override { Note("FlashChair " + Seat(table, chair)); }
    void RedrawTables() override { Note("RedrawTables"); }
    bool AskTablePassword(CTablePassword& password) override
    {
        ++passwordAsked;
        if (typedPassword.empty()) return false;
        password.Assign(typedPassword);
        return true;
    }
    void CompactSetServerOnline(WORD kindId, WORD serverId, DWORD count) override
    {
        Note("CompactSetServerOnline " + std::to_string(kindId) + " " + std::to_string(serverId) + " " +
             std::to_string(count));
    }
    // --- the compact list
    void CompactSetCurrentServer(WORD serverId) override { compactCurrentServer = serverId; }
    void CompactInsertKinds(const tagGameKindItem* kinds, std::size_t count) override
    {
        compactKinds.insert(compactKinds.end(), kinds, kinds + count);
    }
    void CompactInsertServers(const tagGameServerItem* servers, std::size_t count) override
    {
        compactServers.insert(compactServers.end(), servers, servers + count);
    }
    void CompactUpdateOnlines(const tagServerOnlineItem*, std::size_t count) override
    {
        Note("CompactUpdateOnlines " + std::to_string(count));
    }
    void CompactUpdateKindOnline(WORD kindId) override { Note("CompactUpdateKindOnline " + std::to_string(kindId)); }
    void CompactDeleteServer(WORD kindId, WORD serverId) override
    {
        Note("CompactDeleteServer " + std::to_string(kindId) + " " + std::to_string(serverId));
    }
    void CompactExpandKinds() override { Note("CompactExpandKinds"); }
    void CompactClear() override
    {
        compactKinds.clear();
        compactServers.clear();
        Note("CompactClear");
    }

    // --- the match panel and dialogs
    void CreateMatchPanel(WORD value, WORD attrib, BYTE mode) override
    {
        Note("CreateMatchPanel " + std::to_string(value) + " " + std::to_string(attrib) + " " + std::to_string(mode));
    }
    void DestroyMatchPanel() override { Note("DestroyMatchPanel"); }
    void CreateCardDialog() override { Note("CreateCardDialog"); }
    void SetCardConnection(DWORD userId) override { Note("SetCardConnection " + std::to_string(userId)); }
    void ShowCardOffer(WORD cards, std::int64_t beans) override
    {
        Note("ShowCardOffer " + std::to_string(cards) + " " + std::to_string(beans));
    }
    void UpdateMatchTime(DWORD now, DWORD start, WORD hours, BYTE type) override
    {
        Note("UpdateMatchTime " + std::to_string(now) + " " + std::to_string(start) + " " + std::to_string(hours) +
             " " + std::to_string(type));
    }
    void SetMatchButton(WORD button, bool show, bool enable) override
    {
        Note("SetMatchButton " + std::to_string(button) + " " + std::to_string(show) + " " + std::to_string(enable));
    }
    void SetMatchPanelFlag(bool flag) override { Note("SetMatchPanelFlag " + std::to_string(flag)); }
    void SetMatchPanelState(WORD a, WORD b) override
    {
        Note("SetMatchPanelState " + std::to_string(a) + " " + std::to_string(b));
    }
    void RepaintMatchPanel() override { Note("RepaintMatchPanel"); }

    // --- the game client
    void StartGameClient() override { Note("StartGameClient"); }
    void StopGameClient() override { Note("StopGameClient"); }
    bool IsGameClientRunning() override { return gameClientRunning; }
    void OnUserInvite(const tagUserInvite& invite) override
    {
        Note("OnUserInvite " + std::to_string(invite.wTableID) + " " + std::to_string(invite.dwUserID));
    }
    void OnUserSign(const tagUserSign& sign) override
    {
        Note("OnUserSign " + std::to_string(sign.dwUserID) + " " + std::to_string(sign.wSignID));
    }
    void SendToGameClient(WORD main, WORD sub) override
    {
        Note("SendToGameClient " + std::to_string(main) + "/" + std::to_string(sub));
    }

    bool SendToGame(WORD main, WORD sub, const void* data, WORD size) override
    {
        const BYTE* bytes = static_cast<const BYTE*>(data);
        toGame.push_back({main, sub, std::vector<BYTE>(bytes, bytes + size)});
        Note("SendToGame " + std::to_string(main) + "/" + std::to_string(sub));
        return gameWindowKnown;
    }
    bool SendUserToGame(DWORD userId) override
    {
        Note("SendUserToGame " + std::to_string(userId));
        return gameWindowKnown && FindUser(userId) != nullptr;
    }
    enRelayAction RelayGamePacket(WORD main, WORD sub, const void* data, WORD size, const tagSeat& seat) override
    {
        const enRelayAction action = queue->OnServerPacket(main, sub, data, size, gameWindowKnown, seat);
        if (action == enRelayAction::Forward) {
            RoomBytes relay = BuildRelayData(main, sub, data, size);
            SendToGame(1, 2, relay.data(), WORD(relay.size()));
        }
        return action;
    }
    tagSeat GetQueueSeat() override { return queue->GetQueueSeat(); }
    void ClearGameQueue() override
    {
        queue->Reset();
        Note("ClearGameQueue");
    }

    static std::string Seat(WORD table, WORD chair) { return std::to_string(table) + ":" + std::to_string(chair); }

private:
    void Note(std::string call) { journal.push_back(std::move(call)); }
};
