#pragma once
// The room's commands on users, without windows: what the user menu's
// entries do (copy, chat target, locate, invite, marks, watch, join, actions,
// the manager's sends), the tool bar's close and the commands still to
// come, the invitations the server brings (2/300) and the signs (2/302)
// with the sign the local user picks. Boxes are posted, the answer comes
// back here once the room still exists.
//
// The seat and chat operations belong to the room's seat and chat handling:
// they are reached through the hooks the room sets; a hook left empty does
// nothing.

#include "IUserCommandSide.h"
#include "RoomProtocol.h"

#include <functional>
#include <string>

class CGlobalOption;
class IRoomFrame;

struct tagUserCommandHooks {
    std::function<bool(WORD table, WORD chair)> SitDown;
    std::function<bool(WORD table, WORD chair)> LookOn;
    // 0 clears the target; the chat input is focused.
    std::function<void(DWORD userId)> SetChatTarget;
    std::function<void(const std::string& text, DWORD userId)> SendChatAction;
    // The chat under the tables (true) or in the right column; which of the
    // two the room shows.
    std::function<void(bool layoutMode)> ChatLayout;
    std::function<bool()> IsChatLayout;
};

constexpr const char* kTextUserLeft = "此用户已经离开房间了 ";
constexpr const char* kTextInviteSent = "成功发送用户邀请命令";
constexpr const char* kTextInDevelopment = "此项功能正在开发中...";
constexpr const char* kTextAskLeaveWhilePlaying = "您的游戏还没有关闭，退出房间会关闭游戏！确定是否要退出房间？";

class CUserCommands {
public:
    // room: the room's side, which outlives the commands (kept by reference).
    CUserCommands(IUserCommandSide& room, IRoomFrame& frame, CGlobalOption& options);

    tagUserCommandHooks Hooks;

    // The user the last menu was opened on; the commands act on him.
    DWORD GetMenuUserID() const { return m_dwMenuUserID; }
    void SetMenuUserID(DWORD userId) { m_dwMenuUserID = userId; }

    // A command of the user menu or the room; false when it is not one of
    // these.
    bool OnCommand(UINT id);
    // The chat layout button: the room takes the mode it does not show, and
    // the profile's flag stores it; nothing in a match room.
    void SwitchChatLayout();

    // 2/300, read: the balloon and the posted box when it reaches the user.
    void OnUserInvite(const tagUserInvite& invite);
    // 2/302, read.
    void OnUserSign(const tagUserSign& sign);
    // A posted box of these commands was answered.
    void OnBoxAnswer(const tagRoomBox& box, int answer);
    // The sign picker may open only on the local user's own menu.
    bool IsMenuUserLocal();
    // The picker's choice.
    void OnSignChosen(WORD sign);

    // A free chair of the table, 0xFFFF when none.
    WORD FindFreeChair(WORD table);

private:
    const tagRoomUserRecord* MenuUser();
    void CopyUserId();
    void SetRelation(const tagRoomUserRecord& user, BYTE mark);
    void Invite(const tagRoomUserRecord& user);
    void Join(const tagRoomUserRecord& user);
    void SendManagerRequest(UINT id, const tagRoomUserRecord& user);
    void Close();
    void Send(const struct tagRoomRequest& request);

    IUserCommandSide& m_Room;
    IRoomFrame& m_Frame;
    CGlobalOption& m_Options;
    DWORD m_dwMenuUserID = 0;
};
