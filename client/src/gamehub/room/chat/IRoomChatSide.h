#pragma once
// What the session writes into the room's two chat views, and the chat
// message it hands on. The room's chat (CRoomChat) implements it.

#include "ChatViews.h"

class IRoomChatSide {
public:
    // views: kChatViewFirst, kChatViewSecond or both.
    virtual void InsertSystemLine(BYTE views, const char* text) = 0;
    // Mark-up into the views, as a line of its own.
    virtual void InsertMarkupLine(BYTE views, const char* markup) = 0;
    // The notice picture, the text as mark-up, a line break, in each view.
    virtual void InsertNoticeLine(const char* markup) = 0;
    // Mark-up in the first view over the gift's base format, a line break.
    virtual void InsertGiftLine(const char* markup) = 0;
    virtual void ClearFirstChatView() = 0;
    // A chat message (2/200) for the room's chat; false when its size
    // disagrees with its head.
    virtual bool ReceiveUserChat(const void* data, WORD size) = 0;

protected:
    ~IRoomChatSide() = default;
};
