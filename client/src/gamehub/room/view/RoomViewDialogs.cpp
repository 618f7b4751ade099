// The room view's dialogs: what the finders, the table rule, the whisper
// and the manager dialogs reach of the room (CRoomViewItem's part).
#include "RoomViewItem.h"

#include "GlobalOption.h"
#include "IRoomLobby.h"
#include "RoomDialogCommands.h"
#include "SeatSearch.h"
#include "WindowMessages.h"

// Builds the links that CRoomDialogCommands reaches the room through, then creates it. Each lambda
// captures this, so it reads the room's state when a dialog calls it, not when the dialogs are
// made.
void CRoomViewItem::CreateDialogCommands()
{
    // The dialogs that run modal loops ask the room's hold after them: the
    // locked table's password (the seats'), the match dialogs and the
    // dialogs below.
    const auto hold = [this] { return HoldRoom(); };
    m_Session.SetRoomHold(hold);
    m_Match.SetRoomHold(hold);
    tagRoomDialogLinks links;
    links.hRoomView = m_hWnd;
    // The dialogs get the addresses of the room's own user manager, options and lobby.
    // CloseRoomView resets m_pDialogCommands before the parts these links reach are closed.
    links.pUserManager = &m_Users.GetUserManager();
    links.pGlobalOption = &m_Lobby.GetOptions();
    links.pLobby = &m_Lobby;
    links.Connection = [this]() -> IUnknownEx* { return m_Connection.GetSocket(); };
    links.Hold = hold;
    links.ManagerRight = [this]() -> DWORD {
        const tagRoomUserRecord* local = m_Users.GetLocalUser();
        // A room with no local user record reports 0 manager rights.
        return local != nullptr ? local->dwManagerRight : 0;
    };
    links.ServerType = [this] { return m_Session.GetServerType(); };
    links.KindID = [this]() -> WORD {
        const tagGameKindItem* kind = m_Session.GetKindRecord();
        // Before the session holds a kind record, the dialogs see kind id 0.
        return kind != nullptr ? kind->wKindID : 0;
    };
    links.GameOption = [this] { return m_Session.GetGameOption(); };
    links.ServerOption = [this] { return m_Session.GetServerOption(); };
    links.IsMember = [this] { return m_Lobby.GetLogonUserData().cbMemberOrder != 0; };
    links.pRankTier = m_RankTierManager.GetInterface();
    links.Seats.FindSeat = [this](tagSeatSearch& search) {
        // The seat search runs only once the tables exist; without them the finder gets false.
        return m_Tables.HasTables() && FindFreeSeat(m_Session.MakeSitCheckRoom(), m_Tables.GetTableFrame(), search);
    };
    links.Seats.ShowSeat = [this](WORD table, WORD chair) { m_Tables.ShowSeat(table, chair, false); };
    links.Seats.SitDown = [this](WORD table, WORD chair) { m_Session.SitDown(table, chair); };
    links.MenuUserID = [this] { return m_Commands.GetMenuUserID(); };
    links.SendWhisper = [this](DWORD userId, const std::string& text) {
        m_Chat.SendUserChat(userId, text.c_str(), true);
    };
    links.ShowUserMenu = [this](IUserItem* user, POINT screen) { ShowUserMenu(user, screen.x, screen.y); };
    // A boss-key change from the table rule dialog is posted to the frame rather than handled in
    // the room.
    links.TableRule.BossKeyChanged = [this] { m_Frame.PostFrameMessage(WM_BOSS_KEY_CHANGED, 0, 0); };
    links.TableRule.RuleApplied = [this](bool displayChanged) { OnTableRuleApplied(displayChanged); };
    m_pDialogCommands = std::make_unique<CRoomDialogCommands>(std::move(links));
}

// The table rule's result goes to the session, which takes the display change flag as it is.
void CRoomViewItem::OnTableRuleApplied(bool displayChanged)
{
    m_Session.OnTableRuleApplied(displayChanged);
}
