#pragma once
// What the room's user commands, invitations and signs (CUserCommands)
// reach of their room: the room's facts, its users and its grid's chairs as
// they read them, and what they do to it: boxes and the close, sends, the
// chat's system line, the game client's stop, the clipboard, the grid and
// the list showing a user, the friend list's marks and a user's sign. The
// room's commands (CRoomCommands) implement it over the room's parts; the
// tests record it.

#include "RoomBox.h"
#include "RoomFacts.h"
#include "RoomGameRecords.h"
#include "RoomUserRecord.h"

#include <string>

class IUserCommandSide {
public:
    virtual tagRoomFacts GetRoomFacts() = 0;
    virtual const tagRoomUserRecord* FindUser(DWORD userId) = 0;
    virtual const tagRoomUserRecord* GetLocalUser() = 0;
    virtual WORD GetTableCount() = 0;
    virtual WORD GetChairCount() = 0;
    // The user on a chair; 0 when none.
    virtual DWORD GetChairUserID(WORD table, WORD chair) = 0;
    virtual bool IsTablePlaying(WORD table) = 0;
    // An invitation's box is up or waits.
    virtual bool IsInvitationWaiting() = 0;
    virtual bool IsGameClientRunning() = 0;

    // Shown once the handler that asked has returned.
    virtual void PostBox(const tagRoomBox& box) = 0;
    virtual void AskToClose() = 0;
    virtual bool SendPacket(WORD main, WORD sub, const void* data, WORD size) = 0;
    // views: kChatViewFirst, kChatViewSecond or both.
    virtual void InsertSystemLine(BYTE views, const char* text) = 0;
    virtual void StopGameClient() = 0;
    virtual void CopyText(const std::string& text) = 0;
    // Scrolls the grid to the table and flashes the table (a watcher's) or
    // the chair.
    virtual void ShowInGrid(WORD table, WORD chair, bool flashTable) = 0;
    // Selects the user's row and scrolls it into view.
    virtual void ShowInList(DWORD userId) = 0;
    // The mark goes to the friend list (relation 0 removes it).
    virtual void StoreRelation(const tagRelationRecord& record) = 0;
    // The user's sign number changes and his row shows it.
    virtual void SetUserSign(DWORD userId, WORD sign) = 0;

protected:
    ~IUserCommandSide() = default;
};
