/*
 * Checks CByteReader, ReadRecords, LittleEndian and CByteWriter against fixed byte arrays. A table
 * of read kinds drives every reader call through the same boundary cases, and each lambda reports
 * whether the call cleared its target. The other cases cover byte order, text fields that end at a
 * NUL or at the field's end, cutting text without splitting a double-byte character, nested block
 * readers, and counts big enough to wrap size arithmetic. They also cover payloads of whole
 * records and a writer whose output is read back with the reader.
 */
#include "ByteReader.h"
#include "ByteWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// One kind of read, how many bytes it needs, and whether the target it was
// given holds nothing (zero, an empty text, a null view) after it.
struct ReadKind {
    // Name used in SCOPED_TRACE output.
    const char* name;
    // Bytes the read consumes when it succeeds; the boundary test uses it as the exact end.
    std::size_t width;
    // Returns the call's own result and sets targetEmpty from what the call left in its target.
    std::function<bool(CByteReader&, bool& targetEmpty)> read;
};

// Wraps a member-pointer read. The seed value 0x55 is nonzero for every tested type, so empty is
// true only if the call wrote zero.
template <class T, bool (CByteReader::*Read)(T&)>
ReadKind Number(const char* name)
{
    return {name, sizeof(T), [](CByteReader& reader, bool& empty) {
                T value = T(0x55);
                bool read = (reader.*Read)(value);
                empty = value == 0;
                return read;
            }};
}

std::vector<ReadKind> ReadKinds()
{
    return {
        Number<BYTE, &CByteReader::ReadU8<BYTE>>("u8"),
        Number<WORD, &CByteReader::ReadU16<WORD>>("u16"),
        Number<DWORD, &CByteReader::ReadU32<DWORD>>("u32"),
        Number<std::uint64_t, &CByteReader::ReadU64<std::uint64_t>>("u64"),
        Number<std::int16_t, &CByteReader::ReadI16<std::int16_t>>("i16"),
        Number<std::int32_t, &CByteReader::ReadI32<std::int32_t>>("i32"),
        Number<std::int64_t, &CByteReader::ReadI64<std::int64_t>>("i64"),
        {"u32 array of 3", 12,
         [](CByteReader& r, bool& empty) {
             // Seeded with nonzero values, so empty means the failed call cleared all three.
             DWORD values[3] = {1, 2, 3};
             bool ok = r.ReadU32Array(3, values);
             empty = values[0] == 0 && values[1] == 0 && values[2] == 0;
             return ok;
         }},
        {"skip 5", 5, [](CByteReader& r, bool& empty) { empty = true; return r.Skip(5); }},
        {"copy 6", 6,
         [](CByteReader& r, bool& empty) {
             BYTE target[6];
             // The 0x55 fill makes an untouched target look non-empty.
             std::memset(target, 0x55, sizeof(target));
             bool ok = r.Copy(sizeof(target), target);
             empty = std::all_of(std::begin(target), std::end(target), [](BYTE b) { return b == 0; });
             return ok;
         }},
        {"view 7", 7,
         [](CByteReader& r, bool& empty) {
             // The view starts non-null, aimed at a local it never needs to read. A failed View
             // must therefore set it to nullptr to count as empty.
             const BYTE* field = reinterpret_cast<const BYTE*>(&empty);
             bool ok = r.View(7, field);
             empty = field == nullptr;
             return ok;
         }},
        {"text view 9", 9,
         [](CByteReader& r, bool& empty) {
             // Starts non-empty so a failed read has to clear it.
             std::string_view text = "before";
             bool ok = r.ReadText(9, text);
             empty = text.empty();
             return ok;
         }},
        {"text field 10", 10,
         [](CByteReader& r, bool& empty) {
             // The field width is the array's size, 10, matching this kind's width.
             char target[10] = "before";
             bool ok = r.ReadText(target);
             empty = target[0] == '\0';
             return ok;
         }},
        {"block 3", 3,
         [](CByteReader& r, bool& empty) {
             // A failed ReadBlock has to leave the block with nothing to read; the ReadU8 probe
             // confirms that no byte comes out of it.
             CByteReader block(nullptr, 0);
             bool ok = r.ReadBlock(3, block);
             BYTE b;
             empty = block.GetRemaining() == 0 && !block.ReadU8(b);
             return ok;
         }},
    };
}

}  // namespace

// Every read at its input's end, one byte short of it, and one byte over,
// from the start and after earlier reads: a short read fails, moves nothing,
// gives an empty target, and every read after it fails, even of no bytes.
TEST(ByteReader, ReadsAtAndPastEveryEnd)
{
    // 64 bytes cover the longest case, 3 before, 12 wide and 1 over. The reader's size, not the
    // vector, sets where the input ends.
    std::vector<BYTE> bytes(64, 0xA5);
    for (const ReadKind& kind : ReadKinds()) {
        for (std::size_t before : {std::size_t(0), std::size_t(3)}) {
            // One byte short, exactly enough, and one byte left over.
            for (std::size_t size : {kind.width - 1, kind.width, kind.width + 1}) {
                SCOPED_TRACE(std::string(kind.name) + " after " + std::to_string(before) + " with " +
                             std::to_string(size) + " left");
                // Bytes past before + size exist in memory but lie outside the reader, so a short
                // read cannot be satisfied by overrunning.
                CByteReader reader(bytes.data(), before + size);
                ASSERT_TRUE(reader.Skip(before));
                bool empty = false;
                bool read = kind.read(reader, empty);
                if (size >= kind.width) {
                    EXPECT_TRUE(read);
                    EXPECT_FALSE(reader.IsFailed());
                    EXPECT_EQ(reader.GetPosition(), before + kind.width);
                    EXPECT_EQ(reader.GetRemaining(), size - kind.width);
                    // Complete only when no byte remains after the read.
                    EXPECT_EQ(reader.IsComplete(), size == kind.width);
                    continue;
                }
                EXPECT_FALSE(read);
                EXPECT_TRUE(empty);
                EXPECT_TRUE(reader.IsFailed());
                EXPECT_FALSE(reader.IsComplete());
                EXPECT_EQ(reader.GetPosition(), before);
                // Remaining drops to 0 after a failure even though up to width - 1 bytes were
                // still unread.
                EXPECT_EQ(reader.GetRemaining(), 0u);
                // The bytes still there are not handed out after the failure.
                BYTE next = 1;
                EXPECT_FALSE(reader.ReadU8(next));
                // The failed reader still clears the target it was given. Even Skip(0) and a
                // zero-width text read fail once the reader has failed.
                EXPECT_EQ(next, 0);
                EXPECT_FALSE(reader.Skip(0));
                std::string_view text;
                EXPECT_FALSE(reader.ReadText(0, text));
                EXPECT_EQ(reader.GetPosition(), before);
            }
        }
    }
}

TEST(ByteReader, NumbersAreLittleEndianAndSigned)
{
    // Layout: 01 02 is the u16, 03..06 the u32, 07 the u8, FE FF the i16 (-2), four FF the i32
    // (-1), and seven 00 then 80 the i64, 21 bytes in all.
    const BYTE bytes[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0xFE, 0xFF, 0xFF, 0xFF,
                          0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80};
    CByteReader reader(bytes, sizeof(bytes));
    WORD u16;
    DWORD u32;
    BYTE u8;
    std::int16_t i16;
    std::int32_t i32;
    std::int64_t i64;
    ASSERT_TRUE(reader.ReadU16(u16));
    ASSERT_TRUE(reader.ReadU32(u32));
    ASSERT_TRUE(reader.ReadU8(u8));
    ASSERT_TRUE(reader.ReadI16(i16));
    EXPECT_EQ(u16, 0x0201);
    EXPECT_EQ(u32, 0x06050403u);
    EXPECT_EQ(u8, 0x07);
    EXPECT_EQ(i16, -2);
    ASSERT_TRUE(reader.ReadI32(i32));
    EXPECT_EQ(i32, -1);
    ASSERT_TRUE(reader.ReadI64(i64));
    EXPECT_EQ(i64, std::numeric_limits<std::int64_t>::min());
    EXPECT_TRUE(reader.IsComplete());

    const BYTE wide[] = {0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11};
    std::uint64_t u64;
    CByteReader quad(wide, sizeof(wide));
    ASSERT_TRUE(quad.ReadU64(u64));
    EXPECT_EQ(u64, 0x1122334455667788ull);
    DWORD pair[2];
    // The same 8 bytes read as two words, with the low-address half first.
    ASSERT_TRUE(CByteReader(wide, sizeof(wide)).ReadU32Array(2, pair));
    EXPECT_EQ(pair[0], 0x55667788u);
    EXPECT_EQ(pair[1], 0x11223344u);
    // What a big-endian host does to each number.
    EXPECT_EQ(LittleEndian(std::uint32_t(0x11223344)), 0x44332211u);
    EXPECT_EQ(LittleEndian(std::uint16_t(0xA1B2)), 0xB2A1);
    EXPECT_EQ(LittleEndian(std::uint64_t(0x0102030405060708ull)), 0x0807060504030201ull);
}

TEST(ByteReader, TextsStopAtTheirNulOrTheFieldsEnd)
{
    // "ab" then NUL then bytes that belong to the field, then a field with
    // no NUL at all, then the next field.
    const char bytes[] = "ab\0zz" "abcd" "x";
    // 10 bytes: a 5-byte field holding "ab", NUL, "zz", then a 4-byte field with no NUL, then "x".
    CByteReader reader(bytes, 10);
    std::string_view first, second;
    ASSERT_TRUE(reader.ReadText(5, first));
    ASSERT_TRUE(reader.ReadText(4, second));
    EXPECT_EQ(first, "ab");
    EXPECT_EQ(second, "abcd");
    // Position 9 shows each field is consumed to its full width wherever its NUL falls.
    EXPECT_EQ(reader.GetPosition(), 9u);
    std::string_view none;
    // A zero-width text succeeds and gives an empty view even with a byte still left.
    EXPECT_TRUE(reader.ReadText(0, none));
    EXPECT_EQ(none, "");
}

TEST(ByteReader, TextIntoASmallerTargetKeepsGbkCharactersWhole)
{
    // "ab" + a two-byte character, no NUL, in a 4-byte field.
    const char field[] = "ab\xD6\xD0";
    // target is the size of the destination including its terminator, so it leaves room for target
    // - 1 text bytes.
    struct Case {
        const char* what;
        std::size_t width;
        std::size_t target;
        std::string expected;
    } cases[] = {
        {"fits with its terminator", 4, 5, "ab\xD6\xD0"},
        {"one byte short cuts the whole character", 4, 4, "ab"},
        {"cut after the first letter", 4, 2, "a"},
        {"lead byte without its trail counts alone", 3, 4, "ab\xD6"},
        {"a target of one byte holds the terminator", 4, 1, ""},
    };
    for (const Case& c : cases) {
        CByteReader reader(field, 4);
        char target[8];
        // The 'Q' fill would show up in the compared string if a terminator were missing.
        std::memset(target, 'Q', sizeof(target));
        EXPECT_TRUE(reader.ReadText(c.width, target, c.target)) << c.what;
        EXPECT_EQ(std::string(target), c.expected) << c.what;
        // The whole field is consumed even when its text is cut.
        EXPECT_EQ(reader.GetPosition(), c.width) << c.what;
    }
    // A trail byte that is an ASCII letter stays with its lead.
    const char letters[] = "a\x81\x41z";
    // Room for 2 bytes: 'a' plus the lead 0x81 would split the pair, so only "a" remains.
    CByteReader reader(letters, 4);
    char target[3];
    ASSERT_TRUE(reader.ReadText(4, target, sizeof(target)));
    EXPECT_STREQ(target, "a");
}

TEST(ByteReader, BlocksEndWhereTheirSizeSays)
{
    const BYTE bytes[] = {1, 2, 3, 4, 5, 6};
    CByteReader reader(bytes, sizeof(bytes));
    CByteReader block(nullptr, 0);
    // After this call the outer reader has already moved past all three bytes the block owns.
    ASSERT_TRUE(reader.ReadBlock(3, block));
    WORD word;
    ASSERT_TRUE(block.ReadU16(word));
    EXPECT_EQ(word, 0x0201);
    // The second read needs bytes 3 and 4, and the block holds only byte 3.
    EXPECT_FALSE(block.ReadU16(word));  // byte 4 belongs to the outer reader
    EXPECT_TRUE(block.IsFailed());
    EXPECT_FALSE(reader.IsFailed());
    ASSERT_TRUE(reader.ReadU16(word));
    // The outer reader continues at byte 4, giving 0x0504.
    EXPECT_EQ(word, 0x0504);
}

TEST(ByteReader, HugeCountsAndNullDataDoNotWrap)
{
    const BYTE bytes[4] = {};
    CByteReader reader(bytes, sizeof(bytes));
    ASSERT_TRUE(reader.Skip(1));
    // 1 + max would wrap; the call fails and the position stays at 1.
    EXPECT_FALSE(reader.Skip(std::numeric_limits<std::size_t>::max()));
    EXPECT_EQ(reader.GetPosition(), 1u);
    // count * 4 wraps to 0 in the size type
    CByteReader words(bytes, sizeof(bytes));
    DWORD none[1] = {5};
    EXPECT_FALSE(words.ReadU32Array(std::numeric_limits<std::size_t>::max() / 4 + 1, none));
    EXPECT_TRUE(words.IsFailed());

    // A null pointer with a nonzero size counts as an empty input.
    CByteReader nothing(nullptr, 100);
    EXPECT_EQ(nothing.GetRemaining(), 0u);
    EXPECT_TRUE(nothing.IsComplete());
    BYTE b;
    EXPECT_FALSE(nothing.ReadU8(b));
}

// Payloads of whole records: the size rule comes first, and a record whose
// reader leaves some of its bytes, or wants more, refuses the payload.
TEST(ByteReader, RecordsAreWholeOrNone)
{
    // Three 3-byte records. The word lambda reads a u16 and skips the third byte, consuming
    // exactly one record.
    const BYTE bytes[] = {1, 0, 9, 2, 0, 9, 3, 0, 9};
    auto word = [](CByteReader& r, WORD& value) { return r.ReadU16(value) && r.Skip(1); };
    // Starts with a stale 7, which a success replaces and a failure clears.
    std::vector<WORD> records{7};
    ASSERT_TRUE(ReadRecords(bytes, 9, 3, word, records));
    EXPECT_EQ(records, (std::vector<WORD>{1, 2, 3}));
    // 8 bytes is not a whole number of 3-byte records, so the payload is refused and records is
    // left empty.
    EXPECT_FALSE(ReadRecords(bytes, 8, 3, word, records));
    EXPECT_TRUE(records.empty());
    // This lambda reads only 2 of each record's 3 bytes, so the payload is refused.
    EXPECT_FALSE(ReadRecords(bytes, 9, 3, [](CByteReader& r, WORD& value) { return r.ReadU16(value); }, records));
    // The size rule passes with 2-byte records, but the lambda wants 3 bytes per record.
    EXPECT_FALSE(ReadRecords(bytes, 6, 2, word, records));
    // An empty payload is accepted with no records.
    EXPECT_TRUE(ReadRecords(bytes, 0, 3, word, records));
    EXPECT_TRUE(records.empty());
}

TEST(ByteWriter, WritesReadBackAndRefusesPastTheEnd)
{
    // The writer gets 20 of the 24 bytes; the 0xEE bytes at 20..23 reveal any write past its
    // capacity.
    BYTE buffer[24];
    std::memset(buffer, 0xEE, sizeof(buffer));
    CByteWriter writer(buffer, 20);
    EXPECT_TRUE(writer.WriteU16(0x0201));
    EXPECT_TRUE(writer.WriteU32(0x06050403));
    EXPECT_TRUE(writer.WriteI16(-2));
    // A 4-byte field: "ab" plus the pair leaves no room for a NUL, so only "ab" is written and the
    // rest is padded. The layout totals 2+4+2+4+8 = 20.
    EXPECT_TRUE(writer.WriteText("ab\xD6\xD0", 4));  // the character does not fit with the NUL
    EXPECT_TRUE(writer.WriteU64(0x1122334455667788ull));
    EXPECT_EQ(writer.GetPosition(), 20u);
    EXPECT_FALSE(writer.WriteU8(9));
    EXPECT_TRUE(writer.IsFailed());
    // Once failed, even a fill of zero bytes is refused.
    EXPECT_FALSE(writer.Fill(0));
    EXPECT_EQ(buffer[20], 0xEE);  // nothing past the capacity

    CByteReader reader(buffer, 20);
    WORD u16;
    DWORD u32;
    std::int16_t i16;
    std::string_view text;
    std::uint64_t u64;
    ASSERT_TRUE(reader.ReadU16(u16) && reader.ReadU32(u32) && reader.ReadI16(i16) && reader.ReadText(4, text) &&
                reader.ReadU64(u64));
    EXPECT_EQ(u16, 0x0201);
    EXPECT_EQ(u32, 0x06050403u);
    EXPECT_EQ(i16, -2);
    EXPECT_EQ(text, "ab");
    // Byte 11 is the text field's last byte, where the pair's trail would otherwise be.
    EXPECT_EQ(buffer[11], 0);  // padded to the field's end
    EXPECT_EQ(u64, 0x1122334455667788ull);

    // A write that does not fit writes none of its bytes.
    BYTE small[3] = {7, 7, 7};
    CByteWriter shortWriter(small, 3);
    EXPECT_TRUE(shortWriter.WriteU8(1));
    // Four bytes are needed and two remain. Nothing is written, and the writer stays failed for a
    // one-byte write that would fit.
    EXPECT_FALSE(shortWriter.WriteU32(0));
    EXPECT_EQ(shortWriter.GetPosition(), 1u);
    EXPECT_EQ(small[1], 7);
    EXPECT_EQ(small[2], 7);
    EXPECT_FALSE(shortWriter.WriteU8(1));
}
