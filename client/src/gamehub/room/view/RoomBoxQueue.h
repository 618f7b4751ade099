#pragma once
// The room's message boxes, one at a time. A box is posted (queued, and the
// room posts itself one message to show it) and shown when that message
// arrives; the next waits until the box before it has closed. A box's loop
// dispatches every message, the room's own show message among them: while a
// box is up nothing more is shown, and the message the queue posts after the
// box closed brings the next one from the loop that runs then.
//
// What a server sends cannot pile boxes up, each needing a click while the
// frame waits: while an invitation's box is up or waits, further
// invitations are dropped (a server that sends a thousand gets one box); a
// box equal to one that waits is dropped; and at most kMaxWaitingBoxes wait.
// A box posted while that many wait takes the place of the oldest plain
// notice (after which nothing follows) among them, or of the oldest box when
// none is one: the user sees the box that is up and the newest ones, and a
// flood of notices never pushes out a box that leads somewhere (closing the
// room, reconnecting).
//
// After a box's loop the room may be gone (the frame closed and released it
// inside the loop): the queue asks the hold taken before the loop and, when
// the room is no longer held, touches nothing more, not even itself.

#include "RoomBox.h"
#include "RoomHold.h"

#include <deque>
#include <optional>

// What the queue asks of the room that shows its boxes.
class IRoomBoxHost {
public:
    // Post the room the message that comes back as CRoomBoxQueue::ShowNext;
    // false when it could not be posted (the next box posted tries again).
    virtual bool PostShowBox() = 0;
    virtual CRoomHold HoldRoom() = 0;
    // The box's modal loop; the button that closed it.
    virtual int RunBox(const tagRoomBox& box) = 0;
    // The answer, while the room is still held.
    virtual void OnBoxAnswer(const tagRoomBox& box, int answer) = 0;

protected:
    ~IRoomBoxHost() = default;
};

class CRoomBoxQueue {
public:
    explicit CRoomBoxQueue(IRoomBoxHost& host) : m_Host(host) {}
    CRoomBoxQueue(const CRoomBoxQueue&) = delete;
    CRoomBoxQueue& operator=(const CRoomBoxQueue&) = delete;

    static constexpr std::size_t kMaxWaitingBoxes = 8;

    // Queues a box; false when it is dropped: an invitation while another
    // invitation's box is up or waits, or a box equal to one that waits.
    bool Post(const tagRoomBox& box);
    // The room's show message: the first waiting box, unless one is up.
    // The room may be released inside; see above.
    void ShowNext();

    bool IsInvitationWaiting() const { return m_ShownKind == enRoomBox::Invite || m_nInvitesQueued != 0; }
    bool IsBoxUp() const { return m_ShownKind.has_value(); }
    std::size_t GetWaitingCount() const { return m_Boxes.size(); }

private:
    void Wake();
    // Makes room for one more box (see above).
    void DropOneWaiting();

    IRoomBoxHost& m_Host;
    std::deque<tagRoomBox> m_Boxes;
    std::optional<enRoomBox> m_ShownKind;  // the box whose loop runs
    std::size_t m_nInvitesQueued = 0;      // invitations among m_Boxes
    bool m_bWakePosted = false;            // a show message is on its way
};
