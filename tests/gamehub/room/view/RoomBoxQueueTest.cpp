// The room's boxes, one at a time, over a room whose message queue is a
// counter of show messages: a box's loop dispatches them as a modal loop
// would, and boxes are posted from inside it as the server's packets would
// be. The journal says what the room did: "wake" (a show message posted; a
// closed box posts it for the next before its answer is acted on), "show X"
// (a box's loop), "answer X", "dropped X".
#include "RoomBoxQueue.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A box named "I..." is an invitation, "C..." one after which the room
// closes; any other a notice.
tagRoomBox Box(const std::string& name)
{
    tagRoomBox box;
    box.Kind = name[0] == 'I' ? enRoomBox::Invite : name[0] == 'C' ? enRoomBox::Close : enRoomBox::Notice;
    box.strText = name;
    return box;
}

struct tagBoxScript {
    std::map<std::string, std::vector<std::string>> postedInside;  // by the box up then
    std::string releasedInside;  // the box inside whose loop the frame lets the room go
    std::map<std::string, bool> invitationWaitingInside;
    int postsRefused = 0;  // show messages the thread's queue refuses
    std::vector<std::string> journal;
    int depth = 0, deepest = 0;  // boxes' loops inside one another
};

class CBoxRoom : public IRoomBoxHost {
public:
    explicit CBoxRoom(tagBoxScript& script, std::unique_ptr<CBoxRoom>& owner) : m_Script(script), m_Owner(owner) {}

    CRoomBoxQueue boxes{*this};
    int pendingShows = 0;

    // The room's message loop: every show message posted, in turn.
    static void Dispatch(std::unique_ptr<CBoxRoom>& room)
    {
        while (room != nullptr && room->pendingShows > 0) {
            --room->pendingShows;
            room->boxes.ShowNext();
        }
    }
    void Post(const std::string& name)
    {
        if (!boxes.Post(Box(name))) m_Script.journal.push_back("dropped " + name);
    }

    bool PostShowBox() override
    {
        if (m_Script.postsRefused > 0) {
            --m_Script.postsRefused;
            m_Script.journal.push_back("wake refused");
            return false;
        }
        m_Script.journal.push_back("wake");
        ++pendingShows;
        return true;
    }
    CRoomHold HoldRoom() override { return CRoomHold(m_Life); }
    int RunBox(const tagRoomBox& box) override
    {
        tagBoxScript& script = m_Script;
        std::unique_ptr<CBoxRoom>& owner = m_Owner;
        script.journal.push_back("show " + box.strText);
        script.deepest = std::max(script.deepest, ++script.depth);
        script.invitationWaitingInside[box.strText] = boxes.IsInvitationWaiting();
        for (const std::string& name : script.postedInside[box.strText]) {
            if (name == "stray") ++pendingShows;  // a show message no post asked for
            else Post(name);
        }
        Dispatch(owner);
        if (script.releasedInside == box.strText) owner.reset();  // nothing of this object after
        --script.depth;
        return 6;
    }
    void OnBoxAnswer(const tagRoomBox& box, int answer) override
    {
        m_Script.journal.push_back("answer " + box.strText + " " + std::to_string(answer));
    }

private:
    tagBoxScript& m_Script;
    std::unique_ptr<CBoxRoom>& m_Owner;
    const std::shared_ptr<const int> m_Life = std::make_shared<const int>(0);
};

std::vector<std::string> Flood(const char* prefix, int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

using Journal = std::vector<std::string>;

TEST(RoomBoxQueue, OneBoxAtATime)
{
    Journal flood{"wake", "show Ifirst"};
    for (const std::string& name : Flood("I", 1000)) flood.push_back("dropped " + name);
    flood.push_back("answer Ifirst 6");

    const struct {
        const char* name;
        std::vector<std::string> posted;  // by handlers, before the loop runs
        std::map<std::string, std::vector<std::string>> postedInside;
        std::string releasedInside;
        Journal journal;
    } cases[] = {
        {"a flood of invitations while the first one's box is up: one box",
         {"Ifirst"},
         {{"Ifirst", Flood("I", 1000)}},
         "",
         flood},
        {"boxes posted together: each after the one before has closed, one show message at a time",
         {"N1", "N2", "N3"},
         {},
         "",
         {"wake", "show N1", "wake", "answer N1 6", "show N2", "wake", "answer N2 6", "show N3", "answer N3 6"}},
        {"an invitation that waits its turn drops the next",
         {"N1", "I1", "I2", "N2"},
         {},
         "",
         {"wake", "dropped I2", "show N1", "wake", "answer N1 6", "show I1", "wake", "answer I1 6", "show N2",
          "answer N2 6"}},
        {"posted inside a box: shown after it, from the loop outside",
         {"N1"},
         {{"N1", {"N2", "I1"}}},
         "",
         {"wake", "show N1", "wake", "answer N1 6", "show N2", "wake", "answer N2 6", "show I1", "answer I1 6"}},
        {"an invitation after the last one's box closed is shown",
         {"I1"},
         {{"N1", {"I2"}}, {"I1", {"N1"}}},
         "",
         {"wake", "show I1", "wake", "answer I1 6", "show N1", "wake", "answer N1 6", "show I2", "answer I2 6"}},
        {"a show message that arrives while a box is up shows nothing inside it",
         {"N1", "N2"},
         {{"N1", {"stray"}}},
         "",
         {"wake", "show N1", "wake", "answer N1 6", "show N2", "answer N2 6"}},
        {"the room let go inside a box: no answer, nothing more",
         {"N1", "N2"},
         {{"N1", {"I1"}}},
         "N1",
         {"wake", "show N1"}},
        {"let go inside the second box",
         {"N1", "N2", "N3"},
         {},
         "N2",
         {"wake", "show N1", "wake", "answer N1 6", "show N2"}},
    };
    for (const auto& c : cases) {
        tagBoxScript script;
        script.postedInside = c.postedInside;
        script.releasedInside = c.releasedInside;
        std::unique_ptr<CBoxRoom> room;
        room = std::make_unique<CBoxRoom>(script, room);
        for (const std::string& name : c.posted) room->Post(name);
        CBoxRoom::Dispatch(room);
        EXPECT_EQ(script.journal, c.journal) << c.name;
        EXPECT_LE(script.deepest, 1) << c.name;
        if (room != nullptr) {
            EXPECT_EQ(room->boxes.GetWaitingCount(), 0u) << c.name;
            EXPECT_FALSE(room->boxes.IsBoxUp()) << c.name;
            EXPECT_FALSE(room->boxes.IsInvitationWaiting()) << c.name;
        }
    }
}

std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// What a server floods a room with while its first box is up: the boxes
// that wait collapse and are capped, and which of them the user sees.
TEST(RoomBoxQueue, WaitingBoxesCollapseAndAreCapped)
{
    constexpr int kCap = int(CRoomBoxQueue::kMaxWaitingBoxes);
    const std::vector<std::string> notices = Flood("M", 3 * kCap), closes = Flood("C", kCap + 2);
    auto last = [](const std::vector<std::string>& names, int count) {
        return std::vector<std::string>(names.end() - count, names.end());
    };
    const struct {
        const char* name;
        std::vector<std::string> postedInside;  // N0's loop
        std::vector<std::string> dropped;       // refused when posted
        std::vector<std::string> shownAfter;    // after N0, in order
    } cases[] = {
        {"a box equal to one that waits is dropped", {"N1", "N1", "N2", "N1"}, {"N1", "N1"}, {"N1", "N2"}},
        {"a flood of one text: one box more", Concat({{"N1"}, std::vector<std::string>(1000, "N1")}),
         std::vector<std::string>(1000, "N1"), {"N1"}},
        {"a flood of texts: the newest wait", notices, {}, last(notices, kCap)},
        {"a box that leads somewhere outlives a flood of notices", Concat({{"Cend"}, notices}), {},
         Concat({{"Cend"}, last(notices, kCap - 1)})},
        {"boxes that all lead somewhere: the oldest goes", closes, {}, last(closes, kCap)},
        {"an invitation pushed out no longer waits: the next one does", Concat({{"I1"}, Flood("C", kCap), {"I2"}}),
         {}, Concat({last(Flood("C", kCap), kCap - 1), {"I2"}})},
    };
    for (const auto& c : cases) {
        Journal journal{"wake", "show N0"};
        for (const std::string& name : c.dropped) journal.push_back("dropped " + name);
        journal.insert(journal.end(), {"wake", "answer N0 6"});
        for (size_t i = 0; i < c.shownAfter.size(); ++i) {
            journal.push_back("show " + c.shownAfter[i]);
            if (i + 1 < c.shownAfter.size()) journal.push_back("wake");
            journal.push_back("answer " + c.shownAfter[i] + " 6");
        }

        tagBoxScript script;
        script.postedInside["N0"] = c.postedInside;
        std::unique_ptr<CBoxRoom> room;
        room = std::make_unique<CBoxRoom>(script, room);
        room->Post("N0");
        CBoxRoom::Dispatch(room);
        EXPECT_EQ(script.journal, journal) << c.name;
        EXPECT_EQ(room->boxes.GetWaitingCount(), 0u) << c.name;
        EXPECT_FALSE(room->boxes.IsInvitationWaiting()) << c.name;
    }
}

TEST(RoomBoxQueue, AShowMessageThatCouldNotBePostedIsPostedWithTheNextBox)
{
    tagBoxScript script;
    script.postsRefused = 1;
    std::unique_ptr<CBoxRoom> room;
    room = std::make_unique<CBoxRoom>(script, room);
    room->Post("N1");
    CBoxRoom::Dispatch(room);
    EXPECT_EQ(room->boxes.GetWaitingCount(), 1u);
    room->Post("N2");
    CBoxRoom::Dispatch(room);
    EXPECT_EQ(script.journal, (Journal{"wake refused", "wake", "show N1", "wake", "answer N1 6", "show N2", "answer N2 6"}));
}

TEST(RoomBoxQueue, AnInvitationWaitsFromItsPostUntilItsBoxCloses)
{
    tagBoxScript script;
    std::unique_ptr<CBoxRoom> room;
    room = std::make_unique<CBoxRoom>(script, room);
    room->Post("N1");
    EXPECT_FALSE(room->boxes.IsInvitationWaiting());
    room->Post("I1");
    EXPECT_TRUE(room->boxes.IsInvitationWaiting());
    room->Post("N2");
    CBoxRoom::Dispatch(room);
    const std::map<std::string, bool> inside{{"N1", true}, {"I1", true}, {"N2", false}};
    EXPECT_EQ(script.invitationWaitingInside, inside);
    EXPECT_FALSE(room->boxes.IsInvitationWaiting());
}

}  // namespace
