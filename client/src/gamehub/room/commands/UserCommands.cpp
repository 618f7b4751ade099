/*
 * Carries out the user menu's and the dialogs' commands, acting on the room only through
 * IUserCommandSide and the frame. It remembers just the id of the user the menu was opened on and
 * looks that user up again for each command. Requests go out as packets built by
 * RoomCommandRequests and sent through Send. Invitations from the server are judged and posted as
 * boxes; when a box is answered, the table and the room's state are checked again before sitting
 * down. Sign changes update the local record first and are then sent to the server.
 */
#include "UserCommands.h"

#include "ChatViews.h"
#include "GameChannelPackets.h"
#include "GlobalOption.h"
#include "IRoomFrame.h"
#include "IRoomServerList.h"
#include "IUserManager.h"
#include "ListType.h"
#include "LobbyShell.h"
#include "ManagerRights.h"
#include "RoomCommandRequests.h"
#include "RoomInvitation.h"
#include "RoomLayout.h"
#include "RoomTemplateIds.h"
#include "RoomTitle.h"
#include "SignPickerRows.h"
#include "UserMenuEntries.h"
#include "WindowMessages.h"

namespace {

// 1050 closes the room; 1051 and 1055 only print the in-development line.
constexpr UINT IDM_CLOSE_ROOM = 1050, IDM_DEVELOPING_1 = 1051, IDM_DEVELOPING_2 = 1055;
// The action items run from IDM_ACTION_FIRST to IDM_ACTION_FIRST + 9, and each one uses the
// command-history entry at the same index.
constexpr UINT kActionCount = 10;
constexpr const char* kInviteBalloonTitle = "邀请消息";
constexpr UINT kInviteBalloonTime = 20000;
constexpr int kInviteBoxExtra = 20;
// Yes/No, information icon, No the default.
constexpr UINT kDefaultSecondButton = 0x100;

}  // namespace

CUserCommands::CUserCommands(IUserCommandSide& room, IRoomFrame& frame, CGlobalOption& options)
    : m_Room(room), m_Frame(frame), m_Options(options)
{
}

void CUserCommands::SwitchChatLayout()
{
    // Match rooms keep their layout; this command does nothing there.
    if (m_Room.GetRoomFacts().bMatchRoom) return;
    // From what this room shows, not from the flag: another open room, or the
    // account's last save, may have left the flag at either mode, and the
    // first click must still change this room.
    const bool underTables = !(Hooks.IsChatLayout && Hooks.IsChatLayout());
    // The stored flag is set to the new layout, so the saved profile follows this room's last
    // switch.
    m_Options.m_UserProfile.m_nLayoutMode = ChatLayoutFlag(underTables);
    if (Hooks.ChatLayout) Hooks.ChatLayout(underTables);
}

const tagRoomUserRecord* CUserCommands::MenuUser()
{
    // An id of 0 means no menu has been opened yet; any other id is looked up again and gives null
    // once that user has left.
    return m_dwMenuUserID != 0 ? m_Room.FindUser(m_dwMenuUserID) : nullptr;
}

bool CUserCommands::IsMenuUserLocal()
{
    const tagRoomUserRecord* local = m_Room.GetLocalUser();
    return local != nullptr && m_dwMenuUserID != 0 && local->dwUserID == m_dwMenuUserID;
}

void CUserCommands::Send(const tagRoomRequest& request)
{
    m_Room.SendPacket(request.wMainCmdID, request.wSubCmdID, request.Payload.data(),
                                  WORD(request.Payload.size()));
}

WORD CUserCommands::FindFreeChair(WORD table)
{
    // A table past the end gives 0xFFFF, just like a full table. The lowest free chair wins: with
    // 4 chairs where chairs 0 and 1 are taken, the result is 2.
    if (table >= m_Room.GetTableCount()) return 0xFFFF;
    const WORD chairs = m_Room.GetChairCount();
    for (WORD chair = 0; chair < chairs; ++chair)
        if (m_Room.GetChairUserID(table, chair) == 0) return chair;
    return 0xFFFF;
}

bool CUserCommands::OnCommand(UINT id)
{
    if (id == IDM_CLOSE_ROOM) {
        Close();
        return true;
    }
    if (id == IDM_DEVELOPING_1 || id == IDM_DEVELOPING_2) {
        m_Room.InsertSystemLine(kChatViewBoth, kTextInDevelopment);
        return true;
    }
    if (id == IDC_ROOM_CHAT_LAYOUT) {
        SwitchChatLayout();
        return true;
    }
    if (id == IDM_CLEAR_TARGET) {
        if (Hooks.SetChatTarget) Hooks.SetChatTarget(0);
        return true;
    }
    if (id == IDM_COPY_ID) {
        // The id is copied even when its user has gone.
        CopyUserId();
        // After copying, the command carries on as a chat-target command, so copying the id also
        // makes the user the chat target, if he is still in the room and is not the local user.
        id = IDM_CHAT_TARGET;
    }
    // With kActionCount 10, ids IDM_ACTION_FIRST to IDM_ACTION_FIRST + 9 are actions.
    const bool action = id >= IDM_ACTION_FIRST && id < IDM_ACTION_FIRST + kActionCount;
    const bool known = action || id == IDM_COPY_NAME || id == IDM_CHAT_TARGET || id == IDM_LOCATE_IN_GRID ||
                       id == IDM_LOCATE_IN_LIST || id == IDM_INVITE || id == IDM_FRIEND || id == IDM_DETEST ||
                       id == IDM_LOOKON || id == IDM_JOIN || id == IDM_LOOKUP_IP || id == IDM_KICK ||
                       id == IDM_DISMISS;
    if (!known) return false;
    const tagRoomUserRecord* user = MenuUser();
    if (user == nullptr) return true;  // he has left: nothing to do
    if (action) {
        const std::vector<std::string>& history = m_Options.m_UserProfile.m_CommandHistory;
        const std::size_t index = id - IDM_ACTION_FIRST;
        // An index beyond the stored history sends nothing.
        if (index < history.size() && Hooks.SendChatAction) Hooks.SendChatAction(history[index], user->dwUserID);
        return true;
    }
    switch (id) {
    case IDM_COPY_NAME: m_Room.CopyText(std::string(FieldText(user->szName))); break;
    case IDM_CHAT_TARGET: {
        const tagRoomUserRecord* local = m_Room.GetLocalUser();
        // The local user never becomes his own chat target.
        if (local != nullptr && local->dwUserID != user->dwUserID && Hooks.SetChatTarget)
            Hooks.SetChatTarget(user->dwUserID);
        break;
    }
    case IDM_LOCATE_IN_GRID:
        if (user->wTableID != kInvalidTableID)
            m_Room.ShowInGrid(user->wTableID, user->wChairID, LowStatus(user->cbUserStatus) == US_LOOKON);
        break;
    case IDM_LOCATE_IN_LIST: m_Room.ShowInList(user->dwUserID); break;
    case IDM_INVITE: Invite(*user); break;
    case IDM_FRIEND: SetRelation(*user, RELATION_FRIEND); break;
    case IDM_DETEST: SetRelation(*user, RELATION_DETEST); break;
    case IDM_LOOKON:
        if (Hooks.LookOn && user->wTableID != kInvalidTableID) Hooks.LookOn(user->wTableID, user->wChairID);
        break;
    case IDM_JOIN: Join(*user); break;
    // The remaining known ids are the manager commands: look up IP, kick and dismiss.
    default: SendManagerRequest(id, *user); break;
    }
    return true;
}

void CUserCommands::CopyUserId()
{
    char text[kUserIdTextSize];
    FormatUserIdText(m_dwMenuUserID, text);
    m_Room.CopyText(text);
}

void CUserCommands::SetRelation(const tagRoomUserRecord& user, BYTE mark)
{
    // The same mark again takes it away.
    const BYTE relation = user.cbRelation == mark ? RELATION_NONE : mark;
    m_Room.StoreRelation(MakeRelationRecord(user, relation));
    // The frame tells every open room, this one among them.
    m_Frame.PostFrameMessage(WM_USER_RELATION, WPARAM(user.dwUserID), LPARAM(relation));
}

void CUserCommands::Invite(const tagRoomUserRecord& user)
{
    const tagRoomUserRecord* local = m_Room.GetLocalUser();
    if (m_Room.GetRoomFacts().nServiceStatus != RoomStatusServing || local == nullptr) return;
    // Inviting needs the local user to sit at a table and not be playing.
    if (local->wTableID == kInvalidTableID || LowStatus(local->cbUserStatus) == US_PLAY) return;
    Send(BuildInviteRequest(local->wTableID, user.dwUserID));
    m_Room.InsertSystemLine(kChatViewBoth, kTextInviteSent);
}

void CUserCommands::Join(const tagRoomUserRecord& user)
{
    // A user at no table, or at a full one, gets the no-free-chair box instead.
    const WORD chair = user.wTableID != kInvalidTableID ? FindFreeChair(user.wTableID) : 0xFFFF;
    if (chair == 0xFFFF) {
        tagRoomBox box;
        box.strText = kTextNoFreeChair;
        box.uStyle = kRoomBoxInformation;
        m_Room.PostBox(box);
        return;
    }
    // The seat is shown in the grid before the sit-down hook runs.
    m_Room.ShowInGrid(user.wTableID, chair, false);
    if (Hooks.SitDown) Hooks.SitDown(user.wTableID, chair);
}

void CUserCommands::SendManagerRequest(UINT id, const tagRoomUserRecord& user)
{
    const tagRoomUserRecord* local = m_Room.GetLocalUser();
    const DWORD rights = local != nullptr ? local->dwManagerRight : 0;
    // Each request goes out only if the local user has the right; dismissing uses the kick right.
    if (id == IDM_LOOKUP_IP && HasRightLookupUserIP(rights)) Send(BuildLookupUserIP(user.dwUserID));
    if (id == IDM_KICK && HasRightKickUser(rights)) Send(BuildKickUser(user.dwUserID));
    if (id == IDM_DISMISS && HasRightKickUser(rights)) Send(BuildDismissGame(user.dwUserID));
}

void CUserCommands::Close()
{
    const tagRoomUserRecord* local = m_Room.GetLocalUser();
    // While the game client runs and the local user is playing, a leave-room box asks first, and
    // OnBoxAnswer finishes the close on OK.
    if (m_Room.IsGameClientRunning() && local != nullptr && LowStatus(local->cbUserStatus) == US_PLAY) {
        tagRoomBox box;
        box.Kind = enRoomBox::LeaveRoom;
        box.strText = kTextAskLeaveWhilePlaying;
        box.uStyle = kRoomBoxOkCancel | kRoomBoxQuestion;
        m_Room.PostBox(box);
        return;
    }
    if (m_Room.IsGameClientRunning()) m_Room.StopGameClient();
    m_Room.AskToClose();
}

// ---------------------------------------------------------------------------
// Invitations and signs from the server.

void CUserCommands::OnUserInvite(const tagUserInvite& invite)
{
    tagInviteFacts facts;
    facts.bTableExists = invite.wTableID < m_Room.GetTableCount();
    // A table that doesn't exist is never asked whether it is playing.
    facts.bTablePlaying = facts.bTableExists && m_Room.IsTablePlaying(invite.wTableID);
    facts.pInviter = m_Room.FindUser(invite.dwUserID);
    facts.bFiltered = facts.pInviter != nullptr &&
                      m_Options.m_UserProfile.IsChatFiltered(&facts.pInviter->cbRelation, CHAT_FILTER_DETEST_USER);
    const tagRoomFacts room = m_Room.GetRoomFacts();
    const tagGameKindItem* kind = room.pKind;
    // The type is found through the kind's type id; without a kind there is no type, and the
    // invitation is dropped.
    const CListType* type = kind != nullptr ? m_Frame.GetServerList().SearchTypeItem(kind->wTypeID) : nullptr;
    facts.bHasGameType = type != nullptr;
    facts.bInvitationWaiting = m_Room.IsInvitationWaiting();
    // Every verdict except Show drops the invitation silently; once past here, JudgeInvitation
    // guarantees that the inviter and the type are both non-null.
    if (JudgeInvitation(facts) != enInviteVerdict::Show) return;
    char title[128] = "";
    CRoomTitle::Format(kind, room.pServer, title, sizeof(title));
    const std::string text =
        FormatInviteText(*facts.pInviter, FieldText(type->GetItemRecord()->szTypeName), title, invite.wTableID);
    // The tray balloon and the box show the same text.
    m_Frame.ShowTrayBalloon(kInviteBalloonTitle, text.c_str(), kInviteBalloonTime);
    tagRoomBox box;
    box.Kind = enRoomBox::Invite;
    box.strText = text;
    box.uStyle = kRoomBoxYesNo | kRoomBoxInformation | kDefaultSecondButton;
    box.nExtra = kInviteBoxExtra;
    // The box carries the table id so the answer can look for a chair there.
    box.wTableID = invite.wTableID;
    m_Room.PostBox(box);
}

void CUserCommands::OnBoxAnswer(const tagRoomBox& box, int answer)
{
    if (box.Kind == enRoomBox::LeaveRoom) {
        // Only OK goes on to stop the game client and close the room.
        if (answer != kRoomAnswerOk) return;
        if (m_Room.IsGameClientRunning()) m_Room.StopGameClient();
        m_Room.AskToClose();
        return;
    }
    if (box.Kind != enRoomBox::Invite) return;
    // The room may have changed while the box was up.
    const bool serving = m_Room.GetRoomFacts().nServiceStatus == RoomStatusServing;
    // The free chair is looked for again at answer time, since the table may have filled while the
    // box was up.
    const WORD chair = serving ? FindFreeChair(box.wTableID) : 0xFFFF;
    switch (AnswerInvitation(answer == kRoomAnswerYes, serving, chair)) {
    case enInviteAnswer::Nothing: return;
    case enInviteAnswer::SitDown:
        if (Hooks.SitDown) Hooks.SitDown(box.wTableID, chair);
        return;
    case enInviteAnswer::NoFreeChair: {
        tagRoomBox full;
        full.strText = kTextNoFreeChair;
        full.uStyle = kRoomBoxInformation;
        m_Room.PostBox(full);
        return;
    }
    }
}

void CUserCommands::OnUserSign(const tagUserSign& sign)
{
    // A sign for a user who is not in the room is ignored.
    if (m_Room.FindUser(sign.dwUserID) == nullptr) return;
    m_Room.SetUserSign(sign.dwUserID, sign.wSignID);
}

void CUserCommands::OnSignChosen(WORD sign)
{
    const tagRoomUserRecord* local = m_Room.GetLocalUser();
    // IsSignChangeToSend decides whether the choice counts as a change; the local record is
    // updated before the request is sent, so the list shows the new sign straight away.
    if (local == nullptr || !IsSignChangeToSend(sign, local->wSignID)) return;
    const DWORD userId = local->dwUserID;
    m_Room.SetUserSign(userId, sign);
    Send(BuildSignRequest(userId, sign));
}
