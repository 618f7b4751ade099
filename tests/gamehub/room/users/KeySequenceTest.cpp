// The sequence of keys that the user manager keeps its users in and the
// user list its rows: every answer the same as a plain vector's, through
// insertions anywhere, erasures, rebuilds and walks by place.
#include "KeySequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

const void* Key(std::size_t n)
{
    static char keys[4096];
    return &keys[n % sizeof(keys)];
}

void ExpectSame(const CKeySequence& sequence, const std::vector<const void*>& model, int step)
{
    ASSERT_EQ(sequence.GetCount(), int(model.size())) << "step " << step;
    std::vector<const void*> walked;
    sequence.ForEach([&walked](const void* key) { walked.push_back(key); });
    ASSERT_EQ(walked, model) << "step " << step;
    // Each place asked on its own, then the places in turn (the walk that
    // goes from the place asked last), then a few backwards.
    for (std::size_t at = 0; at < model.size(); at += 1 + model.size() / 7) {
        ASSERT_EQ(sequence.PlaceOf(model[at]), int(at)) << "step " << step;
        ASSERT_EQ(sequence.KeyAt(int(at)), model[at]) << "step " << step;
    }
    for (std::size_t at = 0; at < model.size(); ++at) ASSERT_EQ(sequence.KeyAt(int(at)), model[at]) << "step " << step;
    for (std::size_t at = model.size(); at-- > 0 && at + 5 > model.size();)
        ASSERT_EQ(sequence.KeyAt(int(at)), model[at]) << "step " << step;
    EXPECT_EQ(sequence.KeyAt(int(model.size())), nullptr);
    EXPECT_EQ(sequence.KeyAt(-1), nullptr);
}

TEST(KeySequence, AnswersAsAVectorThroughEveryChange)
{
    std::mt19937 random(7001);
    auto pick = [&random](std::size_t n) { return std::size_t(random() % n); };
    CKeySequence sequence;
    std::vector<const void*> model;
    std::size_t nextKey = 0;
    for (int step = 0; step < 3000; ++step) {
        const std::size_t action = pick(20);
        if (action < 10 || model.size() < 2) {
            const void* key = Key(nextKey++);
            const std::size_t at = pick(model.size() + 1);
            ASSERT_TRUE(sequence.Insert(key, int(at)));
            model.insert(model.begin() + long(at), key);
        } else if (action < 17) {
            const std::size_t at = pick(model.size());
            ASSERT_EQ(sequence.Erase(model[at]), int(at)) << "step " << step;
            model.erase(model.begin() + long(at));
        } else if (action < 19) {
            // A key already there, a null key and a key never given (the
            // keys given stay below 3,000) change nothing.
            EXPECT_FALSE(sequence.Insert(model[pick(model.size())], 0));
            EXPECT_FALSE(sequence.Insert(nullptr, 0));
            EXPECT_EQ(sequence.Erase(Key(4095)), -1);
        } else {
            // A sort's new order, given with a null and a repeat that are left out.
            std::shuffle(model.begin(), model.end(), random);
            std::vector<const void*> given = model;
            given.insert(given.begin() + long(pick(given.size() + 1)), nullptr);
            given.push_back(model.front());
            sequence.Assign(given);
        }
        ExpectSame(sequence, model, step);
        if (HasFatalFailure()) return;
    }
    EXPECT_FALSE(model.empty());
}

TEST(KeySequence, EndsAndEmptiness)
{
    CKeySequence sequence;
    EXPECT_EQ(sequence.GetCount(), 0);
    EXPECT_EQ(sequence.KeyAt(0), nullptr);
    EXPECT_EQ(sequence.PlaceOf(Key(1)), -1);
    EXPECT_EQ(sequence.Erase(Key(1)), -1);
    // Places past the end, and below it, append.
    ASSERT_TRUE(sequence.Insert(Key(1), 5));
    ASSERT_TRUE(sequence.Insert(Key(2), -3));
    ASSERT_TRUE(sequence.Append(Key(3)));
    ASSERT_TRUE(sequence.Insert(Key(0), 0));
    ExpectSame(sequence, {Key(0), Key(1), Key(2), Key(3)}, 0);
    EXPECT_TRUE(sequence.Contains(Key(2)));
    sequence.Clear();
    EXPECT_FALSE(sequence.Contains(Key(2)));
    ExpectSame(sequence, {}, 1);
    sequence.Assign({});
    ExpectSame(sequence, {}, 2);
}

// A room's worth of keys, taken in at the end and out from the front, as
// users arrive and leave: the answers hold at every size on the way.
TEST(KeySequence, ARoomsWorthInAndOut)
{
    std::vector<char> keys(70000);
    CKeySequence sequence;
    for (char& key : keys) ASSERT_TRUE(sequence.Append(&key));
    ASSERT_EQ(sequence.GetCount(), 70000);
    EXPECT_EQ(sequence.PlaceOf(&keys[69999]), 69999);
    EXPECT_EQ(sequence.KeyAt(65536), &keys[65536]);
    for (std::size_t i = 0; i < keys.size(); i += 2) ASSERT_EQ(sequence.Erase(&keys[i]), int(i / 2));
    ASSERT_EQ(sequence.GetCount(), 35000);
    for (int place = 0; place < 35000; ++place) ASSERT_EQ(sequence.KeyAt(place), &keys[std::size_t(place) * 2 + 1]);
    EXPECT_EQ(sequence.PlaceOf(&keys[69999]), 34999);
}

}  // namespace
