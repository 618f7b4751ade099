// The room server's user messages (main 2) and its packets for the game
// client (mains 100 to 102): users arriving, moving, scoring and leaving,
// the local seat request reset, and the relay.
#include "RoomSession.h"

#include "ChatLines.h"
#include "GameChannelPackets.h"
#include "IRoomLobby.h"
#include "IRoomServerList.h"
#include "IUserManager.h"
#include "ListServer.h"
#include "RoomGameRecords.h"
#include "RoomInvitation.h"
#include "UserEnter.h"

#include <cstring>

namespace {

// A match room whose attribute equals this value shows the local user's club id as his logon city.
// The channel values are the main and sub ids of packets to the game client: 3/2 carries a user's
// status and 3/3 a user's score.
constexpr WORD kMatchAttribCity = 516;
constexpr WORD kChannelUser = 3, kChannelUserStatus = 2, kChannelUserScore = 3;

tagSeat SeatOf(const tagRoomUserRecord& user)
{
    return tagSeat{user.wTableID, user.wChairID};
}

// This is false while the local user sits at no table, so users outside his table are never sent
// to the game. It also holds for the local user himself.
bool AtTableOf(const tagRoomUserRecord* local, const tagRoomUserRecord& user)
{
    return local != nullptr && local->wTableID != kInvalidTableID && local->wTableID == user.wTableID;
}

}  // namespace

// Unknown subs return true and are ignored. A false result means a handler could not read its
// packet.
bool CRoomSession::OnUser(WORD sub, CByteReader& reader, const void* data, WORD size)
{
    switch (sub) {
    case SUB_RS_USER_ENTER: return OnUserEnter(data, size);
    case SUB_RS_USER_STATUS: return OnUserStatus(reader);
    case SUB_RS_USER_SCORE: return OnUserScore(reader, data);
    case SUB_RS_USER_SEAT_RESET: return OnSeatReset(reader);
    case SUB_RS_USER_UPDATE: return OnUserUpdate(reader);
    case SUB_RS_USER_CHAT: return m_Sides.Chat.ReceiveUserChat(data, size);
    case SUB_RS_USER_INVITE: {
        tagUserInvite invite{};
        if (!ReadUserInvite(data, size, invite)) return false;
        m_Sides.Invites.OnUserInvite(invite);
        return true;
    }
    case SUB_RS_USER_SIGN: {
        tagUserSign sign{};
        if (!ReadUserSign(data, size, sign)) return false;
        m_Sides.Invites.OnUserSign(sign);
        return true;
    }
    default: return true;
    }
}

// Every chair write is guarded by this check, so a seat holding kInvalidTableID or kInvalidChairID
// never reaches the table view.
bool CRoomSession::IsGridSeat(const tagSeat& seat)
{
    return seat.wTableID < m_Sides.Tables.GetTableCount() && seat.wChairID < m_Sides.Tables.GetChairCount();
}

// ---------------------------------------------------------------------------
// 2/100

bool CRoomSession::OnUserEnter(const void* data, WORD size)
{
    // One packet may hold several records, and each reaches AddEnteredUser through the callback.
    // The top strip and the counts are then updated once for the whole packet.
    tagUserEnterContext context;
    context.dwLogonUserID = m_Sides.View.GetLogonUserData().dwUserID;
    context.bLocalUserKnown = m_Sides.Users.GetLocalUser() != nullptr;
    context.bHideIdentity = m_bHideIdentity;
    context.GetPlace = [&lobby = m_Frame.GetLobby()](DWORD address) { return lobby.GetPlace(address); };
    const bool read = ReadUserEnter(data, size, context, [this, &context](const tagRoomUserRecord& user, bool local) {
        // The reading may have stopped hiding identities at the local user's
        // own record: his notice and those after it see every identity.
        m_bHideIdentity = context.bHideIdentity;
        return AddEnteredUser(user, local);
    });
    if (!read) return false;
    InvalidateTopStrip();
    UpdateOnlineCounts();
    return true;
}

// A user already known keeps his relation. In a match room his record is replaced, with the flag
// set while his status is at most US_SIT. A new user gets his relation looked up and is added; if
// adding fails, the reading stops. The first record added while there is no local user becomes the
// local user. A user whose status is US_SIT or higher is put on his chair, marked as a watcher for
// US_LOOKON.
bool CRoomSession::AddEnteredUser(const tagRoomUserRecord& entered, bool local)
{
    tagRoomUserRecord user = entered;
    if (const tagRoomUserRecord* known = m_Sides.Users.FindUser(user.dwUserID)) {
        user.cbRelation = known->cbRelation;
        if (IsMatchRoom()) m_Sides.Users.SetUserRecord(user, LowStatus(user.cbUserStatus) <= US_SIT);
        else m_Sides.Users.ChangeUserRecord(user.dwUserID, [](tagRoomUserRecord&) {});
    } else {
        user.cbRelation = m_Sides.Users.GetUserRelation(user.dwUserID);
        if (!m_Sides.Users.AddUserItem(user)) return false;
    }
    if (m_Sides.Users.GetLocalUser() == nullptr) {
        m_Sides.Users.SetLocalUser(user.dwUserID);
        if (IsMatchRoom()) {
            if (LowStatus(user.cbUserStatus) > US_FREE) m_Sides.Match.SetEnrolState(MatchInGameState());
            if (m_wServerAttrib == kMatchAttribCity) m_Sides.View.SetLogonCity(user.dwClubID);
        }
    }
    const BYTE status = LowStatus(user.cbUserStatus);
    if (status >= US_SIT && IsGridSeat(SeatOf(user)))
        m_Sides.Tables.SetChairUser(user.wTableID, user.wChairID, user.dwUserID, status == US_LOOKON);
    WriteNotice(user, EnterNotice(user));
    return true;
}

void CRoomSession::OnUserLeft(const tagRoomUserRecord& user)
{
    WriteNotice(user, LeaveNotice(user));
}

// NoticeViews returns the set of views that should show the line; when it returns zero, nothing is
// written.
void CRoomSession::WriteNotice(const tagRoomUserRecord& user, const std::string& markup)
{
    const BYTE views = NoticeViews(user, m_Sides.Users.GetLocalUser(), IsMatchRoom(), m_bHideIdentity, m_ServiceStatus,
                                   m_Sides.Users.IsEnterLeaveFiltered(user));
    if (views != 0) m_Sides.Chat.InsertMarkupLine(views, markup.c_str());
}

// Without a refresh the strip is repainted at once. With one, the strip is marked stale and the
// refresh is asked for, so a burst of entries repaints the strip only once, in FlushOnlineCounts.
void CRoomSession::InvalidateTopStrip()
{
    if (m_pRefresh == nullptr) return m_Sides.View.InvalidateTopStrip();
    m_bStripStale = true;
    m_pRefresh->Want();
}

// This works like InvalidateTopStrip. Without a refresh, the flush runs at once.
void CRoomSession::UpdateOnlineCounts()
{
    m_bCountsStale = true;
    if (m_pRefresh != nullptr) m_pRefresh->Want();
    else FlushOnlineCounts();
}

// The strip flag is cleared on every run. The counts go out only when they are stale and the room
// is bound. They use the room's copied server record, so they still work after the list has let
// its item go. For example, 37 users gives SetServerOnline(kind, server, 37), then the kind's
// total and the overall total. The compact list is updated only for rooms that are not match
// rooms.
void CRoomSession::FlushOnlineCounts()
{
    if (m_bStripStale) m_Sides.View.InvalidateTopStrip();
    m_bStripStale = false;
    if (!m_bCountsStale || !m_bBound) return;
    m_bCountsStale = false;
    const DWORD count = DWORD(m_Sides.Users.GetUserCount());
    IRoomServerList& global = m_Frame.GetServerList();
    global.SetServerOnline(m_ServerRecord.wKindID, m_ServerRecord.wServerID, count);
    global.UpdateKindOnline(m_ServerRecord.wListKindID, m_ServerRecord.wListTypeID);
    global.UpdateOnlineTotal();
    if (IsMatchRoom()) return;
    m_Sides.Compact.CompactSetServerOnline(m_ServerRecord.wKindID, m_ServerRecord.wServerID, count);
    m_Sides.Compact.CompactUpdateKindOnline(m_ServerRecord.wListKindID);
}

// ---------------------------------------------------------------------------
// 2/101

bool CRoomSession::OnUserStatus(CByteReader& reader)
{
    // Status for an unknown user is ignored and the packet still counts as read. The input holds
    // the old and new seat and status, whether the grid still shows the user on his old chair, the
    // local user, the pending seat and the game's queue seat. DecideUserStatus turns this into an
    // ordered list of actions.
    tagUserStatusNotice notice{};
    if (!ReadRoomRecord(reader, notice)) return false;
    const tagRoomUserRecord* user = m_Sides.Users.FindUser(notice.dwUserID);
    if (user == nullptr) return true;
    tagStatusInput in;
    in.dwUserID = user->dwUserID;
    in.OldSeat = SeatOf(*user);
    in.cbOldStatus = user->cbUserStatus;
    in.bOldChairShowsUser = IsGridSeat(in.OldSeat) &&
                            m_Sides.Tables.GetChairUserID(in.OldSeat.wTableID, in.OldSeat.wChairID) == user->dwUserID;
    in.NewSeat = tagSeat{notice.wTableID, notice.wChairID};
    in.cbNewStatus = notice.cbUserStatus;
    if (const tagRoomUserRecord* local = m_Sides.Users.GetLocalUser()) {
        in.dwLocalUserID = local->dwUserID;
        in.LocalSeat = SeatOf(*local);
        in.cbLocalStatus = local->cbUserStatus;
    }
    in.PendingSeat = m_ReqSeat;
    in.QueueSeat = m_Sides.Game.GetQueueSeat();
    // Every action reads the records as they stand when it runs.
    for (const tagStatusAction& action : DecideUserStatus(in)) RunStatusAction(action);
    return true;
}

// Each chair action checks its seat against the grid first, and RepaintTable checks only the
// table. ClearPendingSeat lets the local user make a new request.
void CRoomSession::RunStatusAction(const tagStatusAction& action)
{
    const tagSeat seat{action.wTableID, action.wChairID};
    switch (action.Kind) {
    case enStatusAction::ClearChair:
        if (IsGridSeat(seat)) m_Sides.Tables.SetChairUser(seat.wTableID, seat.wChairID, 0, false);
        return;
    case enStatusAction::RemoveWatcher:
        if (IsGridSeat(seat)) m_Sides.Tables.SetChairUser(seat.wTableID, seat.wChairID, 0, true);
        return;
    case enStatusAction::SendStatusToGame: {
        const tagGameUserStatus status = MakeGameUserStatus(action.dwUserID, action.cbStatus);
        m_Sides.Game.SendToGame(kChannelUser, kChannelUserStatus, &status, sizeof(status));
        return;
    }
    case enStatusAction::InvalidateTopStrip: InvalidateTopStrip(); return;
    case enStatusAction::DeleteUser: m_Sides.Users.DeleteUser(action.dwUserID); return;
    case enStatusAction::UpdateOnlineCounts: UpdateOnlineCounts(); return;
    case enStatusAction::UpdateStatus:
        m_Sides.Users.UpdateUserStatus(action.dwUserID, seat.wTableID, seat.wChairID, action.cbStatus);
        return;
    case enStatusAction::PutOnChair:
        if (IsGridSeat(seat)) m_Sides.Tables.SetChairUser(seat.wTableID, seat.wChairID, action.dwUserID, action.bWatcher);
        return;
    case enStatusAction::SendUserToGame: m_Sides.Game.SendUserToGame(action.dwUserID); return;
    case enStatusAction::RepaintTable:
        if (seat.wTableID < m_Sides.Tables.GetTableCount()) m_Sides.Tables.UpdateTableView(seat.wTableID);
        return;
    case enStatusAction::ClearPendingSeat: m_ReqSeat = tagSeat{}; return;
    case enStatusAction::ClearQueue: m_Sides.Game.ClearGameQueue(); return;
    case enStatusAction::StartGameClient: m_Sides.Game.StartGameClient(); return;
    }
}

// ---------------------------------------------------------------------------
// 2/102 and 2/107

bool CRoomSession::OnUserScore(CByteReader& reader, const void* data)
{
    // Unknown users are skipped. While identities are hidden, every user but the local one is
    // skipped too. The local user's coins come from extra value 2. Both records are looked up
    // again after the change instead of reusing the earlier pointers.
    tagUserScoreNotice notice{};
    if (!ReadRoomRecord(reader, notice)) return false;
    const tagRoomUserRecord* user = m_Sides.Users.FindUser(notice.dwUserID);
    const tagRoomUserRecord* local = m_Sides.Users.GetLocalUser();
    const bool isLocal = local != nullptr && local->dwUserID == notice.dwUserID;
    if (user == nullptr || (m_bHideIdentity && !isLocal)) return true;
    m_Sides.Users.ChangeUserRecord(notice.dwUserID, [&notice](tagRoomUserRecord& record) {
        record.dwExtraValue1 = notice.dwExtraValue1;
        record.dwExtraValue2 = notice.dwExtraValue2;
        SetRecordScore(record, notice.Score);
    });
    if (isLocal) m_Sides.View.SetLogonCoins(notice.dwExtraValue2);
    user = m_Sides.Users.FindUser(notice.dwUserID);
    // The game gets the record as the server sent it.
    if (user != nullptr && AtTableOf(m_Sides.Users.GetLocalUser(), *user))
        m_Sides.Game.SendToGame(kChannelUser, kChannelUserScore, data, WORD(sizeof(tagUserScoreNotice)));
    return true;
}

// Extra value 3 is saved before the assignments and restored after, so it keeps its old value
// through SetRecordScore. There is no hidden-identity check here. The game gets a score built from
// the notice, not the raw bytes.
bool CRoomSession::OnUserUpdate(CByteReader& reader)
{
    tagUserUpdateNotice notice{};
    if (!ReadRoomRecord(reader, notice)) return false;
    if (m_Sides.Users.FindUser(notice.dwUserID) == nullptr) return true;
    m_Sides.Users.ChangeUserRecord(notice.dwUserID, [&notice](tagRoomUserRecord& record) {
        const DWORD extra3 = record.dwExtraValue3;
        record.dwExtraValue2 = notice.dwExtraValue2;
        record.dwExtraValue1 = notice.dwExtraValue1;
        record.dwMatchNumber = notice.dwMatchNumber;
        SetRecordScore(record, notice.Score);
        record.dwExtraValue3 = extra3;
    });
    const tagRoomUserRecord* user = m_Sides.Users.FindUser(notice.dwUserID);
    const tagRoomUserRecord* local = m_Sides.Users.GetLocalUser();
    if (user == nullptr) return true;
    if (AtTableOf(local, *user)) {
        const tagGameUserScore score = MakeGameUserScore(notice);
        m_Sides.Game.SendToGame(kChannelUser, kChannelUserScore, &score, sizeof(score));
    }
    return true;
}

// ---------------------------------------------------------------------------
// 2/103

bool CRoomSession::OnSeatReset(CByteReader& reader)
{
    // Here the server refuses the pending request. A watcher's mark on the requested chair is
    // removed, or the chair SitDown drew is cleared if it still shows him. For example, a local
    // user at US_SIT with request 5/2 loses chair 5/2, gets an invalid seat and becomes US_FREE. A
    // status at or below US_FREE is kept as it is.
    const tagRoomUserRecord* local = m_Sides.Users.GetLocalUser();
    // Before his own record the room has no seat to reset: the server
    // speaks out of turn.
    if (local == nullptr) return false;
    const DWORD me = local->dwUserID;
    const BYTE status = local->cbUserStatus;
    if (IsGridSeat(m_ReqSeat)) {
        if (LowStatus(status) == US_LOOKON)
            m_Sides.Tables.SetChairUser(m_ReqSeat.wTableID, m_ReqSeat.wChairID, 0, true);
        else if (m_Sides.Tables.GetChairUserID(m_ReqSeat.wTableID, m_ReqSeat.wChairID) == me)
            m_Sides.Tables.SetChairUser(m_ReqSeat.wTableID, m_ReqSeat.wChairID, 0, false);
    }
    m_ReqSeat = tagSeat{};
    const BYTE reset = LowStatus(status) > US_FREE ? BYTE(US_FREE) : status;
    m_Sides.Users.UpdateUserStatus(me, kInvalidTableID, kInvalidChairID, reset);
    std::string_view text;
    // The rest of the packet is the server's text. If it cannot be read, an empty text is posted.
    if (!reader.ReadText(reader.GetRemaining(), text)) text = {};
    PostNotice(std::string(text));
    m_Sides.Game.StopGameClient();
    return true;
}

// ---------------------------------------------------------------------------
// Mains 100 to 102 for the game client

bool CRoomSession::OnGamePacket(WORD main, WORD sub, const void* data, WORD size)
{
    // The relay gets the local user's seat, or an empty seat when there is no local user. Only a
    // Refuse result counts as a failed packet.
    const tagRoomUserRecord* local = m_Sides.Users.GetLocalUser();
    const tagSeat seat = local != nullptr ? SeatOf(*local) : tagSeat{};
    return m_Sides.Game.RelayGamePacket(main, sub, data, size, seat) != enRelayAction::Refuse;
}
