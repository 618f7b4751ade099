// What the room's session and parts do to the room view itself
// (CRoomViewItem's IRoomViewSide and its chat's IRoomChatSite): the status
// window, the boxes, the requests to the frame, the logged-on user.
#include "RoomViewItem.h"

#include "IRoomLobby.h"
#include "RoomFrameRequests.h"
#include "SkinUi.h"
#include "WindowMessages.h"

void CRoomViewItem::ShowStatus(const char* text)
{
    // The frame keys the transit status by this room's window.
    m_Frame.ShowTransitStatus(m_hWnd, text);
}

void CRoomViewItem::HideStatus()
{
    // Skipped before the window exists or after it is gone.
    if (m_hWnd != nullptr) m_Frame.HideTransitStatus(m_hWnd);
}

void CRoomViewItem::AskForTab()
{
    // A CRoomFrameRequests is built for each call, against the frame and this room.
    CRoomFrameRequests(m_Frame, *this).AskForTab();
}

void CRoomViewItem::AskToClose()
{
    CRoomFrameRequests(m_Frame, *this).AskToClose();
}

// Posted rather than run, so the reconnect happens after the current handler has returned.
void CRoomViewItem::PostReconnect()
{
    ::PostMessageA(m_hWnd, WM_ROOM_RECONNECT, 0, 0);
}

void CRoomViewItem::RepaintFrame()
{
    ::InvalidateRect(m_Frame.GetFrameWindow(), nullptr, FALSE);
}

void CRoomViewItem::ActivateRoom()
{
    m_Frame.ActiveRoomViewItem(this);
}

const tagLogonUserData& CRoomViewItem::GetLogonUserData()
{
    return m_Lobby.GetLogonUserData();
}

void CRoomViewItem::SetLogonCity(DWORD cityIndex)
{
    m_Lobby.SetLogonCity(cityIndex);
}

void CRoomViewItem::SetLogonCoins(DWORD coins)
{
    m_Lobby.SetLogonCoins(coins);
}

void CRoomViewItem::DownloadGame(const tagGameServerItem& server, const tagGameKindItem& kind)
{
    std::string program(FieldText(server.szProcessName)), title(FieldText(kind.szKindName));
    m_Lobby.DownloadGame(program.c_str(), title.c_str(), kind.wKindID, server.dwClientVersion);
}

void CRoomViewItem::InvalidateTopStrip()
{
    if (m_hWnd == nullptr) return;
    // The top strip is 23 px high and runs from the left edge to 200 px short of the vertical
    // splitter: a splitter at x 700 gives 0–500. With the splitter left of x 200, nothing is
    // invalidated.
    RECT strip{0, 0, m_Layout.rcVertical.left - 200, 23};
    if (strip.right > 0) ::InvalidateRect(m_hWnd, &strip, TRUE);
}

// ---------------------------------------------------------------------------
// Boxes, one at a time (RoomBoxQueue.h).

void CRoomViewItem::PostBox(const tagRoomBox& box)
{
    tagRoomBox stamped = box;
    // Each box is stamped with the current session's number, so IsStaleInvitation can later tell
    // it came from an earlier session.
    stamped.dwSession = m_Session.GetSessionMark().dwNumber;
    m_Boxes.Post(stamped);
}

bool CRoomViewItem::IsStaleInvitation(const tagRoomBox& box) const
{
    // A reconnect or a switch began another conversation with a server: its
    // tables are not the ones the inviter sat at.
    return box.Kind == enRoomBox::Invite && box.dwSession != m_Session.GetSessionMark().dwNumber;
}

bool CRoomViewItem::PostShowBox()
{
    // False when there is no window or the post fails.
    return m_hWnd != nullptr && ::PostMessageA(m_hWnd, WM_ROOM_SHOW_BOX, 0, 0) != FALSE;
}

int CRoomViewItem::RunBox(const tagRoomBox& box)
{
    // A match profile box runs its form in place of a message box, and its answer counts as 0.
    if (box.Kind == enRoomBox::MatchProfile) {
        m_Match.RunProfileForm(box.cbResult);
        return 0;
    }
    // A stale invitation is never shown; its answer 0 is then dropped in OnBoxAnswer.
    if (IsStaleInvitation(box)) return 0;
    // The caption is chosen in order: the commands' own caption for their boxes, then the box's
    // caption, then a fixed text for a switch, then the room's name.
    const std::string caption = CRoomCommands::IsOwnBox(box)   ? std::string(CRoomCommands::BoxCaption(box))
                                : !box.strCaption.empty()       ? box.strCaption
                                : box.Kind == enRoomBox::Switch ? std::string("友情提示")
                                                                : RoomName();
    return SkinMessageBoxA(m_hWnd, box.strText.c_str(), caption.c_str(), box.uStyle, box.nExtra);
}

void CRoomViewItem::OnBoxAnswer(const tagRoomBox& box, int answer)
{
    // The profile form acted on its own answer.
    if (box.Kind == enRoomBox::MatchProfile || IsStaleInvitation(box)) return;
    // Boxes the commands posted go back to them; every other box goes to the session.
    if (CRoomCommands::IsOwnBox(box)) m_Commands.OnBoxAnswer(box, answer);
    else m_Session.OnBoxAnswer(box, answer);
}

std::string CRoomViewItem::RoomName() const
{
    const tagGameServerItem* server = m_Session.GetServerRecord();
    // Without a server record the name falls back to a fixed text.
    return server != nullptr ? std::string(FieldText(server->szServerName)) : std::string("游戏大厅");
}

// ---------------------------------------------------------------------------
// IRoomChatSite

bool CRoomViewItem::SendChatPacket(const void* data, WORD size)
{
    return m_Connection.SendPacket(MAIN_RS_USER, SUB_RS_USER_CHAT, data, size);
}

DWORD CRoomViewItem::GetLocalUserID()
{
    return m_Lobby.GetLogonUserData().dwUserID;
}

void CRoomViewItem::PostNotice(const char* text)
{
    // A notice is posted straight to the queue, without a session stamp; only invitations are
    // checked against the stamp.
    tagRoomBox box;
    box.strText = text;
    box.uStyle = kRoomBoxInformation;
    m_Boxes.Post(box);
}
