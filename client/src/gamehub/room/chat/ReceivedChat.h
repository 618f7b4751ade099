#pragma once
// A chat message (2/200) from the room server, read through the checked
// reader and placed: which views show its text, if any. The sender and a
// target are looked up among the room's users; the local user's filter
// (the profile's mask) may hide it. The text shown is at most 511 bytes
// and ends its line.

#include "ChatLines.h"

#include <functional>

struct tagChatDelivery {
    BYTE cbViews = kChatViewNone;  // kChatViewFirst, | kChatViewSecond; none: nothing shown
    std::string strText;           // the mark-up to show; empty when nothing is shown
};

using ChatUserLookup = std::function<const tagRoomUserRecord*(DWORD userId)>;

// False when the message's size disagrees with its head (the connection
// ends); true otherwise, with the views (none: ignored) and the text.
bool ReceiveUserChat(const void* data, std::size_t size, const ChatUserLookup& findUser,
                     const tagRoomUserRecord* local, DWORD chatFilter, tagChatDelivery& delivery);
