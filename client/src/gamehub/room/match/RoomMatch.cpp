/*
 * Forwards the room's match calls to the match panel, the card exchange dialog and the match
 * commands, giving the owner's window handle where a parent is needed. m_Commands is initialised
 * last, after the panel and card dialog it is handed. Re-enrolment takes two steps:
 * OnMatchReEnrolAsked sets m_bReEnrol, and OnMatchClientClosed reads it and then clears it.
 */
#include "RoomMatch.h"

#include "IRoomLobby.h"
#include "RoomConnection.h"
#include "RoomTemplateIds.h"
#include "WindowMessages.h"

CRoomMatch::CRoomMatch(CWnd& owner, IMatchCommandSide& room, IRoomFrame& frame, CRoomConnection& connection,
                       IRoomLobby& lobby)
    : m_Owner(owner), m_Connection(connection), m_Lobby(lobby), m_Commands(room, frame, m_CircusWnd, m_CardChange)
{
}

void CRoomMatch::OnEnrolMessage(WPARAM command, LPARAM membersOnly)
{
    m_Commands.OnEnrolMessage(command, membersOnly, m_Owner.GetSafeHwnd());
}

void CRoomMatch::OnCardExchange(IRoomViewItem* room)
{
    m_Commands.OnCardExchange(room, m_Owner.GetSafeHwnd());
}

void CRoomMatch::RunProfileForm(BYTE mask)
{
    m_Commands.RunProfileForm(mask, m_Owner.GetSafeHwnd());
}

void CRoomMatch::CreateMatchPanel(WORD matchValue, WORD serverAttrib, BYTE matchMode)
{
    m_CircusWnd.CreateMatchPanel(m_Owner.GetSafeHwnd(), IDC_ROOM_MATCH_PANEL, matchValue, serverAttrib, matchMode);
    // The city index is read again from the lobby's logon data here; RepaintMatchPanel does only
    // this same step.
    m_CircusWnd.SetCityIndex(m_Lobby.GetLogonUserData().dwCityIndex);
}

void CRoomMatch::DestroyMatchPanel()
{
    m_CircusWnd.CloseMatchPanel();
}

void CRoomMatch::CreateCardDialog()
{
    // Only the first call creates the dialog; later calls keep the existing one.
    if (!m_CardChange.IsCreated()) m_CardChange.Create(m_Owner.GetSafeHwnd());
}

void CRoomMatch::SetCardConnection(DWORD userId)
{
    m_CardChange.SetConnection(m_Connection.GetSocket(), userId);
}

void CRoomMatch::ShowCardOffer(WORD cards, std::int64_t beansPerCard)
{
    m_CardChange.SetCardInfo(cards, beansPerCard);
    m_CardChange.Show();
}

void CRoomMatch::UpdateMatchTime(DWORD now, DWORD start, WORD hours, BYTE matchType)
{
    m_CircusWnd.UpdateMatchTime(now, start, hours, matchType);
}

void CRoomMatch::SetEnrolState(const tagMatchEnrolState& state)
{
    m_CircusWnd.SetEnrolState(state);
}

void CRoomMatch::SetMatchPanelState(WORD first, WORD second)
{
    m_CircusWnd.SetPanelState(first, second);
}

void CRoomMatch::RepaintMatchPanel()
{
    m_CircusWnd.SetCityIndex(m_Lobby.GetLogonUserData().dwCityIndex);
}

void CRoomMatch::OnMatchClientSeated()
{
    m_CircusWnd.SetEnrolState(MatchClientSeatedState());
}

void CRoomMatch::OnMatchReEnrolAsked()
{
    m_bReEnrol = true;
    OfferEnrol();
}

void CRoomMatch::OnMatchClientClosed()
{
    // If the game client asked to enrol again, its close posts the panel's own enrol button
    // message to the owner, so enrolment runs as if the button were pressed. Otherwise the panel
    // only offers enrolment. The flag is cleared in both cases.
    if (m_bReEnrol) ::PostMessageA(m_Owner.GetSafeHwnd(), WM_MATCH_ENROL, kMatchButtonEnrol, 0);
    else OfferEnrol();
    m_bReEnrol = false;
}

void CRoomMatch::OfferEnrol()
{
    // The offered state depends on whether the panel reports enrolment as open.
    m_CircusWnd.SetEnrolState(MatchEnrolOfferedState(m_CircusWnd.IsEnrolOpen()));
}
