// The table password: kept per room, cut, and zeroed when it goes.
#include "TablePassword.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

namespace {

// Walks the range a byte at a time and returns false at the first non-zero byte, so a size of 0
// counts as all zero. The tests use this both for a field's tail and for the raw bytes of a
// password object.
bool AllZero(const void* data, std::size_t size)
{
    const BYTE* bytes = static_cast<const BYTE*>(data);
    for (std::size_t i = 0; i < size; ++i)
        if (bytes[i] != 0) return false;
    return true;
}

// Each case gives the text assigned and the text that must be kept. 40 x's are cut to 32. 31 x's
// followed by the two-byte "\xC3\xDC" keep only the 31, because the pair would cross the 32-byte
// limit and is dropped whole rather than split. An embedded NUL ends the text at "ab".
TEST(TablePassword, TakesAtMost32CharactersWhole)
{
    struct {
        std::string text;
        std::string kept;
    } cases[] = {
        {"secret", "secret"},
        {std::string(32, 'x'), std::string(32, 'x')},
        {std::string(40, 'x'), std::string(32, 'x')},
        {std::string(31, 'x') + "\xC3\xDC", std::string(31, 'x')},
        {std::string("ab\0cd", 5), "ab"},
        {"", ""},
    };
    for (auto& c : cases) {
        CTablePassword password;
        // A longer text goes in first, so each case also proves that a shorter replacement leaves
        // none of the earlier characters behind.
        password.Assign("previous text");
        password.Assign(c.text);
        EXPECT_EQ(password.GetText(), c.kept);
        char field[TABLE_PASSWORD_FIELD];
        // The field is filled with 0x55 first, so any byte that CopyTo leaves untouched fails the
        // NUL check below instead of passing by chance.
        std::memset(field, 0x55, sizeof(field));
        password.CopyTo(field);
        EXPECT_EQ(std::string(field), c.kept);
        // For "secret", bytes 6 up to TABLE_PASSWORD_FIELD - 1 must all be 0. For the empty case,
        // the whole field must be 0.
        EXPECT_TRUE(AllZero(field + c.kept.size(), sizeof(field) - c.kept.size())) << "the rest of the field is NULs";
    }
}

TEST(TablePassword, ItsBytesAreZeroedWhenItGoes)
{
    // Placement new into a raw buffer lets the test read the object's bytes after Assign, Clear
    // and the explicit destructor call, which a normal local variable would not allow.
    alignas(CTablePassword) unsigned char storage[sizeof(CTablePassword)];
    auto* password = new (storage) CTablePassword();
    password->Assign("hunter2hunter2");
    EXPECT_FALSE(AllZero(storage, sizeof(storage)));
    password->Assign("x");
    // Once "hunter2hunter2" is replaced by "x", no 'h' byte may remain anywhere in the object,
    // including past the new text's end.
    EXPECT_EQ(std::memchr(storage, 'h', sizeof(storage)), nullptr) << "a replaced text leaves nothing behind";
    password->Clear();
    EXPECT_TRUE(AllZero(storage, sizeof(storage)));
    password->Assign("hunter2");
    password->~CTablePassword();
    EXPECT_TRUE(AllZero(storage, sizeof(storage))) << "the destructor wipes it";
}

// Entries are keyed by the pair of arguments: (10, 1) and (11, 1) are two entries, and (10, 2) is
// none. Find returns null for an unknown pair, while Obtain creates the entry.
TEST(TablePassword, EachRoomIsItsKindAndServer)
{
    CTablePasswordBook book;
    book.Obtain(10, 1).Password.Assign("cards");
    book.Obtain(11, 1).Password.Assign("chess");
    EXPECT_EQ(book.GetCount(), 2u) << "two games' rooms sharing server id 1";
    EXPECT_EQ(book.Obtain(10, 1).Password.GetText(), "cards");
    EXPECT_EQ(book.Find(11, 1)->Password.GetText(), "chess");
    EXPECT_EQ(book.Find(10, 2), nullptr);
    book.DropAll();
    EXPECT_EQ(book.GetCount(), 0u);
    // After DropAll, Obtain for a pair that existed before makes a new entry with an empty
    // password.
    EXPECT_TRUE(book.Obtain(10, 1).Password.IsEmpty()) << "a room entered again starts empty";
}

}  // namespace
