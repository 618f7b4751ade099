/*
 * Sorts a game client's channel message into the one kind the room acts on, or Refused, by its
 * main/sub pair, its sender and its size.
 */
#include "GameMessageCheck.h"

#include "ChannelMessage.h"
#include "RoomGameRecords.h"

enGameMessage ClassifyGameMessage(WORD main, WORD sub, std::size_t size, const tagGameSender& sender)
{
    const bool empty = size == 0;
    // Any 0/1 that carries data or comes from another window is Refused, even when it comes from
    // the announced window.
    if (main == 0 && sub == 1) return empty && sender.bStartedProcessTopLevel ? enGameMessage::Ready : enGameMessage::Refused;
    if (!sender.bAnnounced) return enGameMessage::Refused;
    const struct {
        WORD wMain, wSub;
        std::size_t nMin, nMax;
        enGameMessage Kind;
    } rules[] = {
        {0, 3, 0, 0, enGameMessage::Closing},
        {1, 1, CHANNEL_RELAY_HEAD, CHANNEL_DATA_MAX, enGameMessage::Relay},
        {1, 3, 0, 0, enGameMessage::ReEnrol},
        {4, 3, sizeof(tagGameSitRequest), sizeof(tagGameSitRequest), enGameMessage::Sit},
        {4, 4, sizeof(tagGameRelation), sizeof(tagGameRelation), enGameMessage::Relation},
    };
    for (const auto& rule : rules)
        if (rule.wMain == main && rule.wSub == sub)
            return size >= rule.nMin && size <= rule.nMax ? rule.Kind : enGameMessage::Refused;
    return enGameMessage::Refused;
}
