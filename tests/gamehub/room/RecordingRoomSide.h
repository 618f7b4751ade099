/*
 * Implements every area of the room's sides as a recorder writing into one shared tagRecordedRoom.
 * Effects are appended as text to journal; boxes, sent packets and messages to the game are kept
 * whole; questions are answered from the users, tables, relations and flags a test sets.
 * CRecordingRoomSide owns that state and nine recorders that refer back to it, and bundles them in
 * sides. Tables exist only after CreateTableFrame, which empties them. Move-assigning a new
 * recording replaces the state while the recorders keep pointing at the same object.
 */
#pragma once
// The room's sides for the session's tests and its fuzz target, one
// recorder per area over one recorded room: every effect goes into a
// journal, the boxes and packets are kept, and the answers come from a small
// model of users, tables and the compact list that a test sets up. A test
// hands the session `sides`; a new recording (side = CRecordingRoomSide())
// replaces the state and leaves the sides bound.

#include "ChatLines.h"
#include "GameChannelPackets.h"
#include "RoomGameRecords.h"
#include "RoomSides.h"
#include "RoomTestUsers.h"
#include "SentRoomPacket.h"
#include "TablePassword.h"

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// One table of the recorded grid: chairs holds the user id in each of up to eight chairs, with 0
// for an empty chair.
struct tagRecordedTable {
    bool locked = false;
    bool playing = false;
    // Set by SetWatchCount and moved up or down by watcher calls to SetChairUser.
    WORD watchers = 0;
    DWORD chairs[8] = {};
};

struct tagRecordedRoom {
    // What a test sets.
    tagLogonUserData logon{};
    // Keyed by user id; FindUser, GetLocalUser and GetUserCount all read this map.
    std::map<DWORD, tagRoomUserRecord> users;
    // 0 means no local user; deleting that user or clearing all users resets it to 0.
    DWORD localUserId = 0;
    // When set, CreateTableFrame still notes the call but then fails and leaves the tables as they
    // were.
    bool tableFrameFails = false;
    // Both the answer of ConnectSocket and whether the socket then counts as open.
    bool connectStarts = true;
    // Copied into the failure text on every connect, whether or not it starts.
    std::string connectFailure;
    // What IsGameClientRunning answers.
    bool gameClientRunning = false;
    // SendToGame and SendUserToGame report success only when this is set, and the queue is told it
    // on each relay.
    bool gameWindowKnown = false;              // the game announced its window
    std::map<DWORD, BYTE> relations;           // the friend list's marks
    // What IsEnterLeaveFiltered answers, for any user.
    bool enterLeaveFiltered = false;
    // When set, AddUserItem notes the call but neither stores the user nor reports success.
    bool addFails = false;
    ITableFrameView* tableView = nullptr;      // the grid the seat rules read
    std::string typedPassword;                 // the password dialog's answer; empty: Cancel
    // Counts every password dialog asked for, whatever the answer.
    int passwordAsked = 0;
    // Runs inside the password dialog's loop, as the frame's messages would
    // (it may close and release the room); nothing of the room is read after.
    std::function<void()> insidePasswordDialog;

    // What the session did.
    std::vector<std::string> journal;
    // Every box PostBox received, in order; the journal keeps only its kind and text.
    std::vector<tagRoomBox> boxes;
    // Each packet sent, with its own copy of the bytes.
    std::vector<tagSentRoomPacket> sent;
    bool socketOpen = false;
    bool tableFrame = false;
    // Taken from the room config by CreateTableFrame and zeroed by DestroyTableFrame.
    WORD tableCount = 0, chairCount = 0;
    // One entry per table, made anew by CreateTableFrame; every table and chair bounds check reads
    // its size.
    std::vector<tagRecordedTable> tables;
    std::vector<tagGameKindItem> compactKinds;
    std::vector<tagGameServerItem> compactServers;
    // The last server given to CompactSetCurrentServer; CompactClear leaves it unchanged.
    WORD compactCurrentServer = 0;
    tagColumnBlock columns{};
    // The lines shown in each chat view, prefixed system:, notice: or gift: by kind; markup lines
    // carry no prefix.
    std::vector<std::string> chatFirst, chatSecond;
    struct tagGameMessage {
        WORD main;
        WORD sub;
        std::vector<BYTE> data;
    };
    std::vector<tagGameMessage> toGame;  // what went to the game's window
    // Exists from construction; the game recorder takes relay decisions and the queue seat from
    // it.
    std::unique_ptr<CGamePacketQueue> queue = std::make_unique<CGamePacketQueue>();

    // Stores or replaces the user by id and, when the table exists and the chair is below eight,
    // puts the id in that chair. Example: after a frame of four tables, AddUser(5, ..., 2, 1) sets
    // tables[2].chairs[1] to 5. The default table 0xFFFF, or any call made before
    // CreateTableFrame, seats nobody.
    tagRoomUserRecord& AddUser(DWORD id, const char* name, const char* nickname, WORD table = 0xFFFF, WORD chair = 0,
                               BYTE status = 1)
    {
        tagRoomUserRecord& user = users[id] = SeatedTestUser(id, name, nickname, table, chair, status);
        if (table < tables.size() && chair < 8) tables[table].chairs[chair] = id;
        return user;
    }

    // Example: Seat(3, 1) gives "3:1".
    static std::string Seat(WORD table, WORD chair) { return std::to_string(table) + ":" + std::to_string(chair); }

    // Each recorder's journal entry comes through here, so the journal keeps call order across all
    // areas.
    void Note(std::string call) { journal.push_back(std::move(call)); }
};

namespace room_recorders {

// One area's side over the recorded room.
template <class Side>
class CRecorder : public Side {
public:
    // Keeps only a reference, so the room must outlive the recorder.
    explicit CRecorder(tagRecordedRoom& room) : r(room) {}

protected:
    tagRecordedRoom& r;
};

class CViewRecorder : public CRecorder<IRoomViewSide> {
public:
    using CRecorder::CRecorder;

    void ShowStatus(const char* text) override { r.Note(std::string("ShowStatus ") + text); }
    void HideStatus() override { r.Note("HideStatus"); }
    void PostBox(const tagRoomBox& box) override
    {
        r.boxes.push_back(box);
        // The kind is journaled as its number.
        r.Note("PostBox " + std::to_string(int(box.Kind)) + " " + box.strText);
    }
    void AskForTab() override { r.Note("AskForTab"); }
    void AskToClose() override { r.Note("AskToClose"); }
    void PostReconnect() override { r.Note("PostReconnect"); }
    void RepaintFrame() override { r.Note("RepaintFrame"); }
    void ActivateRoom() override { r.Note("ActivateRoom"); }
    const tagLogonUserData& GetLogonUserData() override { return r.logon; }
    // Writes into the logon data in place, with no journal entry, as does SetLogonCoins.
    void SetLogonCity(DWORD cityIndex) override { r.logon.dwCityIndex = cityIndex; }
    void SetLogonCoins(DWORD coins) override { r.logon.dwCoins = coins; }
    void DownloadGame(const tagGameServerItem& server, const tagGameKindItem&) override
    {
        r.Note("DownloadGame " + std::string(FieldText(server.szProcessName)));
    }
    void InvalidateTopStrip() override { r.Note("InvalidateTopStrip"); }
};

class CConnectionRecorder : public CRecorder<IRoomConnection> {
public:
    using CRecorder::CRecorder;

    // Notes the address and port as decimal numbers, then answers from connectStarts.
    bool ConnectSocket(DWORD address, WORD port, std::string& failure) override
    {
        r.Note("ConnectSocket " + std::to_string(address) + ":" + std::to_string(port));
        failure = r.connectFailure;
        r.socketOpen = r.connectStarts;
        return r.connectStarts;
    }
    void CloseSocket() override
    {
        r.Note("CloseSocket");
        r.socketOpen = false;
    }
    // Copies size bytes from data and always reports success.
    bool SendPacket(WORD main, WORD sub, const void* data, WORD size) override
    {
        const BYTE* bytes = static_cast<const BYTE*>(data);
        r.sent.push_back({main, sub, std::vector<BYTE>(bytes, bytes + size)});
        r.Note("SendPacket " + std::to_string(main) + "/" + std::to_string(sub) + " " + std::to_string(size));
        return true;
    }
};

class CChatRecorder : public CRecorder<IRoomChatSide> {
public:
    using CRecorder::CRecorder;

    // views is a bit mask: the line goes to each view whose bit is set, and the mask is noted as a
    // number.
    void InsertSystemLine(BYTE views, const char* text) override
    {
        if (views & kChatViewFirst) r.chatFirst.push_back(std::string("system:") + text);
        if (views & kChatViewSecond) r.chatSecond.push_back(std::string("system:") + text);
        r.Note("InsertSystemLine " + std::to_string(views) + " " + text);
    }
    void InsertNoticeLine(const char* markup) override
    {
        r.chatFirst.push_back(std::string("notice:") + markup);
        r.chatSecond.push_back(std::string("notice:") + markup);
        r.Note(std::string("InsertNoticeLine ") + markup);
    }
    // Gift lines go only to the first view.
    void InsertGiftLine(const char* markup) override
    {
        r.chatFirst.push_back(std::string("gift:") + markup);
        r.Note(std::string("InsertGiftLine ") + markup);
    }
    void ClearFirstChatView() override
    {
        r.chatFirst.clear();
        r.Note("ClearFirstChatView");
    }
    // Notes the size and returns whether ReadUserChat could read the message; the chat it reads is
    // neither kept nor shown.
    bool ReceiveUserChat(const void* data, WORD size) override
    {
        tagReceivedChat chat;
        r.Note("ReceiveUserChat " + std::to_string(size));
        return ReadUserChat(data, size, chat);
    }
    // Nothing is journaled here; only the views' lines change.
    void InsertMarkupLine(BYTE views, const char* markup) override
    {
        if (views & kChatViewFirst) r.chatFirst.push_back(markup);
        if (views & kChatViewSecond) r.chatSecond.push_back(markup);
    }
};

class CTablesRecorder : public CRecorder<IRoomTablesSide> {
public:
    using CRecorder::CRecorder;

    // Notes the size and the hide flag first, so a failing frame still shows in the journal. On
    // success every table starts empty, so chairs filled earlier are lost.
    bool CreateTableFrame(const tagRoomConfig& config, bool hideIdentity, const tagGameServerItem*,
                          tagTableDisplayOption*) override
    {
        r.Note("CreateTableFrame " + std::to_string(config.wTableCount) + "x" + std::to_string(config.wChairCount) +
             " hide " + std::to_string(hideIdentity));
        if (r.tableFrameFails) return false;
        r.tableFrame = true;
        r.tableCount = config.wTableCount;
        r.chairCount = config.wChairCount;
        r.tables.assign(r.tableCount, tagRecordedTable{});
        return true;
    }
    // Drops every table, so later table and chair calls fall out of range and do nothing.
    void DestroyTableFrame() override
    {
        r.Note("DestroyTableFrame");
        r.tableFrame = false;
        r.tableCount = r.chairCount = 0;
        r.tables.clear();
    }
    WORD GetTableCount() override { return r.tableCount; }
    WORD GetChairCount() override { return r.chairCount; }
    void SetShowUsers(bool show) override { r.Note("SetShowUsers " + std::to_string(show)); }
    // A table out of range is ignored, here and in the setters below.
    void SetTableLocked(WORD table, bool locked) override
    {
        if (table < r.tables.size()) r.tables[table].locked = locked;
    }
    void SetTablePlaying(WORD table, bool playing) override
    {
        if (table < r.tables.size()) r.tables[table].playing = playing;
    }
    void SetWatchCount(WORD table, WORD count) override
    {
        if (table < r.tables.size()) r.tables[table].watchers = count;
    }
    bool IsTablePlaying(WORD table) override { return table < r.tables.size() && r.tables[table].playing; }
    // Gives 0 for a table or chair out of range, just as for an empty chair.
    DWORD GetChairUserID(WORD table, WORD chair) override
    {
        return table < r.tables.size() && chair < 8 ? r.tables[table].chairs[chair] : 0;
    }
    // Noted even when out of range. A watcher call counts up for a nonzero id and down for 0,
    // never below zero, and leaves the chairs alone; any other call writes the id to the chair,
    // with 0 emptying it.
    void SetChairUser(WORD table, WORD chair, DWORD userId, bool watcher) override
    {
        r.Note("SetChairUser " + r.Seat(table, chair) + " " + std::to_string(userId) + (watcher ? " watcher" : ""));
        if (table >= r.tables.size() || chair >= 8) return;
        if (watcher) {
            if (userId != 0) ++r.tables[table].watchers;
            else if (r.tables[table].watchers > 0) --r.tables[table].watchers;
        } else {
            r.tables[table].chairs[chair] = userId;
        }
    }
    void UpdateTableView(WORD table) override { r.Note("UpdateTableView " + std::to_string(table)); }
    // Returns the grid a test placed in tableView, or null if none was set.
    ITableFrameView* GetTableFrameView() override { return r.tableView; }
    void EnsureVisibleTable(WORD table) override { r.Note("EnsureVisibleTable " + std::to_string(table)); }
    void FlashChair(WORD table, WORD chair) override { r.Note("FlashChair " + r.Seat(table, chair)); }
    void RedrawTables() override { r.Note("RedrawTables"); }
    // Counts the ask, copies the answer, then runs the test's callback as the dialog's loop would.
    // The copy keeps the answer fixed even if the callback changes or replaces the recording. With
    // an empty answer it returns false and leaves password untouched.
    bool AskTablePassword(CTablePassword& password) override
    {
        ++r.passwordAsked;
        const std::string typed = r.typedPassword;
        if (r.insidePasswordDialog) r.insidePasswordDialog();
        if (typed.empty()) return false;
        password.Assign(typed);
        return true;
    }
};

class CUsersRecorder : public CRecorder<IRoomUsersSide> {
public:
    using CRecorder::CRecorder;

    // Keeps the whole column block; the server type is not used.
    void SetUserListColumns(const tagColumnBlock& block, WORD serverType) override
    {
        r.columns = block;
        r.Note("SetUserListColumns " + std::to_string(block.wColumnCount));
    }
    const tagRoomUserRecord* FindUser(DWORD userId) override
    {
        auto found = r.users.find(userId);
        return found != r.users.end() ? &found->second : nullptr;
    }
    // Null when no local user is set or when that id is no longer in users.
    const tagRoomUserRecord* GetLocalUser() override { return r.localUserId != 0 ? FindUser(r.localUserId) : nullptr; }
    // An unknown id changes nothing but is still noted.
    void SetUserStatus(DWORD userId, BYTE status) override
    {
        if (auto found = r.users.find(userId); found != r.users.end()) found->second.cbUserStatus = status;
        r.Note("SetUserStatus " + std::to_string(userId) + " " + std::to_string(status));
    }
    void DeleteUserRow(DWORD userId) override { r.Note("DeleteUserRow " + std::to_string(userId)); }
    // Deleting the local user also clears localUserId.
    void DeleteUser(DWORD userId) override
    {
        r.users.erase(userId);
        if (userId == r.localUserId) r.localUserId = 0;
        r.Note("DeleteUser " + std::to_string(userId));
    }
    void ClearUsers() override
    {
        r.users.clear();
        r.localUserId = 0;
        r.Note("ClearUsers");
    }
    // Stores by id, replacing any earlier record with that id, unless addFails is set.
    bool AddUserItem(const tagRoomUserRecord& record) override
    {
        r.Note("AddUserItem " + std::to_string(record.dwUserID));
        if (r.addFails) return false;
        r.users[record.dwUserID] = record;
        return true;
    }
    void SetLocalUser(DWORD userId) override
    {
        r.localUserId = userId;
        r.Note("SetLocalUser " + std::to_string(userId));
    }
    // Runs the change on the stored record and notes UserChanged; an unknown id is neither changed
    // nor noted.
    void ChangeUserRecord(DWORD userId, const std::function<void(tagRoomUserRecord&)>& change) override
    {
        auto found = r.users.find(userId);
        if (found == r.users.end()) return;
        change(found->second);
        r.Note("UserChanged " + std::to_string(userId));
    }
    // Inserts or replaces by id whatever row says; row is only noted.
    void SetUserRecord(const tagRoomUserRecord& record, bool row) override
    {
        r.users[record.dwUserID] = record;
        r.Note("SetUserRecord " + std::to_string(record.dwUserID) + " row " + std::to_string(row));
    }
    // Moves a known user to the given seat and status; the tables' chairs are not touched.
    void UpdateUserStatus(DWORD userId, WORD table, WORD chair, BYTE status) override
    {
        if (auto found = r.users.find(userId); found != r.users.end()) {
            found->second.wTableID = table;
            found->second.wChairID = chair;
            found->second.cbUserStatus = status;
        }
        r.Note("UpdateUserStatus " + std::to_string(userId) + " " + r.Seat(table, chair) + " " + std::to_string(status));
    }
    // 0 for a user with no mark.
    BYTE GetUserRelation(DWORD userId) override
    {
        auto found = r.relations.find(userId);
        return found != r.relations.end() ? found->second : 0;
    }
    bool IsEnterLeaveFiltered(const tagRoomUserRecord&) override { return r.enterLeaveFiltered; }
    int GetUserCount() override { return int(r.users.size()); }
};

class CCompactRecorder : public CRecorder<IRoomCompactSide> {
public:
    using CRecorder::CRecorder;

    void CompactSetServerOnline(WORD kindId, WORD serverId, DWORD count) override
    {
        r.Note("CompactSetServerOnline " + std::to_string(kindId) + " " + std::to_string(serverId) + " " +
             std::to_string(count));
    }
    void CompactSetCurrentServer(WORD serverId) override { r.compactCurrentServer = serverId; }
    // Appends, so repeated inserts keep duplicates until CompactClear.
    void CompactInsertKinds(const tagGameKindItem* kinds, std::size_t count) override
    {
        r.compactKinds.insert(r.compactKinds.end(), kinds, kinds + count);
    }
    void CompactInsertServers(const tagGameServerItem* servers, std::size_t count) override
    {
        r.compactServers.insert(r.compactServers.end(), servers, servers + count);
    }
    // Only the count is noted.
    void CompactUpdateOnlines(const tagServerOnlineItem*, std::size_t count) override
    {
        r.Note("CompactUpdateOnlines " + std::to_string(count));
    }
    void CompactUpdateKindOnline(WORD kindId) override { r.Note("CompactUpdateKindOnline " + std::to_string(kindId)); }
    void CompactDeleteServer(WORD kindId, WORD serverId) override
    {
        r.Note("CompactDeleteServer " + std::to_string(kindId) + " " + std::to_string(serverId));
    }
    void CompactExpandKinds() override { r.Note("CompactExpandKinds"); }
    void CompactClear() override
    {
        r.compactKinds.clear();
        r.compactServers.clear();
        r.Note("CompactClear");
    }
};

class CMatchRecorder : public CRecorder<IMatchPanelSide> {
public:
    using CRecorder::CRecorder;

    void CreateMatchPanel(WORD value, WORD attrib, BYTE mode) override
    {
        r.Note("CreateMatchPanel " + std::to_string(value) + " " + std::to_string(attrib) + " " + std::to_string(mode));
    }
    void DestroyMatchPanel() override { r.Note("DestroyMatchPanel"); }
    void CreateCardDialog() override { r.Note("CreateCardDialog"); }
    void SetCardConnection(DWORD userId) override { r.Note("SetCardConnection " + std::to_string(userId)); }
    void ShowCardOffer(WORD cards, std::int64_t beans) override
    {
        r.Note("ShowCardOffer " + std::to_string(cards) + " " + std::to_string(beans));
    }
    void UpdateMatchTime(DWORD now, DWORD start, WORD hours, BYTE type) override
    {
        r.Note("UpdateMatchTime " + std::to_string(now) + " " + std::to_string(start) + " " + std::to_string(hours) +
             " " + std::to_string(type));
    }
    // "SetEnrolState <flag> enrol <shown> <enabled> quit <shown> <enabled>".
    void SetEnrolState(const tagMatchEnrolState& state) override
    {
        // Indexed by the flag's value, in this order: 0 keep, 1 set, 2 clear.
        static const char* const flags[] = {"keep", "set", "clear"};
        r.Note(std::string("SetEnrolState ") + flags[int(state.Flag)] + " enrol " + std::to_string(state.bEnrolShown) +
               " " + std::to_string(state.bEnrolEnabled) + " quit " + std::to_string(state.bQuitShown) + " " +
               std::to_string(state.bQuitEnabled));
    }
    void SetMatchPanelState(WORD a, WORD b) override
    {
        r.Note("SetMatchPanelState " + std::to_string(a) + " " + std::to_string(b));
    }
    void RepaintMatchPanel() override { r.Note("RepaintMatchPanel"); }
};

class CGameRecorder : public CRecorder<IRoomGameSide> {
public:
    using CRecorder::CRecorder;

    void StartGameClient() override { r.Note("StartGameClient"); }
    void StopGameClient() override { r.Note("StopGameClient"); }
    bool IsGameClientRunning() override { return r.gameClientRunning; }
    void SendToGameClient(WORD main, WORD sub) override
    {
        r.Note("SendToGameClient " + std::to_string(main) + "/" + std::to_string(sub));
    }
    // Stores and notes the message whether or not it is delivered; the result only says whether
    // the game's window is known.
    bool SendToGame(WORD main, WORD sub, const void* data, WORD size) override
    {
        const BYTE* bytes = static_cast<const BYTE*>(data);
        r.toGame.push_back({main, sub, std::vector<BYTE>(bytes, bytes + size)});
        r.Note("SendToGame " + std::to_string(main) + "/" + std::to_string(sub));
        return r.gameWindowKnown;
    }
    // Succeeds only when the window is known and the user is in users.
    bool SendUserToGame(DWORD userId) override
    {
        r.Note("SendUserToGame " + std::to_string(userId));
        return r.gameWindowKnown && r.users.count(userId) != 0;
    }
    // The queue decides from the packet, the seat and whether the window is known. Only a Forward
    // builds relay data and passes it to SendToGame as 1/2, so it shows up in toGame and the
    // journal; any other action is returned with nothing sent here.
    enRelayAction RelayGamePacket(WORD main, WORD sub, const void* data, WORD size, const tagSeat& seat) override
    {
        const enRelayAction action = r.queue->OnServerPacket(main, sub, data, size, r.gameWindowKnown, seat);
        if (action == enRelayAction::Forward) {
            RoomBytes relay = BuildRelayData(main, sub, data, size);
            SendToGame(1, 2, relay.data(), WORD(relay.size()));
        }
        return action;
    }
    tagSeat GetQueueSeat() override { return r.queue->GetQueueSeat(); }
    // Resets the shared queue that GetQueueSeat and RelayGamePacket read next.
    void ClearGameQueue() override
    {
        r.queue->Reset();
        r.Note("ClearGameQueue");
    }
};

class CInvitesRecorder : public CRecorder<IRoomInviteSide> {
public:
    using CRecorder::CRecorder;

    void OnUserInvite(const tagUserInvite& invite) override
    {
        r.Note("OnUserInvite " + std::to_string(invite.wTableID) + " " + std::to_string(invite.dwUserID));
    }
    void OnUserSign(const tagUserSign& sign) override
    {
        r.Note("OnUserSign " + std::to_string(sign.dwUserID) + " " + std::to_string(sign.wSignID));
    }
};

}  // namespace room_recorders

// The test's handle on a recording: the state it inherits, plus one recorder per area bound to
// that state.
class CRecordingRoomSide : public tagRecordedRoom {
public:
    CRecordingRoomSide() = default;
    // Copying is deleted, and with it the implicit move constructor, so the object stays where its
    // recorders' references point.
    CRecordingRoomSide(const CRecordingRoomSide&) = delete;
    // A new recording: the state is replaced, the sides stay bound to this
    // object.
    CRecordingRoomSide& operator=(CRecordingRoomSide&& other)
    {
        // Only the inherited state moves, so the recorders and sides stay bound to this object.
        // The source's queue pointer moves with the rest, leaving the source without a queue.
        tagRecordedRoom::operator=(std::move(other));
        return *this;
    }

private:
    // Declared before sides so each is built before sides binds to it; each stores a reference to
    // the base state, which is already built.
    room_recorders::CViewRecorder m_View{*this};
    room_recorders::CConnectionRecorder m_Connection{*this};
    room_recorders::CChatRecorder m_Chat{*this};
    room_recorders::CTablesRecorder m_Tables{*this};
    room_recorders::CUsersRecorder m_Users{*this};
    room_recorders::CCompactRecorder m_Compact{*this};
    room_recorders::CMatchRecorder m_Match{*this};
    room_recorders::CGameRecorder m_Game{*this};
    room_recorders::CInvitesRecorder m_Invites{*this};

public:
    // The nine recorders in the order tagRoomSides takes them; const, so it stays bound to this
    // object's recorders.
    const tagRoomSides sides{m_View, m_Connection, m_Chat, m_Tables, m_Users, m_Compact, m_Match, m_Game, m_Invites};
};
