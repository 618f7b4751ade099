#include "RoomBoxQueue.h"

bool CRoomBoxQueue::Post(const tagRoomBox& box)
{
    if (box.Kind == enRoomBox::Invite && IsInvitationWaiting()) return false;
    m_Boxes.push_back(box);
    if (box.Kind == enRoomBox::Invite) ++m_nInvitesQueued;
    if (!IsBoxUp()) Wake();
    return true;
}

void CRoomBoxQueue::Wake()
{
    if (m_bWakePosted || m_Boxes.empty()) return;
    m_bWakePosted = m_Host.PostShowBox();
}

void CRoomBoxQueue::ShowNext()
{
    m_bWakePosted = false;
    // Dispatched by the loop of the box that is up: that box comes first.
    if (IsBoxUp() || m_Boxes.empty()) return;
    const tagRoomBox box = m_Boxes.front();
    m_Boxes.pop_front();
    if (box.Kind == enRoomBox::Invite) --m_nInvitesQueued;
    m_ShownKind = box.Kind;
    const CRoomHold hold = m_Host.HoldRoom();
    const int answer = m_Host.RunBox(box);
    if (!hold.IsHeld()) return;
    m_ShownKind.reset();
    Wake();
    m_Host.OnBoxAnswer(box, answer);
}
