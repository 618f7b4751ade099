/*
 * Exercises CArrayTemplate<int> only through its public calls and checks two things after each
 * step: the live contents and the capacity reported by GetAllocated. Capacity is the only place
 * the growth rule can be seen. The cases cover growth by the step rule, bad indexes and counts
 * that throw CInvalidArgumentException, removal, insertion and assignment past the end with zero
 * filling, appending, and arrays of pointers. The helpers Fill and Contents let every case compare
 * the whole array with one std::vector.
 */
#include "ArrayTemplate.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using IntArray = CArrayTemplate<int>;

// Copies only indexes 0..GetCount()-1 through operator[], so spare capacity never takes part in a
// comparison.
std::vector<int> Contents(const IntArray& a)
{
    std::vector<int> out;
    for (int i = 0; i < a.GetCount(); ++i) out.push_back(a[i]);
    return out;
}

// Appends the values in order with Add, so the array grows exactly as it would from the same
// single adds.
void Fill(IntArray& a, std::initializer_list<int> values)
{
    for (int v : values) a.Add(v);
}

TEST(ArrayTemplate, AddReturnsIndexesAndGrowsByTheStepRule)
{
    IntArray a;
    EXPECT_EQ(a.GetAllocated(), 0);
    // count before growth -> capacity after the growth it triggers
    struct Step { int count; int capacity; };
    // Traced from the rule in the next test: capacity 35 is full at count 35, so the 36th add
    // grows to 36 + 35/8 = 40, and the 41st add grows to 41 + 40/8 = 46.
    const Step steps[] = {{1, 5}, {6, 10}, {11, 15}, {41, 46}};
    size_t next = 0;
    // Add is expected to return the new element's index; 41 adds are enough to reach every step in
    // the table.
    for (int i = 0; i < 41; ++i) {
        EXPECT_EQ(a.Add(i * 3), i);
        if (next < std::size(steps) && a.GetCount() == steps[next].count) {
            EXPECT_EQ(a.GetAllocated(), steps[next].capacity) << "count " << a.GetCount();
            ++next;
        }
    }
    // Fails if the loop skipped a step, which could happen if a growth landed on a different
    // count.
    EXPECT_EQ(next, std::size(steps));
    // 40 * 3 = 120, so values written before several reallocations are still intact.
    EXPECT_EQ(a[40], 120);
}

TEST(ArrayTemplate, StepFollowsTheCountAndStopsAt1024)
{
    // A full array of `count` elements grows by count / 8, kept in 4..1024.
    struct Case { int count; int step; };
    // Worked steps: 16/8 = 2 is raised to 4, 800/8 = 100 is kept, and 20000/8 = 2500 is capped to
    // 1024.
    const Case cases[] = {{16, 4}, {40, 5}, {800, 100}, {8192, 1024}, {20000, 1024}};
    for (const Case& c : cases) {
        IntArray a;
        // Two SetSize calls leave capacity exactly equal to count, as the ASSERT confirms, so the
        // Add below always starts from a full buffer.
        a.SetSize(c.count - 4);  // an empty array allocates count - 4 + 4
        a.SetSize(c.count);
        ASSERT_EQ(a.GetAllocated(), c.count);
        a.Add(1);
        EXPECT_EQ(a.GetAllocated(), c.count + 1 + c.step) << c.count;
    }
}

// Every call below is one step out of range: index 3 on three elements, a removal of 2 from index
// 2, a negative index or count, and appending the array to itself.
TEST(ArrayTemplate, InvalidArgumentsThrowAndChangeNothing)
{
    IntArray a;
    Fill(a, {7, 8, 9});
    int allocated = a.GetAllocated();
    EXPECT_THROW(a.ElementAt(3), CInvalidArgumentException);
    EXPECT_THROW(a.ElementAt(-1), CInvalidArgumentException);
    EXPECT_THROW(a.SetAtGrow(-1, 1), CInvalidArgumentException);
    EXPECT_THROW(a.SetSize(-1), CInvalidArgumentException);
    EXPECT_THROW(a.InsertAt(-1, 1), CInvalidArgumentException);
    EXPECT_THROW(a.RemoveAt(2, 2), CInvalidArgumentException);
    EXPECT_THROW(a.RemoveAt(-1, 1), CInvalidArgumentException);
    EXPECT_THROW(a.RemoveAt(0, -1), CInvalidArgumentException);
    EXPECT_THROW(a.Append(a), CInvalidArgumentException);
    EXPECT_EQ(Contents(a), (std::vector<int>{7, 8, 9}));
    // An unchanged capacity shows each call is rejected before any reallocation.
    EXPECT_EQ(a.GetAllocated(), allocated);
}

TEST(ArrayTemplate, SetAtGrowPastTheEnd)
{
    IntArray a;
    Fill(a, {1, 2});
    // Index 4 on a two-element array, so the gap at indexes 2 and 3 is expected to fill with
    // zeros.
    a.SetAtGrow(a.GetCount() + 2, 5);
    EXPECT_EQ(Contents(a), (std::vector<int>{1, 2, 0, 0, 5}));
}

TEST(ArrayTemplate, RemoveAtCases)
{
    struct Case { int index; int count; std::vector<int> expected; };
    // A zero-count removal is accepted even at index 4, one past the last element.
    const Case cases[] = {
        {0, 4, {}},
        {0, 0, {1, 2, 3, 4}},
        {4, 0, {1, 2, 3, 4}},
        {1, 2, {1, 4}},
        {3, 1, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        IntArray a;
        Fill(a, {1, 2, 3, 4});
        a.RemoveAt(c.index, c.count);
        EXPECT_EQ(Contents(a), c.expected) << c.index << "," << c.count;
    }
}

TEST(ArrayTemplate, SlotsEmptiedByRemovalComeBackZeroed)
{
    IntArray a;
    Fill(a, {1, 2, 3, 4});
    // Slots that held 2, 3 and 4 come back as 0 when SetSize regrows the array, not as their old
    // values.
    a.RemoveAt(1, 3);
    a.SetSize(4);
    EXPECT_EQ(Contents(a), (std::vector<int>{1, 0, 0, 0}));
    a.RemoveAt(0, 4);
    a.SetAtGrow(2, 9);
    EXPECT_EQ(Contents(a), (std::vector<int>{0, 0, 9}));
}

TEST(ArrayTemplate, RemoveAllKeepsTheBuffer)
{
    IntArray a;
    Fill(a, {1, 2, 3});
    int allocated = a.GetAllocated();
    a.RemoveAll();
    EXPECT_EQ(a.GetCount(), 0);
    a.Add(4);
    EXPECT_EQ(a.GetAllocated(), allocated);
    EXPECT_EQ(Contents(a), (std::vector<int>{4}));
}

TEST(ArrayTemplate, InsertAt)
{
    IntArray empty;
    empty.InsertAt(0, 5);
    EXPECT_EQ(Contents(empty), (std::vector<int>{5}));

    IntArray a;
    Fill(a, {1, 2});
    a.InsertAt(0, 9);
    EXPECT_EQ(Contents(a), (std::vector<int>{9, 1, 2}));
    a.InsertAt(1, 8);
    EXPECT_EQ(Contents(a), (std::vector<int>{9, 8, 1, 2}));
    // Inserting at 6 on four elements pads indexes 4 and 5 with zeros before the 7.
    a.InsertAt(6, 7);
    EXPECT_EQ(Contents(a), (std::vector<int>{9, 8, 1, 2, 0, 0, 7}));
}

TEST(ArrayTemplate, InsertingAnElementOfTheArrayItself)
{
    IntArray a;
    Fill(a, {1, 2, 3, 4, 5});  // full: the insert reallocates
    // a[4] refers into the buffer that this insert reallocates, since five adds leave capacity at
    // exactly 5. The expected leading 5 shows the value is taken before the old storage is
    // released.
    a.InsertAt(0, a[4]);
    EXPECT_EQ(Contents(a), (std::vector<int>{5, 1, 2, 3, 4, 5}));
}

TEST(ArrayTemplate, Append)
{
    IntArray a, b, empty;
    Fill(a, {1, 2});
    Fill(b, {3, 4, 5});
    // The return value is the count after appending: 2 for the empty source, and 5 once b's three
    // elements are added.
    EXPECT_EQ(a.Append(empty), 2);
    EXPECT_EQ(a.Append(b), 5);
    EXPECT_EQ(Contents(a), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Contents(b), (std::vector<int>{3, 4, 5}));
}

struct Record {
    int id;
    char name[12];
};

TEST(ArrayTemplate, PointersAreNotOwned)
{
    Record records[2] = {{1, "a"}, {2, "b"}};
    {
        // The elements are addresses of stack records; records[1] still reads id 2 after RemoveAll
        // and after the array is destroyed at the closing brace.
        CArrayTemplate<Record*> pointers;
        pointers.Add(&records[0]);
        pointers.Add(&records[1]);
        pointers.RemoveAll();
    }
    EXPECT_EQ(records[1].id, 2);  // still ours, untouched
}

}  // namespace
