#include "ReceivedChat.h"

#include "UserProfile.h"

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
    delivery.strText = std::move(chat.strText);
    return true;
}
