#pragma once
// The room's chat lines without a window: the lines the local user sends
// and sees (heads, whisper, prefix, font head, chat actions), the chat
// message (2/200) written and read, which views a received line and an
// enter or leave notice go to, and the texts of the chat's refusals.

#include "ChatViews.h"
#include "FramekitInterface.h"
#include "RoomGameRecords.h"
#include "RoomPackets.h"
#include "RoomUserRecord.h"

#include <string>
#include <string_view>

// The head of a member's line and of everybody else's.
constexpr const char* kChatHeadMember = "<s=9,c=#414991,f=宋体>";
constexpr const char* kChatHeadOther = "<s=9,c=#969696,f=宋体>";
// The longest line sent, and what a chat action's text may take.
constexpr std::size_t kChatLineMax = ROOM_CHAT_TEXT_MAX - 1;
constexpr std::size_t kChatActionTextSize = ROOM_CHAT_TEXT_MAX;

// Members, and players of at least 100 games, may use prefixes and fonts.
bool IsChatAllowed(const tagRoomUserRecord& user);

struct tagChatLines {
    std::string strSend;  // goes to the room server
    std::string strShow;  // goes into both views
};

// The local user's line: whisperTarget, when the line is whispered to a
// room user; prefix, the selected prefix's text (empty: none); fontHead,
// the profile's font head.
tagChatLines ComposeUserChat(const tagRoomUserRecord& local, const tagRoomUserRecord* whisperTarget,
                             std::string_view prefix, std::string_view fontHead, std::string_view text);

// Two backquotes and at least one character more: a chat action.
bool IsChatActionLine(std::string_view text);
// The action's name: after the backquotes (when there are two) up to the
// first blank; all of it when there is none or it is first.
std::string_view ChatActionName(std::string_view text);

// What FormatGreeting composes an action from: the command's text to the
// target with both players, or to oneself with the local user alone.
struct tagChatActionParts {
    std::string strPattern;
    std::string strFirst;   // "%1"
    std::string strSecond;  // "%2"; empty for an action to oneself
};
tagChatActionParts ChatActionParts(const tagChatElement& command, const tagRoomUserRecord& local,
                                   const tagRoomUserRecord* target);
tagChatLines ComposeChatAction(const tagRoomUserRecord& local, std::string_view fontHead,
                               std::string_view actionText);

// How much of a line goes out: at most 511 bytes, ending between two
// characters.
std::size_t ChatSendLength(std::string_view line);
// 2/200: the head and the line (cut as above) with its NUL, 14 + n bytes.
RoomBytes BuildUserChat(DWORD senderId, DWORD targetId, bool whisper, std::string_view line);

struct tagReceivedChat {
    DWORD dwSendUserID = 0;
    DWORD dwTargetUserID = 0;
    bool bWhisper = false;
    std::string strText;  // up to its NUL, within its length
};
// False when the size disagrees with the length the head gives.
bool ReadUserChat(const void* data, std::size_t size, tagReceivedChat& chat);

// Where a received line goes: nowhere (kChatViewNone) when it is not to be
// shown, else the first view and, when it concerns the local user, the
// second.
struct tagChatRouting {
    const tagRoomUserRecord* pSender = nullptr;  // null: not a room user
    const tagRoomUserRecord* pLocal = nullptr;
    DWORD dwTargetUserID = 0;
    bool bTargetInRoom = false;
    bool bHideStrangers = false;  // the filter shows friends' lines only
    bool bHideChat = false;       // the filter hides chat
};
BYTE ReceivedChatViews(const tagChatRouting& routing);

// The enter and leave notices and their views: nowhere in match rooms,
// while identities are hidden, outside the room's service state or when
// the filter hides them; the second view too for a friend or a member of
// the local user's club.
std::string EnterNotice(const tagRoomUserRecord& user);
std::string LeaveNotice(const tagRoomUserRecord& user);
BYTE NoticeViews(const tagRoomUserRecord& user, const tagRoomUserRecord* local, bool matchRoom, bool hideIdentity,
                 int serviceStatus, bool filtered);

// The chat input's text when a user becomes the chat target.
std::string ChatTargetInput(const tagRoomUserRecord& user);
// "nickname[name]", as a chat link's menu names its user.
std::string NicknameAndName(const tagRoomUserRecord& user);
// The title of a chat link's menu: the user, and ",澄岚会员" for members.
std::string LinkMenuTitle(const tagRoomUserRecord& user);

// The system lines of the chat's refusals (portal: the operator's address).
std::string ChatActionRefusedText(std::string_view portal);
std::string ChatPrefixRefusedText(std::string_view portal);
