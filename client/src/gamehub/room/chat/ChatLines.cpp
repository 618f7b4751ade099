/*
 * Builds the room's chat texts as mark-up strings and decides which chat views get a received line
 * or a notice, with no window involved. A composed line comes as a pair: the text sent to the
 * server carries the sender's name as a link, the text shown locally does not. BuildUserChat and
 * ReadUserChat write and parse the 2/200 message through a byte writer and reader. The routing
 * functions only return view bits; the caller inserts the lines.
 */
#include "ChatLines.h"

#include "GameRate.h"
#include "GbkChar.h"
#include "IUserManager.h"
#include "LobbyShell.h"
#include "RoomStatus.h"

namespace {

// Compared with GamePlayCount, so exactly 100 games is enough.
constexpr std::int64_t kAllowedGames = 100;
constexpr const char* kWhisperHead = "<c=#008000>";

std::string Nick(const tagRoomUserRecord& user)
{
    return std::string(FieldText(user.szNickname));
}

std::string Name(const tagRoomUserRecord& user)
{
    return std::string(FieldText(user.szName));
}

const char* HeadOf(const tagRoomUserRecord& user)
{
    return user.cbMemberFlag != 0 ? kChatHeadMember : kChatHeadOther;
}

// A local user with club ID 0 shares no club, even with users whose club ID is also 0.
bool SharesClub(const tagRoomUserRecord& user, const tagRoomUserRecord* local)
{
    return local != nullptr && local->dwClubID != 0 && user.dwClubID == local->dwClubID;
}

std::string RefusedText(const char* what, std::string_view portal)
{
    // Both refusals share this text; only what is refused differs, and the portal is inserted as
    // given before a fixed path.
    std::string text = "您必须游戏盘数超过 100 盘(局)才能";
    text += what;
    text += "，即刻成为会员 ";
    text += portal;
    text += "/shop/vip 立即解除聊天限制，大厅随意发言！";
    return text;
}

}  // namespace

bool IsChatAllowed(const tagRoomUserRecord& user)
{
    return user.cbMemberFlag != 0 || GamePlayCount(user) >= kAllowedGames;
}

tagChatLines ComposeUserChat(const tagRoomUserRecord& local, const tagRoomUserRecord* whisperTarget,
                             std::string_view prefix, std::string_view fontHead, std::string_view text)
{
    tagChatLines lines;
    const std::string nick = Nick(local), name = Name(local);
    if (whisperTarget != nullptr) {
        // The sent text is worded for the receiver and names the sender; the shown text is worded
        // for the sender and names the target.
        lines.strSend = kWhisperHead + nick + "[<a>" + name + "</a>]悄悄对你说道：";
        lines.strShow = kWhisperHead + std::string("你悄悄对") + Nick(*whisperTarget) + "[<a>" + Name(*whisperTarget) +
                        "</a>]说道：";
    } else {
        const std::string head = HeadOf(local);
        lines.strSend = head + nick + "[<a>" + name + "</a>]说道：";
        lines.strShow = head + nick + "[" + name + "]说道：";
    }
    std::string style;
    // A user not allowed always gets the other head, whatever prefix or font was chosen; an
    // allowed user gets the prefix when one is selected, else the font head.
    if (IsChatAllowed(local)) style = prefix.empty() ? std::string(fontHead) : std::string(prefix);
    else style = kChatHeadOther;
    // Style, text and line break go onto both lines, so the two differ only in their heads.
    for (std::string* line : {&lines.strSend, &lines.strShow}) {
        *line += style;
        *line += text;
        *line += "\n";
    }
    return lines;
}

bool IsChatActionLine(std::string_view text)
{
    return text.size() >= 3 && text[0] == '`' && text[1] == '`';
}

std::string_view ChatActionName(std::string_view text)
{
    // Example: "``hug bob" and "hug bob" both give "hug"; "`` bob" gives " bob", because the blank
    // comes first.
    if (text.size() >= 2 && text[0] == '`' && text[1] == '`') text.remove_prefix(2);
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos || blank == 0) return text;
    return text.substr(0, blank);
}

tagChatActionParts ChatActionParts(const tagChatElement& command, const tagRoomUserRecord& local,
                                   const tagRoomUserRecord* target)
{
    tagChatActionParts parts;
    parts.strFirst = NicknameAndName(local);
    // An action aimed at nobody, or at the local user himself, uses the to-self text and leaves
    // strSecond empty.
    if (target != nullptr && target->dwUserID != local.dwUserID) {
        parts.strPattern = command.strToOther;
        parts.strSecond = NicknameAndName(*target);
    } else {
        parts.strPattern = command.strToSelf;
    }
    return parts;
}

tagChatLines ComposeChatAction(const tagRoomUserRecord& local, std::string_view fontHead, std::string_view actionText)
{
    const std::string head = HeadOf(local), nick = Nick(local), name = Name(local);
    tagChatLines lines;
    lines.strSend = head + nick + "[<a>" + name + "</a>]:";
    lines.strShow = head + nick + "[" + name + "]:";
    for (std::string* line : {&lines.strSend, &lines.strShow}) {
        *line += fontHead;
        *line += actionText.substr(0, GbkCutLength(actionText, kChatActionTextSize - 1));
        *line += "\n";
    }
    return lines;
}

std::size_t ChatSendLength(std::string_view line)
{
    return GbkCutLength(line, kChatLineMax);
}

RoomBytes BuildUserChat(DWORD senderId, DWORD targetId, bool whisper, std::string_view line)
{
    const std::size_t length = ChatSendLength(line);
    // The head is 14 bytes: a 16-bit length counting the NUL, then sender, target and whisper flag
    // as 32-bit values. Example: a 5-byte line gives length 6 and 20 bytes in all.
    RoomBytes bytes(sizeof(tagUserChatHead) + length + 1);
    CByteWriter writer(bytes.data(), bytes.size());
    writer.WriteU16(WORD(length + 1));
    writer.WriteU32(senderId);
    writer.WriteU32(targetId);
    writer.WriteU32(whisper ? 1 : 0);
    writer.Write(line.data(), length);
    writer.WriteU8(0);
    return bytes;
}

bool ReadUserChat(const void* data, std::size_t size, tagReceivedChat& chat)
{
    // Reset first, so a false result leaves chat empty.
    chat = tagReceivedChat{};
    tagUserChatHead head{};
    CByteReader reader(data, size);
    // The bytes after the head must match wChatLength exactly; one byte more or less rejects the
    // message.
    if (!ReadRoomRecord(reader, head) || reader.GetRemaining() != head.wChatLength) return false;
    std::string_view text;
    if (!reader.ReadText(head.wChatLength, text)) return false;
    chat.dwSendUserID = head.dwSendUserID;
    chat.dwTargetUserID = head.dwTargetUserID;
    chat.bWhisper = head.dwWhisper != 0;
    chat.strText = std::string(text);
    return true;
}

BYTE ReceivedChatViews(const tagChatRouting& routing)
{
    const tagRoomUserRecord* sender = routing.pSender;
    const tagRoomUserRecord* local = routing.pLocal;
    if (sender == nullptr) return kChatViewNone;
    const bool fromLocal = local != nullptr && sender->dwUserID == local->dwUserID;
    // His own lines were shown as he sent them; a disliked player is not heard.
    if (fromLocal || sender->cbRelation == RELATION_DETEST) return kChatViewNone;
    if (routing.bHideChat || (routing.bHideStrangers && sender->cbRelation != RELATION_FRIEND)) return kChatViewNone;
    // A line to a target who is no longer in the room is dropped.
    if (routing.dwTargetUserID != 0 && !routing.bTargetInRoom) return kChatViewNone;
    const bool toLocal = local != nullptr && routing.dwTargetUserID != 0 && routing.dwTargetUserID == local->dwUserID;
    // A line to the local user, from a friend or from a clubmate goes to both views; any other
    // shown line goes to the first only.
    if (toLocal || sender->cbRelation == RELATION_FRIEND || SharesClub(*sender, local))
        return BYTE(kChatViewFirst | kChatViewSecond);
    return kChatViewFirst;
}

std::string EnterNotice(const tagRoomUserRecord& user)
{
    // The enter notice links the name; the leave notice does not.
    return Nick(user) + "[<a>" + Name(user) + "</a>]进来了\n";
}

std::string LeaveNotice(const tagRoomUserRecord& user)
{
    return Nick(user) + "[" + Name(user) + "]离开了\n";
}

BYTE NoticeViews(const tagRoomUserRecord& user, const tagRoomUserRecord* local, bool matchRoom, bool hideIdentity,
                 int serviceStatus, bool filtered)
{
    // Any one of these hides the notice, before the user's relation is looked at.
    if (matchRoom || hideIdentity || serviceStatus != RoomStatusServing || filtered) return kChatViewNone;
    if (user.cbRelation == RELATION_FRIEND || SharesClub(user, local)) return BYTE(kChatViewFirst | kChatViewSecond);
    return kChatViewFirst;
}

std::string ChatTargetInput(const tagRoomUserRecord& user)
{
    return NicknameAndName(user) + ",";
}

std::string NicknameAndName(const tagRoomUserRecord& user)
{
    return Nick(user) + "[" + Name(user) + "]";
}

std::string LinkMenuTitle(const tagRoomUserRecord& user)
{
    // Members get a suffix after the name.
    return NicknameAndName(user) + (user.cbMemberFlag != 0 ? ",澄岚会员" : "");
}

std::string ChatActionRefusedText(std::string_view portal)
{
    return RefusedText("在此聊天室聊天", portal);
}

std::string ChatPrefixRefusedText(std::string_view portal)
{
    return RefusedText("使用前缀", portal);
}
