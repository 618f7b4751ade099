/*
 * Post queues a box and wakes the room with one show message; ShowNext, which that message
 * reaches, pops the front box, runs its loop under a hold, and posts the next wake before handing
 * the answer on.
 */
#include "RoomBoxQueue.h"

#include <algorithm>

bool CRoomBoxQueue::Post(const tagRoomBox& box)
{
    if (box.Kind == enRoomBox::Invite && IsInvitationWaiting()) return false;
    if (std::find(m_Boxes.begin(), m_Boxes.end(), box) != m_Boxes.end()) return false;
    // At the limit one waiting box gives way before this one joins, so the count never passes
    // kMaxWaitingBoxes.
    if (m_Boxes.size() >= kMaxWaitingBoxes) DropOneWaiting();
    m_Boxes.push_back(box);
    if (box.Kind == enRoomBox::Invite) ++m_nInvitesQueued;
    if (!IsBoxUp()) Wake();
    return true;
}

void CRoomBoxQueue::DropOneWaiting()
{
    auto dropped = std::find_if(m_Boxes.begin(), m_Boxes.end(),
                                [](const tagRoomBox& waiting) { return waiting.Kind == enRoomBox::Notice; });
    if (dropped == m_Boxes.end()) dropped = m_Boxes.begin();
    if (dropped->Kind == enRoomBox::Invite) --m_nInvitesQueued;
    m_Boxes.erase(dropped);
}

void CRoomBoxQueue::Wake()
{
    if (m_bWakePosted || m_Boxes.empty()) return;
    m_bWakePosted = m_Host.PostShowBox();
}

void CRoomBoxQueue::ShowNext()
{
    // Cleared first: the message that set it has arrived, so a later Wake may post again even when
    // this call shows nothing.
    m_bWakePosted = false;
    // Dispatched by the loop of the box that is up: that box comes first.
    if (IsBoxUp() || m_Boxes.empty()) return;
    const tagRoomBox box = m_Boxes.front();
    m_Boxes.pop_front();
    if (box.Kind == enRoomBox::Invite) --m_nInvitesQueued;
    m_ShownKind = box.Kind;
    const CRoomHold hold = m_Host.HoldRoom();
    const int answer = m_Host.RunBox(box);
    if (!hold.IsKept()) return;
    m_ShownKind.reset();
    Wake();
    m_Host.OnBoxAnswer(box, answer);
}
