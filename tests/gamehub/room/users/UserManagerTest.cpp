// The room's users and the pool of free items they come from and go back to.
#include "ClientUserManager.h"
#include "RoomTestUsers.h"
#include "UserItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Notes every call, and what the departing user's record said at the time.
class CRecordingSink : public CComponentObject<IUserManagerSink> {
public:
    void OnUserItemAdded(IUserItem* user) override { m_Calls.push_back("add " + std::to_string(user->GetUserID())); }
    void OnUserItemChanged(IUserItem* user) override
    {
        m_Calls.push_back("change " + std::to_string(user->GetUserID()));
    }
    void OnUserItemDeleted(IUserItem* user) override
    {
        m_Calls.push_back(std::string("delete ") + user->GetUserName() + (user->IsActive() ? " active" : " inactive"));
    }
    std::vector<std::string> m_Calls;
};

class UserManager : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_Manager.SetUserManagerSink(&m_Sink)); }
    void TearDown() override
    {
        m_Manager.DeleteAllUserItems();
        DeleteUserItemPool(m_Pool);
    }

    CUserItemPool m_Pool;
    CRecordingSink m_Sink;
    CClientUserManager m_Manager{m_Pool};
};

TEST_F(UserManager, AddsInArrivalOrderAndTellsTheSink)
{
    tagRoomUserRecord a = TestUser(7, "alice"), b = TestUser(9, "bob");
    IUserItem* first = m_Manager.AddUserItem(&a);
    IUserItem* second = m_Manager.AddUserItem(&b);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsActive());
    EXPECT_EQ(m_Manager.GetUserCount(), 2);
    EXPECT_EQ(m_Manager.GetUserItemAt(0), first);
    EXPECT_EQ(m_Manager.GetUserItemAt(1), second);
    EXPECT_EQ(m_Manager.GetUserItemAt(2), nullptr);  // the count as index
    EXPECT_EQ(m_Sink.m_Calls, (std::vector<std::string>{"add 7", "add 9"}));
}

TEST_F(UserManager, FindsTheEarlierArrivalOfASharedId)
{
    tagRoomUserRecord a = TestUser(5, "first"), b = TestUser(5, "second"), c = TestUser(6);
    IUserItem* first = m_Manager.AddUserItem(&a);
    m_Manager.AddUserItem(&b);
    m_Manager.AddUserItem(&c);
    EXPECT_EQ(m_Manager.FindUserItemByID(5), first);
    EXPECT_EQ(m_Manager.FindUserItemByID(99), nullptr);
    m_Manager.DeleteUserItem(first);
    EXPECT_STREQ(m_Manager.FindUserItemByID(5)->GetUserName(), "second");
}

// A record that takes another id is found by it at once, whether the item
// copied it in or the caller changed it in place and said so; the earlier
// arrival still comes first among users who share an id.
TEST_F(UserManager, FindsAUserByTheIdItsRecordTookLast)
{
    tagRoomUserRecord a = TestUser(5, "first"), b = TestUser(6, "second");
    IUserItem* first = m_Manager.AddUserItem(&a);
    IUserItem* second = m_Manager.AddUserItem(&b);
    tagRoomUserRecord renamed = TestUser(8, "second");
    second->SetUserRecord(&renamed);
    EXPECT_EQ(m_Manager.FindUserItemByID(8), second);
    EXPECT_EQ(m_Manager.FindUserItemByID(6), nullptr);

    renamed.dwUserID = 5;
    second->SetUserRecord(&renamed);
    EXPECT_EQ(m_Manager.FindUserItemByID(5), first);

    first->GetUserRecord()->dwUserID = 9;
    ASSERT_TRUE(m_Manager.NotifyUserChanged(first));
    EXPECT_EQ(m_Manager.FindUserItemByID(9), first);
    EXPECT_EQ(m_Manager.FindUserItemByID(5), second);

    // Back in the pool, the item no longer moves this room's index.
    ASSERT_TRUE(m_Manager.DeleteUserItem(first));
    first->SetUserRecord(&b);
    EXPECT_EQ(m_Manager.FindUserItemByID(6), nullptr);
}

TEST_F(UserManager, TheSinkReadsTheDepartingUserBeforeTheItemIsCleared)
{
    tagRoomUserRecord a = TestUser(7, "alice");
    IUserItem* user = m_Manager.AddUserItem(&a);
    m_Sink.m_Calls.clear();
    ASSERT_TRUE(m_Manager.DeleteUserItem(user));
    EXPECT_EQ(m_Sink.m_Calls, (std::vector<std::string>{"delete alice active"}));
    // Cleared afterwards: inactive, no record, at no table; in the pool.
    EXPECT_FALSE(user->IsActive());
    EXPECT_EQ(user->GetUserID(), 0u);
    EXPECT_EQ(user->GetTableID(), 0xFFFF);
    EXPECT_EQ(m_Pool.GetCount(), 1);
    EXPECT_EQ(m_Manager.GetUserCount(), 0);
}

TEST_F(UserManager, RefusesAnItemItDoesNotHold)
{
    CClientUserManager other(m_Pool);
    tagRoomUserRecord a = TestUser(7), b = TestUser(8);
    IUserItem* mine = m_Manager.AddUserItem(&a);
    IUserItem* theirs = other.AddUserItem(&b);
    m_Sink.m_Calls.clear();
    EXPECT_FALSE(m_Manager.DeleteUserItem(theirs));
    EXPECT_FALSE(m_Manager.DeleteUserItem(nullptr));
    EXPECT_TRUE(m_Sink.m_Calls.empty());
    EXPECT_EQ(m_Manager.GetUserCount(), 1);
    EXPECT_EQ(m_Manager.GetUserItemAt(0), mine);
    EXPECT_TRUE(theirs->IsActive());
}

TEST_F(UserManager, AClosedRoomsItemsAreReusedLastFirstByAnother)
{
    std::vector<IUserItem*> closedRoomItems;
    {
        CClientUserManager closed(m_Pool);
        for (DWORD id : {1u, 2u, 3u}) {
            tagRoomUserRecord user = TestUser(id, "closed");
            user.lScore = 1000 + id;
            closedRoomItems.push_back(closed.AddUserItem(&user));
        }
    }
    // Given back in order, untouched: the last one given is taken first.
    ASSERT_EQ(m_Pool.GetCount(), 3);
    EXPECT_TRUE(closedRoomItems[2]->IsActive());
    tagRoomUserRecord fresh = TestUser(40, "fresh");
    IUserItem* reused = m_Manager.AddUserItem(&fresh);
    EXPECT_EQ(reused, closedRoomItems[2]);
    EXPECT_EQ(reused->GetUserRecord()->lScore, 0);  // only the new record shows
    EXPECT_STREQ(reused->GetUserName(), "fresh");
    EXPECT_EQ(m_Manager.AddUserItem(&fresh), closedRoomItems[1]);
    EXPECT_EQ(m_Pool.GetCount(), 1);
}

TEST_F(UserManager, DeletingAllGivesEveryUserBackInOrder)
{
    std::vector<IUserItem*> items;
    for (DWORD id : {1u, 2u, 3u}) {
        tagRoomUserRecord user = TestUser(id, ("u" + std::to_string(id)).c_str());
        items.push_back(m_Manager.AddUserItem(&user));
    }
    m_Sink.m_Calls.clear();
    m_Manager.DeleteAllUserItems();
    EXPECT_EQ(m_Sink.m_Calls, (std::vector<std::string>{"delete u1 active", "delete u2 active", "delete u3 active"}));
    EXPECT_EQ(m_Manager.GetUserCount(), 0);
    ASSERT_EQ(m_Pool.GetCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(m_Pool[i], items[size_t(i)]);
    EXPECT_EQ(m_Manager.FindUserItemByID(2), nullptr);
}

TEST_F(UserManager, ScoresAndStatusesChangeTheRecordAndTellTheSink)
{
    tagRoomUserRecord a = TestUser(7);
    IUserItem* user = m_Manager.AddUserItem(&a);
    m_Sink.m_Calls.clear();
    EXPECT_FALSE(m_Manager.UpdateUserScore(user, nullptr));
    EXPECT_TRUE(m_Sink.m_Calls.empty());

    tagUserScore score{-5, 77, 3, 4, 5, 6, 99};
    ASSERT_TRUE(m_Manager.UpdateUserScore(user, &score));
    tagRoomUserRecord* record = user->GetUserRecord();
    EXPECT_EQ(record->lScore, -5);
    EXPECT_EQ(record->lSecondScore, 77);
    EXPECT_EQ(record->lFleeCount, 6);
    EXPECT_EQ(record->dwExtraValue3, 99u);
    EXPECT_EQ(record->wTableID, 0xFFFF);  // past the score block: untouched
    EXPECT_EQ(user->GetPlayCount(), 18);

    tagUserStatus status{12, 3, 2};
    ASSERT_TRUE(m_Manager.UpdateUserStatus(user, &status));
    EXPECT_EQ(user->GetTableID(), 12);
    EXPECT_EQ(record->wChairID, 3);
    EXPECT_EQ(record->cbUserStatus, 2);
    EXPECT_TRUE(m_Manager.NotifyUserChanged(user));
    EXPECT_EQ(m_Sink.m_Calls, (std::vector<std::string>{"change 7", "change 7", "change 7"}));
}

TEST_F(UserManager, PlayCountsFromTheServerWrapInsteadOfOverflowing)
{
    tagRoomUserRecord a = TestUser(7);
    a.lWinCount = 0x7FFFFFFF;
    a.lLostCount = 1;
    EXPECT_EQ(m_Manager.AddUserItem(&a)->GetPlayCount(), std::int32_t(0x80000000u));
}

// Departures from anywhere leave the others in arrival order, found by
// place, by id and by a walk, and the earlier of two who share an id first.
TEST_F(UserManager, DeparturesKeepTheOthersInArrivalOrder)
{
    std::vector<IUserItem*> model;
    for (DWORD id = 1; id <= 300; ++id) {
        tagRoomUserRecord user = TestUser(id % 100 == 0 ? 7 : id);
        model.push_back(m_Manager.AddUserItem(&user));
    }
    std::mt19937 random(42);
    while (model.size() > 20) {
        const std::size_t at = random() % model.size();
        ASSERT_TRUE(m_Manager.DeleteUserItem(model[at]));
        EXPECT_FALSE(m_Manager.DeleteUserItem(model[at]));
        model.erase(model.begin() + long(at));
        ASSERT_EQ(m_Manager.GetUserCount(), int(model.size()));
        for (std::size_t i = 0; i < model.size(); i += 7) ASSERT_EQ(m_Manager.GetUserItemAt(WORD(i)), model[i]);
    }
    std::vector<IUserItem*> walked;
    ForEachRoomUser(m_Manager, [&walked](IUserItem* user) { walked.push_back(user); });
    EXPECT_EQ(walked, model);
    for (IUserItem* user : model) {
        IUserItem* first = *std::find_if(model.begin(), model.end(),
                                         [user](IUserItem* u) { return u->GetUserID() == user->GetUserID(); });
        EXPECT_EQ(m_Manager.FindUserItemByID(user->GetUserID()), first);
    }
    EXPECT_EQ(m_Manager.GetUserItemAt(WORD(model.size())), nullptr);
}

// A room holds as many users as the 16-bit index reaches and refuses the
// rest, unannounced; the logged-on user still gets in while the others
// fill all but one place, and a departure makes room again. A walk through
// the interface's index meets every user once and ends.
TEST_F(UserManager, AFullRoomRefusesLaterArrivalsButKeepsTheLoggedOnUsersPlace)
{
    constexpr DWORD kMe = 900000;
    m_Manager.KeepPlaceFor(kMe);
    tagRoomUserRecord user = TestUser(1, "crowd");
    for (DWORD id = 1; id < DWORD(kMaxRoomUsers); ++id) {
        user.dwUserID = id;
        ASSERT_NE(m_Manager.AddUserItem(&user), nullptr) << id;
    }
    m_Sink.m_Calls.clear();
    user.dwUserID = 70000;
    EXPECT_EQ(m_Manager.AddUserItem(&user), nullptr);  // the last place is the logged-on user's
    tagRoomUserRecord me = TestUser(kMe, "me");
    IUserItem* mine = m_Manager.AddUserItem(&me);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(m_Manager.GetUserCount(), 0xFFFF);
    EXPECT_EQ(m_Manager.AddUserItem(&user), nullptr);
    EXPECT_EQ(m_Manager.FindUserItemByID(70000), nullptr);
    EXPECT_EQ(m_Sink.m_Calls, (std::vector<std::string>{"add 900000"}));

    EXPECT_EQ(m_Manager.GetUserItemAt(0xFFFE), mine);
    EXPECT_EQ(m_Manager.GetUserItemAt(0xFFFF), nullptr);
    int walked = 0;
    ForEachRoomUser(m_Manager, [&walked](IUserItem*) { ++walked; });
    EXPECT_EQ(walked, 0xFFFF);
    EXPECT_EQ(FindUserByName(m_Manager, "me"), mine);
    EXPECT_EQ(FindUserByName(m_Manager, "nobody"), nullptr);

    // Once he is in, a departure frees a place for anyone.
    ASSERT_TRUE(m_Manager.DeleteUserItem(m_Manager.GetUserItemAt(0)));
    EXPECT_NE(m_Manager.AddUserItem(&user), nullptr);
    EXPECT_EQ(m_Manager.AddUserItem(&user), nullptr);
}

// A server that knows how ids are hashed could name its users so that all
// of them share one bucket of the id index, and every look-up would walk
// the room: multiples of the bucket count of a table of that many ids.
TEST_F(UserManager, IdsChosenToShareABucketDoNotMakeTheIndexWalkTheRoom)
{
    constexpr DWORD kUsers = 20000;
    std::unordered_map<DWORD, int> plain;
    for (DWORD id = 1; id <= kUsers; ++id) plain.emplace(id, 0);
    const DWORD buckets = DWORD(plain.bucket_count());
    tagRoomUserRecord user = TestUser(1, "chosen");
    for (DWORD k = 1; k <= kUsers; ++k) {
        user.dwUserID = k * buckets;
        ASSERT_NE(m_Manager.AddUserItem(&user), nullptr);
    }
    EXPECT_LE(m_Manager.GetLongestIdBucket(), 16u);
    EXPECT_EQ(m_Manager.FindUserItemByID(kUsers * buckets), m_Manager.GetUserItemAt(WORD(kUsers - 1)));
}

// A table's users as the index keeps them are those a walk of the room finds
// at that table, in arrival order, whatever way the records moved: seats
// and watchers through the manager, a record or status set on the item
// itself, a record changed in place and announced, a new id, departures,
// and items that left for the pool and came back in another room that
// shares it.
TEST_F(UserManager, ATablesUsersAreThoseOfAWalkInArrivalOrderHoweverTheRecordsMoved)
{
    constexpr WORD kTables = 6;
    CClientUserManager other{m_Pool};
    CClientUserManager* rooms[] = {&m_Manager, &other};
    std::mt19937 random(7);
    const auto pick = [&random](int count) { return int(random() % unsigned(count)); };
    const auto anyTable = [&] { return pick(4) == 0 ? kInvalidTableID : WORD(pick(kTables)); };
    const auto anyStatus = [&] { return BYTE(pick(2) == 0 ? US_LOOKON : US_SIT + pick(2)); };
    const auto walkAt = [](CClientUserManager& users, WORD table) {
        std::vector<IUserItem*> found;
        ForEachRoomUser(users, [&](IUserItem* user) {
            if (user->GetTableID() == table) found.push_back(user);
        });
        return found;
    };
    DWORD nextId = 1;
    for (int step = 0; step < 4000; ++step) {
        CClientUserManager& room = *rooms[pick(2)];
        IUserItem* user = room.GetUserCount() > 0 ? room.GetUserItemAt(WORD(pick(room.GetUserCount()))) : nullptr;
        const WORD table = anyTable();
        switch (user == nullptr ? 0 : pick(7)) {
        case 0: {
            tagRoomUserRecord record = TestUser(nextId++);
            record.wTableID = table;
            record.cbUserStatus = anyStatus();
            ASSERT_NE(room.AddUserItem(&record), nullptr);
            break;
        }
        case 1: ASSERT_TRUE(room.DeleteUserItem(user)); break;
        case 2: {
            const tagUserStatus status{table, WORD(pick(4)), anyStatus()};
            room.UpdateUserStatus(user, &status);
            break;
        }
        case 3: {
            const tagUserStatus status{table, 0, anyStatus()};
            user->SetUserStatus(&status);
            break;
        }
        case 4: {
            tagRoomUserRecord record = *user->GetUserRecord();
            record.wTableID = table;
            user->SetUserRecord(&record);
            break;
        }
        case 5:
            user->GetUserRecord()->wTableID = table;
            room.NotifyUserChanged(user);
            break;
        case 6: {
            tagRoomUserRecord record = *user->GetUserRecord();
            record.dwUserID = nextId++;
            record.wTableID = table;
            user->SetUserRecord(&record);
            break;
        }
        }
        for (CClientUserManager* each : rooms)
            for (WORD at = 0; at < kTables; ++at) ASSERT_EQ(each->GetTableUsers(at), walkAt(*each, at)) << step;
    }
    for (CClientUserManager* each : rooms) {
        EXPECT_TRUE(each->GetTableUsers(kInvalidTableID).empty());
        each->DeleteAllUserItems();
        for (WORD at = 0; at < kTables; ++at) EXPECT_TRUE(each->GetTableUsers(at).empty());
    }
}

TEST(UserItem, AnsweresItsInterfacesOnly)
{
    CUserItem item;
    EXPECT_EQ(item.QueryInterface(IUserItem::kId, INTERFACE_VERSION), static_cast<IUserItem*>(&item));
    EXPECT_EQ(item.QueryInterface(IUnknownEx::kId, INTERFACE_VERSION), static_cast<IUserItem*>(&item));
    EXPECT_EQ(item.QueryInterface(IClientUserManager::kId, INTERFACE_VERSION), nullptr);
    EXPECT_EQ(item.QueryInterface(IUserItem::kId, PackVersion(1, 2, 1, 0)), nullptr);
    EXPECT_FALSE(item.IsActive());
    EXPECT_EQ(item.GetTableID(), 0xFFFF);
}

}  // namespace
