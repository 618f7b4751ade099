// The framekit dialogs the chat runs modally: the command and prefix
// choices, the user display, font and message filter settings, the enter
// and leave greetings and the commonly used commands. The command and
// prefix dialogs change the profile's containers themselves; the others'
// results are read after OK: a command or a prefix, which name users and
// rights of the room, while the room is still held, the account's settings
// while it is still kept, whatever session it began inside the loop.
#include "RoomChat.h"

#include "ChatLines.h"
#include "DlgChatCommand.h"
#include "DlgChatCommandUsed.h"
#include "DlgChatFont.h"
#include "DlgChatMessageFilter.h"
#include "DlgChatPrefix.h"
#include "DlgUserDisplay.h"
#include "DlgUserInout.h"
#include "GlobalOption.h"
#include "PortalAddress.h"
#include "UserListView.h"

void CRoomChat::ChooseCommand(DWORD targetId, enCommandFor asker)
{
    CUserProfile& profile = m_Options.m_UserProfile;
    const CRoomHold hold = m_Site.HoldRoom();
    CDlgChatCommand dialog(profile.GetChatCommandContainer(), m_Windows.pRoom);
    const INT_PTR answer = dialog.DoModal();
    if (!hold.IsHeld() || answer != IDOK || dialog.m_strCommand.empty()) return;
    profile.AddCommandHistory(dialog.m_strCommand.c_str());
    std::string input = "``" + dialog.m_strCommand + " ";
    // The user may have left while the dialog was open.
    if (const tagRoomUserRecord* target = FindUser(targetId)) {
        input += asker == enCommandFor::LinkMenu ? NicknameAndName(*target) : std::string(FieldText(target->szName));
        if (asker != enCommandFor::ChatBar) m_dwChatTargetID = targetId;
    }
    SetInput(input);
    FocusInput();
}

void CRoomChat::ChoosePrefix()
{
    CUserProfile& profile = m_Options.m_UserProfile;
    const CRoomHold hold = m_Site.HoldRoom();
    CDlgChatPrefix dialog(profile.GetChatPrefixContainer(), profile.m_nPrefixIndex, m_Windows.pRoom);
    const INT_PTR answer = dialog.DoModal();
    if (!hold.IsHeld() || answer != IDOK) return;
    SelectPrefix(dialog.m_nPrefixIndex, true);
}

bool CRoomChat::SelectPrefix(int index, bool answerNone)
{
    CUserProfile& profile = m_Options.m_UserProfile;
    const tagRoomUserRecord* local = LocalUser();
    if ((index >= 0 || answerNone) && (local == nullptr || !IsChatAllowed(*local))) {
        profile.m_nPrefixIndex = -1;
        InsertSystemLine(kChatViewBoth, ChatPrefixRefusedText(kPortalAddress).c_str());
        return false;
    }
    profile.m_nPrefixIndex = index < 0 ? -1 : index;
    return true;
}

void CRoomChat::RunSettingsDialog(UINT chosen)
{
    CUserProfile& profile = m_Options.m_UserProfile;
    const CRoomHold hold = m_Site.HoldRoom();
    if (chosen == IDM_CHAT_USER_DISPLAY) {
        tagListDisplay* records[kListDisplayCount];
        for (int i = 0; i < kListDisplayCount; ++i) records[i] = &profile.m_ListDisplay[i];
        CDlgUserDisplay dialog(records, kListDisplayCount, m_Windows.pRoom);
        if (dialog.DoModal() == IDOK && hold.IsKept() && m_Windows.pUserList != nullptr)
            ::InvalidateRect(m_Windows.pUserList->GetSafeHwnd(), nullptr, TRUE);
    } else if (chosen == IDM_CHAT_FONT) {
        CHARFORMAT2A format = AsCharFormat(profile.m_ChatFormat);
        CDlgChatFont dialog(&format, m_Windows.pRoom);
        if (dialog.DoModal() == IDOK && hold.IsKept()) profile.m_ChatFormat = AsChatFormat(format);
    } else if (chosen == IDM_CHAT_FILTER) {
        CDlgChatMessageFilter dialog(profile.m_dwChatFilter, m_Windows.pRoom);
        if (dialog.DoModal() == IDOK && hold.IsKept()) profile.m_dwChatFilter = dialog.GetChatFilter();
    }
}

void CRoomChat::ShowUserInout()
{
    CUserProfile& profile = m_Options.m_UserProfile;
    const CRoomHold hold = m_Site.HoldRoom();
    CDlgUserInout dialog(profile.m_strEnterMsg.c_str(), profile.m_strLeaveMsg.c_str(), profile.m_nShowInOut,
                         m_Windows.pRoom);
    if (dialog.DoModal() != IDOK || !hold.IsKept()) return;
    profile.m_strEnterMsg = dialog.m_strEnter;
    profile.m_strLeaveMsg = dialog.m_strLeave;
    profile.m_nShowInOut = dialog.m_bShowInout;
}

void CRoomChat::ShowCommandsUsed()
{
    CUserProfile& profile = m_Options.m_UserProfile;
    CDlgChatCommandUsed dialog(&profile.m_CommandHistory, profile.GetChatCommandContainer(), m_Windows.pRoom);
    dialog.DoModal();
}
