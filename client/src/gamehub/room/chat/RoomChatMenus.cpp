// The chat's menus: the command history on the command button's drop part,
// the prefixes on the prefix button's, the settings on the option button,
// the first view's own on its right click, and a link's on the user it
// names.
#include "RoomChat.h"

#include "ChatLines.h"
#include "GlobalOption.h"
#include "IUserManager.h"
#include "RoomTemplateIds.h"
#include "SkinRichEdit.h"

#include <windows.h>

#include <string>

namespace {

// The notice SaveChat posts when no view is in front or the view fails to write the file.
constexpr const char* kTextChatNotSaved = "抱歉，聊天内容没有保存成功，请检查保存位置后重新保存！";

// Each entry gets the id IDM_CHAT_HISTORY_FIRST plus its index, so the third entry gets FIRST+2.
// ChosenHistory maps the id back, so it must get the same vector the menu was built from.
void AppendHistory(HMENU menu, const std::vector<std::string>& history)
{
    for (std::size_t i = 0; i < history.size(); ++i)
        AppendMenuA(menu, MF_STRING, IDM_CHAT_HISTORY_FIRST + i, history[i].c_str());
}

// The history entry chosen, or null for another choice.
const std::string* ChosenHistory(UINT chosen, const std::vector<std::string>& history)
{
    // The lower bound is checked first, so the unsigned subtraction cannot wrap. With two entries,
    // FIRST+1 gives the second entry and FIRST+2 gives null.
    if (chosen < IDM_CHAT_HISTORY_FIRST || chosen - IDM_CHAT_HISTORY_FIRST >= history.size()) return nullptr;
    return &history[chosen - IDM_CHAT_HISTORY_FIRST];
}

}  // namespace

// The history is copied before the menu loop runs. The ids the menu returns then index the same
// entries that were shown, even if the profile's history changes meanwhile.
void CRoomChat::ShowHistoryMenu()
{
    const std::vector<std::string> history = m_Options.m_UserProfile.m_CommandHistory;
    HMENU menu = CreatePopupMenu();
    AppendHistory(menu, history);
    // Bottom-aligned at the button's top, the menu opens upward from the command button.
    const RECT button = ScreenRect(IDC_ROOM_COMMAND);
    const UINT chosen = TrackMenu(menu, button.left, button.top, TPM_BOTTOMALIGN);
    DestroyMenu(menu);
    const std::string* action = ChosenHistory(chosen, history);
    if (action == nullptr) return;
    // A user selected in the list wins. With no selection (0), the action goes to the last chat
    // target.
    const DWORD selected = SelectedUserID();
    SendChatAction(action->c_str(), selected != 0 ? selected : m_dwChatTargetID);
}

void CRoomChat::ShowPrefixMenu()
{
    CUserProfile& profile = m_Options.m_UserProfile;
    IChatElementContainer* prefixes = profile.GetChatPrefixContainer();
    const int count = prefixes != nullptr ? prefixes->GetElementCount() : 0;
    // A stored index outside the container, such as 5 with three prefixes, counts as none, so the
    // "none" item is the checked one.
    const int selected = profile.m_nPrefixIndex >= 0 && profile.m_nPrefixIndex < count ? profile.m_nPrefixIndex : -1;
    HMENU menu = CreatePopupMenu();
    for (int i = 0; i < count; ++i) {
        const tagChatElement* prefix = prefixes->GetElementAt(i);
        AppendMenuA(menu, MF_STRING | (i == selected ? MF_CHECKED : 0), IDM_CHAT_PREFIX_FIRST + UINT(i),
                    prefix != nullptr ? prefix->strName.c_str() : "");
    }
    AppendMenuA(menu, MF_STRING | (selected < 0 ? MF_CHECKED : 0), IDM_CHAT_PREFIX_FIRST + UINT(count), "无前缀");
    const RECT button = ScreenRect(IDC_ROOM_PREFIX);
    const UINT chosen = TrackMenu(menu, button.left, button.top, TPM_BOTTOMALIGN);
    DestroyMenu(menu);
    if (chosen < IDM_CHAT_PREFIX_FIRST || chosen > IDM_CHAT_PREFIX_FIRST + UINT(count)) return;
    const int index = int(chosen - IDM_CHAT_PREFIX_FIRST);
    // answerNone is false here, so choosing none stores -1 without the chat-rights check. A real
    // prefix is still refused when the local user may not chat.
    SelectPrefix(index == count ? -1 : index, false);
}

void CRoomChat::ShowOptionMenu()
{
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, IDM_CHAT_USER_DISPLAY, "用户显示设置");
    AppendMenuA(menu, MF_STRING, IDM_CHAT_FONT, "字体及颜色设置");
    AppendMenuA(menu, MF_STRING, IDM_CHAT_FILTER, "信息过滤设置");
    const RECT button = ScreenRect(IDC_ROOM_OPTION);
    const UINT chosen = TrackMenu(menu, button.left, button.top, TPM_BOTTOMALIGN);
    DestroyMenu(menu);
    // TrackMenu gives 0 when nothing was chosen or the room was released. RunSettingsDialog
    // ignores ids it does not know.
    if (chosen != 0) RunSettingsDialog(chosen);
}

void CRoomChat::ShowViewMenu()
{
    // There is no view menu in a match room.
    CSkinRichEdit* front = FrontView();
    if (front == nullptr || m_Site.IsMatchRoom()) return;
    CHARRANGE selection{};
    ::SendMessageA(front->GetSafeHwnd(), EM_EXGETSEL, 0, LPARAM(&selection));
    const std::vector<std::string> history = m_Options.m_UserProfile.m_CommandHistory;

    HMENU special = CreatePopupMenu();
    AppendMenuA(special, MF_STRING, IDM_CHAT_CLEAR, "清屏\t(`clear)");
    AppendMenuA(special, MF_STRING | MF_GRAYED, IDM_CHAT_SEARCH, "找人\t(`search)");
    AppendMenuA(special, MF_STRING | MF_GRAYED, IDM_CHAT_TELL, "传音\t(`tell)");
    AppendMenuA(special, MF_STRING, IDM_CHAT_SAVE, "保存聊天内容\t(`save)");
    HMENU mine = CreatePopupMenu();
    AppendHistory(mine, history);
    HMENU menu = CreatePopupMenu();
    // Copy is enabled only when the front view has a non-empty selection.
    AppendMenuA(menu, MF_STRING | (selection.cpMin == selection.cpMax ? MF_GRAYED : 0), IDM_CHAT_COPY,
                "复制(&C)\tCtrl+C");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_POPUP, UINT_PTR(special), "特殊动作");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, IDM_CHAT_COMMANDS_USED, "编辑常用动作");
    AppendMenuA(menu, MF_STRING, IDM_CHAT_CHOOSE_COMMAND, "选择命令");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_POPUP, UINT_PTR(mine), "我的动作");
    POINT at{};
    ::GetCursorPos(&at);
    const UINT chosen = TrackMenu(menu, at.x, at.y, TPM_TOPALIGN);
    DestroyMenu(menu);  // and its pop-ups
    if (chosen == 0) return;

    // The view menu's commands fall back on the local user when no user is selected in the list.
    DWORD target = SelectedUserID();
    if (target == 0) target = m_Site.GetLocalUserID();
    switch (chosen) {
    case IDM_CHAT_COPY: ::SendMessageA(front->GetSafeHwnd(), WM_COPY, 0, 0); return;
    case IDM_CHAT_CLEAR: ClearViews(kChatViewBoth); return;
    case IDM_CHAT_SAVE: SaveChat(); return;
    case IDM_CHAT_COMMANDS_USED: ShowCommandsUsed(); return;
    case IDM_CHAT_CHOOSE_COMMAND: ChooseCommand(target, enCommandFor::ViewMenu); return;
    default:
        // History ids are resolved against the copy taken before the menu was shown.
        if (const std::string* action = ChosenHistory(chosen, history)) SendChatAction(action->c_str(), target);
        return;
    }
}

void CRoomChat::ShowLinkMenu()
{
    // The link name is used once and cleared even when no user has it. Only the id is kept past
    // the menu, since the record may go while the menu loop runs.
    IUserItem* item = m_strLinkName.empty() ? nullptr : FindUserByName(m_strLinkName);
    m_strLinkName.clear();
    if (item == nullptr) return;
    const tagRoomUserRecord& user = *item->GetUserRecord();
    const DWORD userId = user.dwUserID;
    const tagRoomUserRecord* local = LocalUser();
    const std::vector<std::string> history = m_Options.m_UserProfile.m_CommandHistory;

    HMENU actions = CreatePopupMenu();
    AppendMenuA(actions, MF_STRING, IDM_CHAT_COMMANDS_USED, "编辑常用动作");
    AppendMenuA(actions, MF_STRING, IDM_CHAT_CHOOSE_COMMAND, "选择命令");
    AppendMenuA(actions, MF_SEPARATOR, 0, nullptr);
    AppendHistory(actions, history);
    HMENU menu = CreatePopupMenu();
    // The title carries id 0, so choosing it ends like a dismissed menu.
    AppendMenuA(menu, MF_STRING, 0, LinkMenuTitle(user).c_str());
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_POPUP, UINT_PTR(actions), "做动作");
    // The privileged commands appear only when the local user's cbSpecialRank is nonzero.
    if (local != nullptr && local->cbSpecialRank != 0) {
        HMENU privileged = CreatePopupMenu();
        AppendMenuA(privileged, MF_STRING, IDM_CHAT_BLOCK_IP_CHAT, "封IP聊天");
        AppendMenuA(privileged, MF_STRING, IDM_CHAT_KICK_USER, "踢出用户");
        AppendMenuA(privileged, MF_STRING, IDM_CHAT_CLOSE_ROOM, "关闭房间");
        AppendMenuA(privileged, MF_STRING, IDM_CHAT_LAST_LINES, "最后100条聊天记录");
        AppendMenuA(menu, MF_POPUP, UINT_PTR(privileged), "特权命令");
    }
    AppendMenuA(menu, MF_STRING, IDM_CHAT_TALK, "对话");
    const UINT chosen = TrackMenu(menu, m_ptLink.x, m_ptLink.y, TPM_TOPALIGN);
    DestroyMenu(menu);  // and its pop-ups
    // Editing the common commands does not need the linked user, so it runs before the user is
    // looked up again.
    if (chosen == IDM_CHAT_COMMANDS_USED) {
        ShowCommandsUsed();
        return;
    }
    // The rest is for the user, who may have left while the menu was open.
    const tagRoomUserRecord* target = chosen != 0 ? FindUser(userId) : nullptr;
    if (target == nullptr) return;
    if (chosen == IDM_CHAT_CHOOSE_COMMAND) ChooseCommand(userId, enCommandFor::LinkMenu);
    else if (chosen == IDM_CHAT_TALK) SetChatTarget(target);
    else if (const std::string* action = ChosenHistory(chosen, history)) SendChatAction(action->c_str(), userId);
}

void CRoomChat::SaveChat()
{
    HWND owner = m_Windows.pRoom != nullptr ? m_Windows.pRoom->GetSafeHwnd() : nullptr;
    if (owner == nullptr) return;
    // The file dialog runs its own loop, in which the frame may close and
    // release the room: the view is looked for only after it, in a room
    // still kept. What the views show is the user's whatever session the
    // room is in; the lines a flood keeps waiting are written first.
    const CRoomHold hold = m_Site.HoldRoom();
    std::string path;
    // A cancelled dialog, or a room no longer kept, ends the save silently.
    if (!CSkinRichEdit::AskSavePath(owner, path) || !hold.IsKept()) return;
    FlushViews(true);
    CSkinRichEdit* front = FrontView();
    // A missing front view and a failed write both end in the same notice.
    if (front == nullptr || !front->SaveMessageTo(path.c_str())) m_Site.PostNotice(kTextChatNotSaved);
}

UINT CRoomChat::TrackMenu(HMENU menu, int x, int y, UINT align) const
{
    HWND owner = m_Windows.pRoom != nullptr ? m_Windows.pRoom->GetSafeHwnd() : nullptr;
    if (owner == nullptr) return 0;
    // TPM_RETURNCMD makes the chosen id the return value instead of a WM_COMMAND. The owner is
    // made the foreground window first, so a click elsewhere closes the menu.
    const CRoomHold hold = m_Site.HoldRoom();
    ::SetForegroundWindow(owner);
    const UINT chosen = UINT(::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | align, x, y, 0,
                                              owner, nullptr));
    // The loop may have let the frame release the room: nothing of it is
    // touched then, and no choice is taken.
    if (!hold.IsHeld()) return 0;
    ::PostMessageA(owner, WM_NULL, 0, 0);
    // The benign WM_NULL posted above lets the next menu from this window open and close normally.
    return chosen;
}
