// What the room does when the server moves a user (2/101).
#include "UserStatusDecision.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// kLocalUser is the room's own user and kHim the user the server moves. The expected words print
// these IDs first, as in status(2,3) for user 2.
constexpr DWORD kLocalUser = 1, kHim = 2;
// kNone is a value-initialized seat, used wherever a user has no seat before or after the move.
// Him gives such an old seat no chair showing him.
constexpr tagSeat kNone{};

// The actions as short words, so that a case reads as the room acts.
std::string Words(const std::vector<tagStatusAction>& actions)
{
    // Words picks a name by the action's enStatusAction value, so these thirteen names must follow
    // that enum's order. A kind numbered 13 or more has no name here.
    static const char* kNames[] = {"clear",  "unwatch", "status", "strip",   "delete", "online", "update",
                                   "chair",  "record",  "repaint", "unpend", "unqueue", "start"};
    std::string words;
    for (const tagStatusAction& action : actions) {
        if (!words.empty()) words += ' ';
        words += kNames[int(action.Kind)];
        // Only two kinds add detail to their word. A status send shows the user and status, as in
        // status(2,4), and a chair placement adds (watch) for a watcher. Every other kind is its
        // bare word.
        switch (action.Kind) {
        case enStatusAction::SendStatusToGame:
            words += "(" + std::to_string(action.dwUserID) + "," + std::to_string(action.cbStatus) + ")";
            break;
        case enStatusAction::PutOnChair:
            if (action.bWatcher) words += "(watch)";
            break;
        default: break;
        }
    }
    return words;
}

// Him builds an input where user 2 moves between the given seats and statuses. The local user 1
// sits at table 3, chair 0, with status 2, and the old chair shows user 2 exactly when he had an
// old seat.
tagStatusInput Him(tagSeat from, BYTE oldStatus, tagSeat to, BYTE newStatus)
{
    tagStatusInput in;
    in.dwUserID = kHim;
    in.OldSeat = from;
    in.cbOldStatus = oldStatus;
    in.bOldChairShowsUser = from.IsSet();
    in.NewSeat = to;
    in.cbNewStatus = newStatus;
    in.dwLocalUserID = kLocalUser;
    in.LocalSeat = {3, 0};
    in.cbLocalStatus = 2;
    return in;
}

// Me starts from Him but makes the mover the local user, so the local seat and status are the old
// ones being replaced.
tagStatusInput Me(tagSeat from, BYTE oldStatus, tagSeat to, BYTE newStatus)
{
    tagStatusInput in = Him(from, oldStatus, to, newStatus);
    in.dwUserID = kLocalUser;
    in.LocalSeat = from;
    in.cbLocalStatus = oldStatus;
    return in;
}

TEST(UserStatusDecision, ActsInTheOrderOfTheRoom)
{
    // Table 3 is the local table in every row, so only moves onto, on or off it add record or
    // status words. Sitting at {5,1} gives just "update chair", while {3,2} adds "record
    // status(2,2)".
    struct {
        const char* name;
        tagStatusInput in;
        const char* words;
    } cases[] = {
        {"another user sits down at the local table", Him(kNone, 1, {3, 2}, 2), "update chair record status(2,2)"},
        {"another user sits at another table", Him(kNone, 1, {5, 1}, 2), "update chair"},
        {"he gets ready on his chair", Him({3, 2}, 2, {3, 2}, 3), "update repaint status(2,3)"},
        {"he starts watching the local table", Him(kNone, 1, {3, 0}, 4), "update chair(watch) record status(2,4)"},
        {"a watcher changes nothing on the table", Him({3, 0}, 4, {3, 0}, 4), "update status(2,4)"},
        {"he stands up from the local table", Him({3, 1}, 2, kNone, 1), "clear update status(2,1)"},
        {"a watcher walks away from another table", Him({6, 2}, 4, kNone, 1), "clear unwatch update"},
        // The client learns he left: status 0, not what his record held.
        {"he leaves from the local table", Him({3, 1}, 5, kNone, 0), "clear status(2,0) strip delete online"},
        {"he leaves from another table", Him({6, 1}, 2, kNone, 0), "clear strip delete online"},
        {"he leaves while standing", Him(kNone, 1, kNone, 0), "strip delete online"},
    };
    for (auto& c : cases) EXPECT_EQ(Words(DecideUserStatus(c.in)), c.words) << c.name;
}

TEST(UserStatusDecision, TheLocalUsersSeatsAndGame)
{
    // pending and queued copy the input and set the local user's PendingSeat or QueueSeat. The
    // rows expect unpend only when the new seat equals the pending one, and unqueue when he stands
    // up from the queue's seat.
    auto pending = [](tagStatusInput in, tagSeat seat) {
        in.PendingSeat = seat;
        return in;
    };
    auto queued = [](tagStatusInput in, tagSeat seat) {
        in.QueueSeat = seat;
        return in;
    };
    struct {
        const char* name;
        tagStatusInput in;
        const char* words;
    } cases[] = {
        {"his sit request answered", pending(Me(kNone, 1, {3, 2}, 2), {3, 2}), "update chair status(1,2) unpend start"},
        {"a seat other than the one asked for", pending(Me(kNone, 1, {4, 0}, 2), {3, 2}), "update chair status(1,2) start"},
        {"standing up empties the queue", queued(Me({3, 2}, 2, kNone, 1), {3, 2}), "clear update status(1,1) unqueue"},
        {"the queue's own seat keeps it", queued(Me({3, 2}, 2, {3, 2}, 3), {3, 2}), "update repaint status(1,3)"},
        {"back under auto-play: no game", Me(kNone, 1, {3, 2}, 0x25), "update chair status(1,37)"},
    };
    for (auto& c : cases) EXPECT_EQ(Words(DecideUserStatus(c.in)), c.words) << c.name;
}

TEST(UserStatusDecision, SomeoneSittingDownToPlayOnTheWatchedChairStartsTheGame)
{
    tagStatusInput in = Him(kNone, 1, {3, 0}, 5);
    in.cbLocalStatus = 4;  // the local user watches chair 0 of table 3
    // Someone sitting to play with status 5 on the chair the local user watches adds status(1,1)
    // for the local user and start. Moving the newcomer to chair 1 drops both, so the match is on
    // the exact watched chair.
    EXPECT_EQ(Words(DecideUserStatus(in)), "update chair record status(2,5) status(1,1) start");
    in.NewSeat = {3, 1};
    EXPECT_EQ(Words(DecideUserStatus(in)), "update chair record status(2,5)") << "another chair";
}

TEST(UserStatusDecision, WithoutALocalUserNothingGoesToTheGame)
{
    // Before the local record arrives the room's local seat and status say
    // nothing, whatever they hold.
    tagStatusInput in = Him({3, 1}, 2, kNone, 0);
    // With no local user ID, leaving table 3 sends no status(2,0), although LocalSeat still names
    // table 3. Compare the leave from the local table in the first test.
    in.dwLocalUserID = 0;
    EXPECT_EQ(Words(DecideUserStatus(in)), "clear strip delete online");
    in = Him(kNone, 1, {3, 0}, 5);
    in.dwLocalUserID = 0;
    in.cbLocalStatus = 4;
    EXPECT_EQ(Words(DecideUserStatus(in)), "update chair") << "no game starts";
    in = Him(kNone, 1, kNone, 1);
    in.dwLocalUserID = 0;
    // Both seats are kNone here, and the expected bare "update" shows that two empty seats are not
    // taken as one shared table.
    in.LocalSeat = kNone;
    EXPECT_EQ(Words(DecideUserStatus(in)), "update") << "two seats of none are no shared table";
}

}  // namespace
