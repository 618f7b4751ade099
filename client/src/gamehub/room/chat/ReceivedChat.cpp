#include "ReceivedChat.h"

#include "UserProfile.h"

namespace {

// What a received line shows: no more than a client sends (511 bytes, cut
// between two characters), as a line of its own. The chat view's work for
// each piece of a line grows with the line the piece joins: a line of a
// whole packet, or lines that run on into one another across packets,
// would cost it more than linear work per packet. A line cut by its sender
// at 511 bytes has lost its line end, and gets one back.
std::string ShownLine(std::string_view text)
{
    std::string shown(text.substr(0, ChatSendLength(text)));
    if (shown.empty() || shown.back() != '\n') shown += '\n';
    return shown;
}

}  // namespace

bool ReceiveUserChat(const void* data, std::size_t size, const ChatUserLookup& findUser,
                     const tagRoomUserRecord* local, DWORD chatFilter, tagChatDelivery& delivery)
{
    delivery = tagChatDelivery{};
    tagReceivedChat chat;
    if (!ReadUserChat(data, size, chat)) return false;
    tagChatRouting routing;
    routing.pSender = findUser(chat.dwSendUserID);
    routing.pLocal = local;
    routing.dwTargetUserID = chat.dwTargetUserID;
    routing.bTargetInRoom = chat.dwTargetUserID != 0 && findUser(chat.dwTargetUserID) != nullptr;
    routing.bHideStrangers = (chatFilter & CHAT_FILTER_NOT_FRIEND) != 0;
    routing.bHideChat = (chatFilter & CHAT_FILTER_NORMAL_CHAT) != 0;
    const BYTE views = ReceivedChatViews(routing);
    if (views == kChatViewNone || chat.strText.empty()) return true;
    delivery.cbViews = views;
    delivery.strText = ShownLine(chat.strText);
    return true;
}
