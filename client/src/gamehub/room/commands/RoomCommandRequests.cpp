/*
 * Builds the request packets the room's commands send, as a main and sub command with a payload.
 * Each builder sizes a zero-filled payload to the request's struct, then writes the fields in
 * order with a byte writer. Manager texts get a head with a length word, an optional target id,
 * then the text and its NUL. The room option buttons' table and the user id text formatting are
 * kept here too.
 */
#include "RoomCommandRequests.h"

#include "GbkChar.h"

#include <cstdio>
#include <limits>

namespace {

tagRoomRequest Request(WORD main, WORD sub, std::size_t size)
{
    tagRoomRequest request;
    request.wMainCmdID = main;
    request.wSubCmdID = sub;
    // Bytes no writer reaches stay zero, so a request that writes less than its struct's size
    // sends zeros in the rest.
    request.Payload.assign(size, 0);
    return request;
}

tagRoomRequest UserIdRequest(WORD main, WORD sub, DWORD userId)
{
    // The payload has the size of tagRoomUserIdRequest, and the id is written as its first field.
    tagRoomRequest request = Request(main, sub, sizeof(tagRoomUserIdRequest));
    CByteWriter writer(request.Payload.data(), request.Payload.size());
    writer.WriteU32(userId);
    return request;
}

// A head, then the text with its NUL; the head's length word counts both.
tagRoomRequest ManagerText(WORD sub, std::string_view text, const DWORD* targetUserId)
{
    // The text is cut before anything is sized, so the payload, the length word and the bytes
    // written all use one length. A 10-byte text under the limit gives a payload of head plus 11
    // and a length word of 11.
    const std::size_t length = GbkCutLength(text, ROOM_MANAGER_TEXT_MAX);
    const std::size_t head = targetUserId != nullptr ? sizeof(tagManagerWarningHead) : sizeof(tagManagerMessageHead);
    tagRoomRequest request = Request(MAIN_RS_MANAGER, sub, head + length + 1);
    CByteWriter writer(request.Payload.data(), request.Payload.size());
    writer.WriteU16(WORD(length + 1));
    if (targetUserId != nullptr) writer.WriteU32(*targetUserId);
    writer.Write(text.data(), length);
    writer.WriteU8(0);
    return request;
}

}  // namespace

tagRoomRequest BuildInviteRequest(WORD table, DWORD invitedUserId)
{
    // The table word comes first, then the invited user's id.
    tagRoomRequest request = Request(MAIN_RS_USER, SUB_RS_USER_INVITE_REQ, sizeof(tagUserInvite));
    CByteWriter writer(request.Payload.data(), request.Payload.size());
    writer.WriteU16(table);
    writer.WriteU32(invitedUserId);
    return request;
}

tagRoomRequest BuildSignRequest(DWORD userId, WORD signId)
{
    tagRoomRequest request = Request(MAIN_RS_USER, SUB_RS_USER_SIGN, sizeof(tagUserSign));
    CByteWriter writer(request.Payload.data(), request.Payload.size());
    writer.WriteU32(userId);
    writer.WriteU16(signId);
    return request;
}

tagRoomRequest BuildWarningRequest(DWORD targetUserId, std::string_view text)
{
    return ManagerText(SUB_RS_SEND_WARNING, text, &targetUserId);
}

tagRoomRequest BuildManagerMessage(bool global, std::string_view text)
{
    return ManagerText(global ? SUB_RS_SEND_GLOBAL_MESSAGE : SUB_RS_SEND_MESSAGE, text, nullptr);
}

tagRoomRequest BuildLookupUserIP(DWORD targetUserId)
{
    return UserIdRequest(MAIN_RS_MANAGER, SUB_RS_LOOKUP_USER_IP, targetUserId);
}

tagRoomRequest BuildKickUser(DWORD targetUserId)
{
    return UserIdRequest(MAIN_RS_MANAGER, SUB_RS_KICK_USER, targetUserId);
}

tagRoomRequest BuildDismissGame(DWORD targetUserId)
{
    return UserIdRequest(MAIN_RS_MANAGER, SUB_RS_DISMISS_GAME, targetUserId);
}

tagRoomRequest BuildUserRightRequest(DWORD targetUserId, bool gameChatOff, bool playOff)
{
    tagRoomRequest request = Request(MAIN_RS_MANAGER, SUB_RS_SET_USER_RIGHT, sizeof(tagUserRightRequest));
    CByteWriter writer(request.Payload.data(), request.Payload.size());
    writer.WriteU32(targetUserId);
    // After the target id comes a zero word, then six flag bytes. Only the game chat and play
    // flags come from the arguments; the rest are sent as 0.
    writer.WriteU16(0);
    writer.WriteU8(0);  // room chat
    writer.WriteU8(gameChatOff ? 1 : 0);
    writer.WriteU8(playOff ? 1 : 0);
    writer.WriteU8(0);  // whisper
    writer.WriteU8(0);  // watching
    return request;
}

tagRoomRequest BuildRoomOption(BYTE option, bool on)
{
    tagRoomRequest request = Request(MAIN_RS_MANAGER, SUB_RS_ROOM_OPTION, sizeof(tagRoomOptionRequest));
    CByteWriter writer(request.Payload.data(), request.Payload.size());
    // The option number, then 1 to turn it on or 0 to turn it off.
    writer.WriteU8(option);
    writer.WriteU8(on ? 1 : 0);
    return request;
}

tagRoomRequest BuildMatchEnrol(DWORD userId)
{
    return UserIdRequest(MAIN_RS_MATCH, SUB_RS_MATCH_ENROL, userId);
}

tagRoomRequest BuildMatchQuit(DWORD userId)
{
    return UserIdRequest(MAIN_RS_MATCH, SUB_RS_MATCH_QUIT, userId);
}

tagRoomRequest BuildMatchCardRequest(DWORD userId, DWORD cardCount)
{
    tagRoomRequest request = Request(MAIN_RS_MATCH, SUB_RS_MATCH_CARD, sizeof(tagMatchCardRequest));
    CByteWriter writer(request.Payload.data(), request.Payload.size());
    writer.WriteU32(userId);
    writer.WriteU32(cardCount);
    return request;
}

tagRoomRequest BuildMatchCityRequest(DWORD cityIndex, DWORD userId)
{
    tagRoomRequest request = Request(MAIN_RS_MATCH, SUB_RS_MATCH_CITY, sizeof(tagMatchCityRequest));
    CByteWriter writer(request.Payload.data(), request.Payload.size());
    writer.WriteU32(cityIndex);
    writer.WriteU32(userId);
    return request;
}

tagRoomRequest BuildMatchProfile(std::string_view name, std::string_view identity, std::string_view telephone,
                                 std::string_view forumNumber, DWORD userId)
{
    // Each text goes into a field as wide as the struct's member. The reserved bytes are filled
    // next, and the user id is written last.
    tagRoomRequest request = Request(MAIN_RS_MATCH, SUB_RS_MATCH_PROFILE, sizeof(tagMatchProfile));
    CByteWriter writer(request.Payload.data(), request.Payload.size());
    writer.WriteText(name, sizeof(tagMatchProfile::szName));
    writer.WriteText(identity, sizeof(tagMatchProfile::szIdentity));
    writer.WriteText(telephone, sizeof(tagMatchProfile::szTelephone));
    writer.WriteText(forumNumber, sizeof(tagMatchProfile::szForumNumber));
    writer.Fill(sizeof(tagMatchProfile::cbReserved));
    writer.WriteU32(userId);
    return request;
}

// Each option number has two buttons, one with the flag true and one with it false.
const tagRoomOptionButton kRoomOptionButtons[14] = {
    {1081, "设置“即将关闭”", 6, true},  {1093, "恢复“正常服务”", 6, false},
    {1083, "禁止“大厅公聊”", 1, false}, {1097, "允许“大厅公聊”", 1, true},
    {1086, "禁止“游戏聊天”", 2, false}, {1101, "允许“游戏聊天”", 2, true},
    {1082, "禁止“大厅私聊”", 3, false}, {1095, "允许“大厅私聊”", 3, true},
    {1084, "禁止“进入游戏”", 4, false}, {1099, "允许“进入游戏”", 4, true},
    {1090, "禁止“进入房间”", 5, false}, {1105, "允许“进入房间”", 5, true},
    {1085, "禁止“旁观游戏”", 7, false}, {1100, "允许“旁观游戏”", 7, true},
};

const tagRoomOptionButton* FindRoomOptionButton(UINT buttonId)
{
    // A linear search by button id; an id not in the table gives null.
    for (const tagRoomOptionButton& button : kRoomOptionButtons) {
        if (button.uButtonID == buttonId) return &button;
    }
    return nullptr;
}

void FormatUserIdText(DWORD userId, char (&text)[kUserIdTextSize])
{
    // For a 32-bit DWORD, digits10 is 9. The buffer then needs at least 11 bytes: 10 digits for
    // 4294967295 plus the NUL.
    static_assert(kUserIdTextSize >= std::numeric_limits<DWORD>::digits10 + 2);
    std::snprintf(text, sizeof(text), "%lu", static_cast<unsigned long>(userId));
}
