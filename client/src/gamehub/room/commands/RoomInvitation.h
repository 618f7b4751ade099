#pragma once
// Invitations and signs as the room server sends them: 2/300 (another
// player invites the local user to his table) and 2/302 (a user's sign),
// read through the checked reader; whether an invitation reaches the user,
// its text, and what its Yes does once the user has answered.

#include "RoomProtocol.h"
#include "RoomUserRecord.h"

#include <string>
#include <string_view>

// False for a payload of any size but the record's (the connection ends).
[[nodiscard]] bool ReadUserInvite(const void* data, std::size_t size, tagUserInvite& invite);
[[nodiscard]] bool ReadUserSign(const void* data, std::size_t size, tagUserSign& sign);

// What the room knows about an invitation when it arrives.
struct tagInviteFacts {
    bool bTableExists = false;          // the table id names one of the room's tables
    bool bTablePlaying = false;
    const tagRoomUserRecord* pInviter = nullptr;  // null: not a user of the room
    bool bFiltered = false;             // the chat filter hides invitations from him
    bool bHasGameType = false;          // the global list has a type item for the room's kind
    bool bInvitationWaiting = false;    // another invitation's box is up or waits
};

enum class enInviteVerdict {
    Show,
    NoSuchTable,
    TablePlaying,
    InviterAbsent,
    InviterAtNoTable,
    Filtered,
    NoGameType,
    InvitationWaiting,  // one box at a time: no second box, no second balloon
};
enInviteVerdict JudgeInvitation(const tagInviteFacts& facts);

// The balloon's and the box's text: the inviter's nickname and name (read
// within their fields), the game type, the room's title and the table.
constexpr std::size_t kInviteTextSize = 512;
std::string FormatInviteText(const tagRoomUserRecord& inviter, std::string_view typeName,
                             std::string_view roomTitle, WORD table);

// The box is answered after the socket handler has returned, so the room
// may have changed meanwhile: Yes sits down only while the room still
// serves and the table still has a free chair (0xFFFF: none).
enum class enInviteAnswer { Nothing, SitDown, NoFreeChair };
enInviteAnswer AnswerInvitation(bool yes, bool roomServing, WORD freeChair);
constexpr const char* kTextNoFreeChair = "此游戏桌已经没有空位置了！";
