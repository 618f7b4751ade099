#pragma once
// A room's side of its connection to the room server, without windows: the
// room's state, its records, its logon, the handlers of what the server
// sends (logon, configuration, tables, manager notices, system messages,
// the compact and global server lists, matches, gifts), the reconnect, the
// cancel and the switch to another room. What each does to the room's
// windows and parts goes through their sides (RoomSides.h).
//
// The room keeps copies of its kind and server records, taken when it is
// bound to a server item (at its start and at a switch): the global list may
// free that item (a room server removes it), and the room goes on from its
// copies.

#include "IRoomFrame.h"
#include "IRoomRefresh.h"
#include "IRoomSocketEvents.h"
#include "RoomFacts.h"
#include "RoomHold.h"
#include "RoomProtocol.h"
#include "RoomSides.h"
#include "RoomStatus.h"
#include "SitDownCheck.h"
#include "UserStatusDecision.h"

#include <functional>
#include <string>

class CGlobalOption;
class CGameOption;
class CServerOption;
class CListItem;
class CListServer;

class CRoomSession : public IRoomSocketEvents {
public:
    // refresh: the room's, which brings the room's count on its window and in
    // the server lists up to date once a burst of packets is read; without
    // one they follow each packet.
    CRoomSession(const tagRoomSides& sides, IRoomFrame& frame, CGlobalOption& options, IRoomRefresh* refresh = nullptr);
    CRoomSession(const CRoomSession&) = delete;
    CRoomSession& operator=(const CRoomSession&) = delete;

    // Binds the room to a server item of the global list: its records are
    // copied, its game's and room's options fetched. False (nothing bound)
    // without a server or kind item or when an option cannot be had.
    bool Bind(CListServer* server);
    // The server item the room is bound to; null once the list let it go.
    CListServer* GetListServer() const { return m_pListServer; }
    // The global list is about to free this item.
    void ReleaseServerItem(const CListServer* server);

    const tagGameKindItem* GetKindRecord() const { return m_bBound ? &m_KindRecord : nullptr; }
    const tagGameServerItem* GetServerRecord() const { return m_bBound ? &m_ServerRecord : nullptr; }
    CGameOption* GetGameOption() const { return m_pGameOption; }
    CServerOption* GetServerOption() const { return m_pServerOption; }
    // The game's folder: the client program's name up to its first "."; empty
    // for a name that is no plain program file.
    std::string GetGameFolder() const;

    int GetServiceStatus() const { return m_ServiceStatus; }
    WORD GetServerType() const { return m_wServerType; }
    WORD GetServerAttrib() const { return m_wServerAttrib; }
    DWORD GetTableParam() const { return m_dwTableParam; }
    bool IsMatchRoom() const { return (m_wServerType & kServerTypeMatchRoom) != 0; }
    bool IsHideIdentity() const { return m_bHideIdentity; }
    bool IsTrusteeWait() const { return m_bTrusteeWait; }
    BYTE GetMatchMode() const { return m_cbMatchMode; }
    const tagColumnBlock& GetColumnData() const { return m_ColumnData; }
    // The room has asked the frame for its tab (it logged on once).
    bool HasAskedForTab() const { return m_bTabAsked; }
    // What the room's commands read of it.
    tagRoomFacts GetRoomFacts() const;

    // Connects to the bound server (state 1); false when the connect could
    // not start, its text (if any) in failure.
    bool Connect(std::string& failure);

    // IRoomSocketEvents: the socket's events.
    void OnSocketConnect(int error, const char* text) override;
    bool OnSocketRead(WORD main, WORD sub, const void* data, WORD size) override;
    void OnSocketClose(bool closedByNetwork) override;

    // The status window's cancel (command 32776).
    void OnCancel();
    // The user chose to reconnect (message 1524).
    void OnReconnect();
    // A double click in the compact tree; false when nothing was to be done.
    bool OnTreeDoubleClick(CListItem* item);
    // A posted box was answered (and the room still exists).
    void OnBoxAnswer(const tagRoomBox& box, int answer);

    // Sends the user rule (2/202, UserRule.h): at the end of the logon and
    // after the table rule dialog's OK.
    void SendUserRule();

    // The user manager let a user go: the leave notice.
    void OnUserLeft(const tagRoomUserRecord& user);
    // The seat asked for and not yet answered (none when no request waits).
    const tagSeat& GetRequestSeat() const { return m_ReqSeat; }
    WORD GetFindTableID() const { return m_wFindTableID; }

    // The hold the seats take across a locked table's password dialog: the
    // room view's (RoomHold.h). The dialog's loop may let the room go, or
    // begin another session; then the request ends there, nothing of the
    // room touched, nothing sent.
    void SetRoomHold(std::function<CRoomHold()> hold) { m_HoldSource.Set(std::move(hold)); }
    // Which session this is (a reconnect or a switch begins another) and
    // whether it is logged on: what a hold compares after a modal loop.
    tagRoomSessionMark GetSessionMark() const { return {m_dwSessionNumber, m_ServiceStatus == RoomStatusServing}; }

    // Seats. Refusals are posted in the room's message box; a locked table
    // asks for its password first (with messages), one dialog at a time,
    // and is checked again after it. False also when the room was let go or
    // began another session inside that dialog: the caller then returns at
    // once.
    bool CheckSitDown(WORD table, WORD chair, bool watch, bool withMessages);
    bool SitDown(WORD table, WORD chair);
    bool LookOn(WORD table, WORD chair);
    void SendStandUp();
    void SendLeaveGame();
    // After the table rule dialog's OK: the rule goes out only in the room.
    bool ApplyUserRule();
    // The table rule dialog's OK: the tables drawn again when their display
    // changed, then the rule applied.
    void OnTableRuleApplied(bool displayChanged);
    void RedrawTables() { m_Sides.Tables.RedrawTables(); }
    void OnChairLeftClick(WORD table, WORD chair);
    // The top strip repainted and the room's count into the server lists,
    // when users came or went since: the room's refresh runs it.
    void FlushOnlineCounts();
    // Commands 1036 and 32795.
    void QuickJoin();
    // The room as the seat rules read it: its state, a request still waiting
    // (its password dialog's included), the local user and his game's rules.
    tagSitCheckRoom MakeSitCheckRoom() const;

private:
    bool OnLogon(WORD sub, CByteReader& reader);
    bool OnInfo(WORD sub, CByteReader& reader);
    bool OnTable(WORD sub, CByteReader& reader);
    bool OnManager(WORD sub, CByteReader& reader);
    bool OnSystem(WORD sub, CByteReader& reader);
    bool OnServerList(WORD sub, CByteReader& reader, WORD size);
    bool OnMatch(WORD sub, CByteReader& reader, WORD size);
    bool OnGiftNotice(CByteReader& reader);
    bool OnUser(WORD sub, CByteReader& reader, const void* data, WORD size);
    bool OnUserEnter(const void* data, WORD size);
    bool AddEnteredUser(const tagRoomUserRecord& user, bool local);
    bool OnUserStatus(CByteReader& reader);
    void RunStatusAction(const tagStatusAction& action);
    bool OnUserScore(CByteReader& reader, const void* data);
    bool OnUserUpdate(CByteReader& reader);
    bool OnSeatReset(CByteReader& reader);
    bool OnGamePacket(WORD main, WORD sub, const void* data, WORD size);
    void UpdateOnlineCounts();
    void InvalidateTopStrip();
    void WriteNotice(const tagRoomUserRecord& user, const std::string& markup);
    bool IsGridSeat(const tagSeat& seat);
    tagSitCheck CheckSeat(WORD table, WORD chair, bool watch, bool withMessages, bool lockPassed);
    // The locked table's password dialog; true when OK was pressed and the
    // room is still this session, logged on: the typed text is then the
    // room option's.
    bool AskTablePassword();
    // The chair of the pending request no longer shows the local user.
    void ClearRequestChair();
    bool SendSeatRequest(WORD sub, WORD table, WORD chair);

    bool OnLogonFinish();
    bool OnRoomConfig(CByteReader& reader);
    bool OnTableStatus(CByteReader& reader);
    bool OnMatchEnrolResult(CByteReader& reader);
    bool OnMatchUserList(CByteReader& reader, WORD size);
    void OnServerRemove(const tagServerRemoveNotice& removal);

    // The room's connection ended: the state, the status window, the box.
    void EndWithBox(const std::string& text, enRoomBox kind);
    // The room emptied for a new logon (a switch or a reconnect).
    void ResetForLogon();
    // Connect, treating a connect that cannot start as a refused connection.
    void Reconnect();
    void SwitchTo(CListServer* server);
    void PostNotice(const std::string& text, int extra = -1, UINT style = kRoomBoxInformation);

    tagRoomSides m_Sides;
    IRoomFrame& m_Frame;
    CGlobalOption& m_Options;
    IRoomRefresh* m_pRefresh;

    CListServer* m_pListServer = nullptr;
    bool m_bBound = false;
    tagGameKindItem m_KindRecord{};
    tagGameServerItem m_ServerRecord{};
    CGameOption* m_pGameOption = nullptr;
    CServerOption* m_pServerOption = nullptr;

    int m_ServiceStatus = RoomStatusIdle;
    tagColumnBlock m_ColumnData{};
    WORD m_wMatchValue = 0;
    WORD m_wServerAttrib = 0;
    WORD m_wServerType = 0;
    DWORD m_dwTableParam = 0;
    bool m_bHideIdentity = false;
    bool m_bTrusteeWait = false;
    BYTE m_cbMatchMode = 0;
    bool m_bCountsStale = false;
    bool m_bStripStale = false;
    bool m_bTabAsked = false;
    // The local user's seat request waiting for the server's answer.
    tagSeat m_ReqSeat;
    // Where the quick join's last search ended (0xFFFF none).
    WORD m_wFindTableID = 0xFFFF;
    CRoomHoldSource m_HoldSource;
    // Advanced by every reconnect and switch (RoomHold.h).
    DWORD m_dwSessionNumber = 0;
    bool m_bAskingPassword = false;
};
