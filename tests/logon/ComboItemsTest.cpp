/*
 * Tests the combo box's item store and the case-insensitive comparison it uses. That comparison
 * folds ASCII letters but compares the bytes of a GBK double-byte character exactly. AddItem
 * returns the index of the item it placed. In a unique store, a text that matches an existing item
 * refills that item and moves it to the front instead of adding another. In an insert-first store,
 * new items go to index 0. Items are read back by index and removed by index.
 */
#include "ComboItems.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Texts(const CComboItems& items)
{
    std::vector<std::string> out;
    // Collects the texts in index order, so each test compares the whole order at once.
    for (int i = 0; i < items.GetCount(); ++i) out.push_back(items.GetItem(i)->szText);
    return out;
}

TEST(GbkEqualNoCase, AsciiFoldsDoubleBytesDoNot)
{
    struct Case { const char* a; const char* b; bool equal; };
    const Case cases[] = {
        {"Abc", "aBC", true}, {"abc", "abd", false}, {"abc", "ab", false}, {"", "", true},
        {"玩家A", "玩家a", true}, {"玩家", "玩家", true},
        // "玩" is 0xCD 0xE6; a trail byte that looks like a letter must not fold
        {"\xCD\x41", "\xCD\x61", false},
    };
    for (const Case& c : cases) EXPECT_EQ(GbkEqualNoCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

TEST(ComboItems, UniqueItemsAreRefilledAndMovedFirst)
{
    CComboItems items;
    items.SetUnique(true);
    items.AddItem("abc", "p1", 1);
    items.AddItem("def", "p2", 0);
    items.AddItem("ghi", "p3", 0);
    EXPECT_EQ(Texts(items), (std::vector<std::string>{"abc", "def", "ghi"}));

    // "Abc" matches "abc" without regard to case, so the first item is reused: it takes the new
    // spelling, the empty second text and the new flags, and stays at index 0.
    EXPECT_EQ(items.AddItem("Abc", "", 0x100), 0);
    EXPECT_EQ(Texts(items), (std::vector<std::string>{"Abc", "def", "ghi"}));
    EXPECT_STREQ(items.GetItem(0)->szSecond, "");  // cleared before it is refilled
    EXPECT_EQ(WORD(items.GetItem(0)->wFlags), 0x100);

    // Matching the last item moves it to the front and shifts the others down by one.
    items.AddItem("GHI", "new", 0);
    EXPECT_EQ(Texts(items), (std::vector<std::string>{"GHI", "Abc", "def"}));
    EXPECT_STREQ(items.GetItem(0)->szSecond, "new");
}

TEST(ComboItems, AppendOrInsertFirst)
{
    CComboItems items;
    items.AddItem("a", "", 0);
    items.AddItem("b", "", 0);
    items.AddItem("a", "", 0);  // not unique: a second "a"
    items.SetInsertFirst(true);
    items.AddItem("c", "", 0);
    EXPECT_EQ(Texts(items), (std::vector<std::string>{"c", "a", "b", "a"}));
    // An empty or null text is refused with -1.
    EXPECT_EQ(items.AddItem("", "x", 0), -1);
    EXPECT_EQ(items.AddItem(nullptr, "x", 0), -1);
}

TEST(ComboItems, FindAndIsNew)
{
    CComboItems items;
    items.AddItem("Player", "", 0);
    EXPECT_EQ(items.FindItem("player"), 0);
    EXPECT_EQ(items.FindItem("play"), -1);
    EXPECT_FALSE(items.IsNewItem("PLAYER"));
    EXPECT_TRUE(items.IsNewItem("other"));
    EXPECT_TRUE(items.IsNewItem(""));
}

TEST(ComboItems, RemovedItemsAreReused)
{
    CComboItems items;
    items.AddItem("a", "", 0);
    items.AddItem("b", "", 0);
    // RemoveItem keeps the removed item's storage, and the next AddItem reuses it, as the pointer
    // comparison below shows.
    const ListItem* removed = items.GetItem(0);
    EXPECT_TRUE(items.RemoveItem(0));
    EXPECT_FALSE(items.RemoveItem(5));
    EXPECT_EQ(Texts(items), (std::vector<std::string>{"b"}));
    items.AddItem("c", "", 0);
    EXPECT_EQ(items.GetItem(1), removed);
    EXPECT_STREQ(items.GetItem(1)->szText, "c");
    EXPECT_EQ(items.GetItem(2), nullptr);
}

TEST(ComboItems, LongTextsAreCutToTheirFields)
{
    CComboItems items;
    std::string text(40, 't'), second(40, 's');
    items.AddItem(text.c_str(), second.c_str(), 0);
    // Over-long texts are cut to their fields: 31 characters are kept for the text and 32 for the
    // second text.
    EXPECT_EQ(std::string(items.GetItem(0)->szText).size(), 31u);
    EXPECT_EQ(std::string(items.GetItem(0)->szSecond).size(), 32u);
}

}  // namespace
