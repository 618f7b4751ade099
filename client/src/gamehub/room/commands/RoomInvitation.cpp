/*
 * Decides how invitations and signs from the room server are handled. Each packet is read only if
 * its size matches its record exactly. An invitation is then judged by a fixed series of checks,
 * turned into text, and its Yes answer is checked again against the room's state at the time of
 * answering.
 */
#include "RoomInvitation.h"

#include "BoundedText.h"
#include "LobbyShell.h"

#include <string>

bool ReadUserInvite(const void* data, std::size_t size, tagUserInvite& invite)
{
    return ReadExactRecord(data, size, invite);
}

bool ReadUserSign(const void* data, std::size_t size, tagUserSign& sign)
{
    return ReadExactRecord(data, size, sign);
}

enInviteVerdict JudgeInvitation(const tagInviteFacts& facts)
{
    // The checks run in this order and the first failing one decides; for example, a playing table
    // with an absent inviter gives TablePlaying.
    if (!facts.bTableExists) return enInviteVerdict::NoSuchTable;
    if (facts.bTablePlaying) return enInviteVerdict::TablePlaying;
    if (facts.pInviter == nullptr) return enInviteVerdict::InviterAbsent;
    if (facts.pInviter->wTableID == 0xFFFF) return enInviteVerdict::InviterAtNoTable;
    if (facts.bFiltered) return enInviteVerdict::Filtered;
    if (!facts.bHasGameType) return enInviteVerdict::NoGameType;
    if (facts.bInvitationWaiting) return enInviteVerdict::InvitationWaiting;
    return enInviteVerdict::Show;
}

std::string FormatInviteText(const tagRoomUserRecord& inviter, std::string_view typeName,
                             std::string_view roomTitle, WORD table)
{
    const std::string nickname(FieldText(inviter.szNickname)), name(FieldText(inviter.szName));
    const std::string type(typeName), title(roomTitle);
    char text[kInviteTextSize];
    FormatGbk(text, sizeof(text), "%s[%s] 玩家邀请你加入%s > %s >第[%d]游戏桌进行游戏，是否同意？\n", nickname.c_str(),
              name.c_str(), type.c_str(), title.c_str(), int(table) + 1);
    return text;
}

enInviteAnswer AnswerInvitation(bool yes, bool roomServing, WORD freeChair)
{
    if (!yes) return enInviteAnswer::Nothing;
    // No wins over everything else; a Yes while the room isn't serving is reported the same way as
    // a full table.
    if (!roomServing || freeChair == 0xFFFF) return enInviteAnswer::NoFreeChair;
    return enInviteAnswer::SitDown;
}
