#pragma once
// What the room's connection and commands (CRoomSession) do to the room's
// windows and parts: the status window, the socket, the chat views, the
// tables, the user list and users, the compact list, the match panel and
// dialogs, the game client and the requests to the frame. The room view
// implements it on its windows and components; the tests and fuzz targets
// implement it by recording.
//
// Nothing here runs a modal loop: a box is posted (PostBox) and shown once
// the handler that asked for it has returned, and the session hears the
// answer through CRoomSession::OnBoxAnswer while the room still exists.

#include "LobbyShell.h"
#include "RoomProtocol.h"
#include "RoomUserRecord.h"
#include "GamePacketQueue.h"

#include <cstdint>
#include <functional>
#include <string>

struct ITableFrameView;
class CTablePassword;

// Why a box is shown: what its answer leads to.
enum class enRoomBox : BYTE {
    Notice,         // an information text; nothing follows
    Close,          // a text, then the room asks to be closed
    Reconnect,      // Yes: reconnect; No or Cancel: close
    Download,       // Yes: the game's download; then the room closes
    Switch,         // OK: switch to the room the box names
    MatchProfile,   // the complete-profile dialog (its result byte in the box)
    CloseOnYes,     // Yes: the room asks to be closed
    Invite,         // Yes: sit at the inviter's table when a chair is still free
    LeaveRoom,      // OK: the game client stops and the room closes
};

struct tagRoomBox {
    enRoomBox Kind = enRoomBox::Notice;
    std::string strText;
    UINT uStyle = 0;       // the message box's buttons and icon
    int nExtra = -1;       // the skin library's display value (-1 none)
    WORD wKindID = 0;      // Switch: the room to switch to
    WORD wServerID = 0;
    BYTE cbResult = 0;     // MatchProfile: the server's result byte
    std::string strCaption;  // the box's caption; empty: the room's name
    WORD wTableID = 0xFFFF;  // Invite: the inviter's table
};

// Message box styles and answers, as the system's message box takes them.
constexpr UINT kRoomBoxOk = 0x00, kRoomBoxOkCancel = 0x01, kRoomBoxYesNo = 0x04;
constexpr UINT kRoomBoxQuestion = 0x20, kRoomBoxInformation = 0x40;
constexpr int kRoomAnswerOk = 1, kRoomAnswerCancel = 2, kRoomAnswerYes = 6, kRoomAnswerNo = 7;

// The two chat views: the whole room, and what concerns the local user.
enum enChatViews : BYTE { ChatViewFirst = 1, ChatViewSecond = 2, ChatViewBoth = 3 };

// The match panel's buttons.
constexpr WORD kMatchButtonEnrol = 1002, kMatchButtonQuit = 1003;

class IRoomViewSide {
public:
    // --- the shell
    virtual void ShowStatus(const char* text) = 0;
    virtual void HideStatus() = 0;
    virtual void PostBox(const tagRoomBox& box) = 0;
    virtual void AskForTab() = 0;
    virtual void AskToClose() = 0;
    virtual void PostReconnect() = 0;
    virtual void RepaintFrame() = 0;
    virtual void ActivateRoom() = 0;
    virtual tagLogonUserData& GetLogonUserData() = 0;
    virtual void DownloadGame(const tagGameServerItem& server, const tagGameKindItem& kind) = 0;

    // --- the connection
    // Connects to the room server; false when the connect could not start
    // (its text, when any, in failure).
    virtual bool ConnectSocket(DWORD address, WORD port, std::string& failure) = 0;
    // Ends the connection without telling the session.
    virtual void CloseSocket() = 0;
    virtual bool SendPacket(WORD main, WORD sub, const void* data, WORD size) = 0;

    // --- the chat views
    virtual void InsertSystemLine(BYTE views, const char* text) = 0;
    // The notice picture, the text as mark-up, a line break, in each view.
    virtual void InsertNoticeLine(const char* markup) = 0;
    // Mark-up in the first view over the gift's base format, a line break.
    virtual void InsertGiftLine(const char* markup) = 0;
    virtual void ClearFirstChatView() = 0;
    // A chat message (2/200) for the room's chat; false when its size
    // disagrees with its head.
    virtual bool ReceiveUserChat(const void* data, WORD size) = 0;

    // --- the signs, read again from their file
    virtual void ReloadSignItems() = 0;

    // --- tables and users
    // The table frame made and set up for the configuration; false when
    // either raised its failure.
    virtual bool CreateTableFrame(const tagRoomConfig& config, bool hideIdentity) = 0;
    virtual void DestroyTableFrame() = 0;
    virtual WORD GetTableCount() = 0;
    virtual WORD GetChairCount() = 0;
    virtual void SetShowUsers(bool show) = 0;
    virtual void SetTableLocked(WORD table, bool locked) = 0;
    virtual void SetTablePlaying(WORD table, bool playing) = 0;
    virtual void SetWatchCount(WORD table, WORD count) = 0;
    virtual bool IsTablePlaying(WORD table) = 0;
    // The user on a chair; 0 when none.
    virtual DWORD GetChairUserID(WORD table, WORD chair) = 0;
    virtual void SetUserListColumns(const tagColumnBlock& columns, WORD serverType) = 0;
    virtual const tagRoomUserRecord* FindUser(DWORD userId) = 0;
    virtual const tagRoomUserRecord* GetLocalUser() = 0;
    // The whole status byte; the user list hears of it.
    virtual void SetUserStatus(DWORD userId, BYTE status) = 0;
    virtual void DeleteUserRow(DWORD userId) = 0;
    virtual void DeleteUser(DWORD userId) = 0;
    // Every user and row gone; no local user any more.
    virtual void ClearUsers() = 0;
    // A new room user from his record (the sink inserts his row); false
    // when no user item can be had.
    virtual bool AddUserItem(const tagRoomUserRecord& record) = 0;
    // The room's own user from now on (0: none).
    virtual void SetLocalUser(DWORD userId) = 0;
    // The record edited in place, then the sink hears of the change.
    virtual void ChangeUserRecord(DWORD userId, const std::function<void(tagRoomUserRecord&)>& change) = 0;
    // A match room's whole new record; with row, the row inserted or updated.
    virtual void SetUserRecord(const tagRoomUserRecord& record, bool row) = 0;
    virtual void UpdateUserStatus(DWORD userId, WORD table, WORD chair, BYTE status) = 0;
    // The friend list's relation (0 when it knows none).
    virtual BYTE GetUserRelation(DWORD userId) = 0;
    // The per-account filter of enter and leave notices.
    virtual bool IsEnterLeaveFiltered(const tagRoomUserRecord& user) = 0;
    // Mark-up into the views, as a line of its own.
    virtual void InsertMarkupLine(BYTE views, const char* markup) = 0;
    // The strip of the room window above the grid and list.
    virtual void InvalidateTopStrip() = 0;
    virtual int GetUserCount() = 0;
    // A user on a chair of the grid (0: the chair emptied); a watcher only
    // changes the chair's count of watchers.
    virtual void SetChairUser(WORD table, WORD chair, DWORD userId, bool watcher) = 0;
    virtual void UpdateTableView(WORD table) = 0;
    // The grid as the seat rules read it; null without tables.
    virtual ITableFrameView* GetTableFrameView() = 0;
    virtual void EnsureVisibleTable(WORD table) = 0;
    virtual void FlashChair(WORD table, WORD chair) = 0;
    // Every table drawn again into the grid's back buffer, the grid repainted.
    virtual void RedrawTables() = 0;
    // The table password dialog, modal, starting with password's text; on
    // OK the entered text is in password. False: cancelled.
    virtual bool AskTablePassword(CTablePassword& password) = 0;
    virtual void CompactSetServerOnline(WORD kindId, WORD serverId, DWORD count) = 0;

    // --- the compact list (the room's own list of games and rooms)
    virtual void CompactSetCurrentServer(WORD serverId) = 0;
    virtual void CompactInsertKinds(const tagGameKindItem* kinds, std::size_t count) = 0;
    virtual void CompactInsertServers(const tagGameServerItem* servers, std::size_t count) = 0;
    virtual void CompactUpdateOnlines(const tagServerOnlineItem* onlines, std::size_t count) = 0;
    virtual void CompactUpdateKindOnline(WORD kindId) = 0;
    virtual void CompactDeleteServer(WORD kindId, WORD serverId) = 0;
    virtual void CompactExpandKinds() = 0;
    virtual void CompactClear() = 0;

    // --- the match panel and dialogs
    virtual void CreateMatchPanel(WORD matchValue, WORD serverAttrib, BYTE matchMode) = 0;
    virtual void DestroyMatchPanel() = 0;
    virtual void CreateCardDialog() = 0;
    virtual void SetCardConnection(DWORD userId) = 0;
    virtual void ShowCardOffer(WORD cards, std::int64_t beansPerCard) = 0;
    virtual void UpdateMatchTime(DWORD now, DWORD start, WORD hours, BYTE matchType) = 0;
    virtual void SetMatchButton(WORD button, bool show, bool enable) = 0;
    virtual void SetMatchPanelFlag(bool flag) = 0;
    virtual void SetMatchPanelState(WORD first, WORD second) = 0;
    virtual void RepaintMatchPanel() = 0;

    // --- the game client
    virtual void StartGameClient() = 0;
    virtual void StopGameClient() = 0;
    virtual bool IsGameClientRunning() = 0;
    virtual void SendToGameClient(WORD main, WORD sub) = 0;
    // One message to the game's window; false when none is known or the
    // send failed.
    virtual bool SendToGame(WORD main, WORD sub, const void* data, WORD size) = 0;
    // 3/1 with the user's record.
    virtual bool SendUserToGame(DWORD userId) = 0;
    // A server packet for the game: passed on, queued for localSeat or
    // dropped; Refuse ends the connection.
    virtual enRelayAction RelayGamePacket(WORD main, WORD sub, const void* data, WORD size, const tagSeat& localSeat) = 0;
    virtual tagSeat GetQueueSeat() = 0;
    // The queued packets dropped and the queue seat none.
    virtual void ClearGameQueue() = 0;

    // --- invitations and signs, read (the room's user commands)
    virtual void OnUserInvite(const tagUserInvite& invite) = 0;
    virtual void OnUserSign(const tagUserSign& sign) = 0;

protected:
    ~IRoomViewSide() = default;
};
