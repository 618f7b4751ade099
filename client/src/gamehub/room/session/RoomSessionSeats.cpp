// The local user's seats: the checks before a request, sitting down,
// watching, standing up, the chair clicks, the quick join and the rule
// that tells the server whom he accepts at his table.
#include "RoomSession.h"

#include "FramekitInterface.h"
#include "GameOption.h"
#include "GlobalOption.h"
#include "IUserManager.h"
#include "RoomPackets.h"
#include "SeatSearch.h"
#include "ServerOption.h"
#include "TablePassword.h"

namespace {

// SitDown draws the local user on his chair before the server answers only on tables with at most
// this many chairs. On a 4-chair table he shows at once. On a 100-chair grid he waits for the
// server's status message.
constexpr WORD kGridChairsShownAtOnce = 8;

// These texts are posted from OnChairLeftClick. The first goes in a yes/no box when the room's
// connection has ended, and a yes closes the room. The other two are the text and caption shown
// while the local user waits after leaving by trustee.
constexpr const char* kTextAskLeaveEnded = "与游戏服务器的连接已经中断，是否退出当前游戏房间？";
constexpr const char* kTextTrusteeWaitToSit = "抱歉,您刚才托管退出游戏,请等待至本局游戏结束！";
constexpr const char* kCaptionTrusteeWait = "温馨提示";

}  // namespace

// This builds a fresh snapshot on every call. The rules are filled only while a game option is
// bound; otherwise the snapshot keeps its default rules.
tagSitCheckRoom CRoomSession::MakeSitCheckRoom() const
{
    tagSitCheckRoom room;
    room.nServiceStatus = m_ServiceStatus;
    // The password dialog is the first step of a request: while it is open
    // another request is refused as one still waiting, never a second dialog.
    room.bRequestPending = m_ReqSeat.IsSet() || m_bAskingPassword;
    room.pLocalUser = m_Sides.Users.GetLocalUser();
    if (m_pGameOption != nullptr) room.Rules = MakeSitRules(*m_pGameOption, m_Options.m_bLimitDetest);
    return room;
}

// Without the table view the default tagSitCheck is returned. lockPassed tells the rules that the
// password step is already done, so a locked table does not ask again.
tagSitCheck CRoomSession::CheckSeat(WORD table, WORD chair, bool watch, bool withMessages, bool lockPassed)
{
    ITableFrameView* tables = m_Sides.Tables.GetTableFrameView();
    if (tables == nullptr) return tagSitCheck{};
    tagSitCheckRoom room = MakeSitCheckRoom();
    room.bLockPassed = lockPassed;
    return ::CheckSitDown(room, *tables, table, chair, watch, withMessages);
}

// The dialog opens with the password last stored in the server option. The hold is taken before
// the dialog opens. Afterwards, IsKept tells whether the room still exists and IsHeld whether it
// is still this logged-on session. m_bAskingPassword makes MakeSitCheckRoom report a waiting
// request for as long as the dialog is open.
bool CRoomSession::AskTablePassword()
{
    if (m_pServerOption == nullptr) return false;
    CTablePassword typed;
    typed.Assign(FieldText(m_pServerOption->m_szPassword));
    const CRoomHold hold = m_HoldSource.Take();
    m_bAskingPassword = true;
    const bool entered = m_Sides.Tables.AskTablePassword(typed);
    // The dialog's loop may have released the room (this session with it):
    // then nothing of it is touched, not even read.
    if (!hold.IsKept()) return false;
    // This flag is reset only when the room was kept; a released room is never written.
    m_bAskingPassword = false;
    // Another session (a reconnect, a switch) or a connection that ended:
    // the request, and the password typed for it, belong to what is gone.
    if (!entered || !hold.IsHeld() || m_pServerOption == nullptr) return false;
    // SendSeatRequest reads the password from here for this request and the ones after it.
    typed.CopyTo(m_pServerOption->m_szPassword);
    return true;
}

// The message posted comes from the last check only, so a refusal found before the dialog is not
// posted twice.
bool CRoomSession::CheckSitDown(WORD table, WORD chair, bool watch, bool withMessages)
{
    tagSitCheck check = CheckSeat(table, chair, watch, withMessages, false);
    if (check.bAskPassword) {
        if (!AskTablePassword()) return false;
        // Everything is read again, as the dialog's loop left the room.
        check = CheckSeat(table, chair, watch, withMessages, true);
    }
    if (!check.strMessage.empty()) PostNotice(check.strMessage);
    return check.bAllowed;
}

// This is called before a new request replaces m_ReqSeat, so the chair drawn for the old request
// does not stay. A chair that now shows another user is left alone.
void CRoomSession::ClearRequestChair()
{
    const tagRoomUserRecord* local = m_Sides.Users.GetLocalUser();
    if (local == nullptr || !IsGridSeat(m_ReqSeat)) return;
    if (m_Sides.Tables.GetChairUserID(m_ReqSeat.wTableID, m_ReqSeat.wChairID) == local->dwUserID)
        m_Sides.Tables.SetChairUser(m_ReqSeat.wTableID, m_ReqSeat.wChairID, 0, false);
}

// Every sit and look-on request carries the stored password, or an empty one without a server
// option. The request bytes are wiped right after sending. The result is always true.
bool CRoomSession::SendSeatRequest(WORD sub, WORD table, WORD chair)
{
    const std::string_view password = m_pServerOption != nullptr ? FieldText(m_pServerOption->m_szPassword) : "";
    RoomBytes request = BuildSitRequest(table, chair, password);
    m_Sides.Connection.SendPacket(MAIN_RS_USER, sub, request.data(), WORD(request.size()));
    WipeBytes(request.data(), request.size());
    return true;
}

// The order matters here. The request is checked first, then any running game client is stopped,
// the old request's chair is cleared, and the new request is recorded. The quick join's search
// mark is reset before the packet goes out.
bool CRoomSession::SitDown(WORD table, WORD chair)
{
    if (!CheckSitDown(table, chair, false, true)) return false;
    if (m_Sides.Game.IsGameClientRunning()) m_Sides.Game.StopGameClient();
    ClearRequestChair();
    m_ReqSeat = tagSeat{table, chair};
    m_wFindTableID = kInvalidTableID;
    m_Sides.Tables.EnsureVisibleTable(table);
    SendSeatRequest(SUB_RS_USER_SIT_REQ, table, chair);
    // In these rooms no request is kept waiting, so the next click is not refused as a pending
    // one.
    if ((m_wServerType & kServerTypeNoPendingSit) != 0) {
        m_ReqSeat = tagSeat{};
    } else if (m_Sides.Tables.GetChairCount() <= kGridChairsShownAtOnce && m_Sides.Tables.GetChairUserID(table, chair) == 0) {
        // Shown at once; the server's status message confirms or the seat
        // reset takes him off again.
        if (const tagRoomUserRecord* local = m_Sides.Users.GetLocalUser())
            m_Sides.Tables.SetChairUser(table, chair, local->dwUserID, false);
    }
    return true;
}

// Unlike SitDown, this leaves the game client running and draws nothing on the chair. Match rooms
// do not scroll to the table.
bool CRoomSession::LookOn(WORD table, WORD chair)
{
    if (!CheckSitDown(table, chair, true, true)) return false;
    ClearRequestChair();
    m_ReqSeat = tagSeat{table, chair};
    m_wFindTableID = kInvalidTableID;
    if (!IsMatchRoom()) m_Sides.Tables.EnsureVisibleTable(table);
    return SendSeatRequest(SUB_RS_USER_LOOKON_REQ, table, chair);
}

void CRoomSession::SendStandUp()
{
    m_Sides.Connection.SendPacket(MAIN_RS_USER, SUB_RS_USER_STANDUP_REQ, nullptr, 0);
}

void CRoomSession::SendLeaveGame()
{
    m_Sides.Connection.SendPacket(MAIN_RS_USER, SUB_RS_USER_LEAVE_GAME_REQ, nullptr, 0);
}

// Outside the serving state nothing is sent; the logon's end sends the rule instead. The result is
// always true.
bool CRoomSession::ApplyUserRule()
{
    if (m_ServiceStatus == RoomStatusServing) SendUserRule();
    return true;
}

void CRoomSession::OnTableRuleApplied(bool displayChanged)
{
    if (displayChanged) RedrawTables();
    ApplyUserRule();
}

// After the early checks, the choice goes like this. An empty chair starts SitDown, and a chair
// held by someone else starts LookOn. A click on the local user's own chair stands him up and
// stops the game client. That happens only while his status is below US_PLAY, he did not leave by
// trustee, and no request is waiting.
void CRoomSession::OnChairLeftClick(WORD table, WORD chair)
{
    const bool validSeat = table < m_Sides.Tables.GetTableCount() && chair < m_Sides.Tables.GetChairCount();
    if (m_ServiceStatus == RoomStatusEnded && validSeat) {
        tagRoomBox box;
        box.Kind = enRoomBox::CloseOnYes;
        box.strText = kTextAskLeaveEnded;
        box.uStyle = kRoomBoxYesNo | kRoomBoxInformation;
        m_Sides.View.PostBox(box);
        return;
    }
    const tagSeat seat{table, chair};
    const tagRoomUserRecord* local = m_Sides.Users.GetLocalUser();
    // A click on the seat already requested is ignored until the server answers.
    if (m_ServiceStatus != RoomStatusServing || local == nullptr || seat == m_ReqSeat || !validSeat) return;
    if (m_bTrusteeWait && HighStatus(local->cbUserStatus) == kStatusTrusteeLeft) {
        tagRoomBox box;
        box.strText = kTextTrusteeWaitToSit;
        box.strCaption = kCaptionTrusteeWait;
        m_Sides.View.PostBox(box);
        return;
    }
    const DWORD onChair = m_Sides.Tables.GetChairUserID(table, chair);
    if (onChair == 0) {
        SitDown(table, chair);
        return;
    }
    const bool ownSeat = local->wTableID == table && local->wChairID == chair;
    if (!ownSeat) {
        LookOn(table, chair);
        return;
    }
    // When the grid shows someone else on the seat his record names, nothing is done.
    if (onChair != local->dwUserID) return;
    const bool trusteeLeft = HighStatus(local->cbUserStatus) == kStatusTrusteeLeft;
    if (LowStatus(local->cbUserStatus) < US_PLAY && !trusteeLeft && !m_ReqSeat.IsSet()) {
        m_wFindTableID = kInvalidTableID;
        SendStandUp();
        m_Sides.Game.StopGameClient();
    }
}

// The search starts from m_wFindTableID. A seat that is found is scrolled into view and flashed,
// then goes through SitDown with all its checks.
void CRoomSession::QuickJoin()
{
    ITableFrameView* tables = m_Sides.Tables.GetTableFrameView();
    if (m_ServiceStatus != RoomStatusServing || tables == nullptr) return;
    const tagQuickJoin join = ::QuickJoin(MakeSitCheckRoom(), *tables, m_wFindTableID);
    if (!join.bFound) {
        if (!join.strMessage.empty()) PostNotice(join.strMessage);
        return;
    }
    m_Sides.Tables.EnsureVisibleTable(join.wTableID);
    m_Sides.Tables.FlashChair(join.wTableID, join.wChairID);
    SitDown(join.wTableID, join.wChairID);
}
