#pragma once
// What the room's commands and dialogs send: each request as its main and
// sub command and its payload, written through CByteWriter from the records
// of RoomProtocol.h and RoomCommandRecords.h. Texts are cut on a GBK
// character boundary, never inside a character.

#include "RoomCommandRecords.h"
#include "RoomPackets.h"

#include <string_view>

struct tagRoomRequest {
    WORD wMainCmdID = 0;
    WORD wSubCmdID = 0;
    RoomBytes Payload;
};

// 2/301: invite a user to the local table.
tagRoomRequest BuildInviteRequest(WORD table, DWORD invitedUserId);
// 2/302: the local user's new sign.
tagRoomRequest BuildSignRequest(DWORD userId, WORD signId);

// 5/1: a warning to one user; the text is cut to ROOM_MANAGER_TEXT_MAX bytes.
tagRoomRequest BuildWarningRequest(DWORD targetUserId, std::string_view text);
// 5/2 (the room) or 5/9 (every room): a manager's message, cut the same way.
tagRoomRequest BuildManagerMessage(bool global, std::string_view text);
// 5/3, 5/4, 5/8: the manager commands that name one user.
tagRoomRequest BuildLookupUserIP(DWORD targetUserId);
tagRoomRequest BuildKickUser(DWORD targetUserId);
tagRoomRequest BuildDismissGame(DWORD targetUserId);
// 5/6: game chat and playing switched off (the rights dialog's two ticks);
// room chat, whisper and watching always go as 0.
tagRoomRequest BuildUserRightRequest(DWORD targetUserId, bool gameChatOff, bool playOff);
// 5/7
tagRoomRequest BuildRoomOption(BYTE option, bool on);

// 500/100 and 500/102, with the logged-on user's id.
tagRoomRequest BuildMatchEnrol(DWORD userId);
tagRoomRequest BuildMatchQuit(DWORD userId);
// 500/107: cards to exchange for beans.
tagRoomRequest BuildMatchCardRequest(DWORD userId, DWORD cardCount);
// 500/108: the chosen city (0 to 13).
tagRoomRequest BuildMatchCityRequest(DWORD cityIndex, DWORD userId);
// 500/109: the profile form; each text cut to its field and zero-filled.
tagRoomRequest BuildMatchProfile(std::string_view name, std::string_view identity, std::string_view telephone,
                                 std::string_view forumNumber, DWORD userId);

// The room-option dialog's fourteen buttons.
struct tagRoomOptionButton {
    UINT uButtonID;
    const char* pszText;
    BYTE cbOption;
    bool bOn;
};
extern const tagRoomOptionButton kRoomOptionButtons[14];
// The button with the id; null for any other control.
const tagRoomOptionButton* FindRoomOptionButton(UINT buttonId);

// A user id as decimal text, as the menu copies it: room for every 32-bit id
// and its NUL.
constexpr std::size_t kUserIdTextSize = 11;
void FormatUserIdText(DWORD userId, char (&text)[kUserIdTextSize]);
