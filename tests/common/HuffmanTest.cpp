// Huffman-coded files: round trips through the writer and the reader, and
// crafted files that the reader must refuse without touching memory it does
// not own (the host runs this under the address sanitizer).
#include "Huffman.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Deterministic bytes with uneven counts. Every fifth index gets 150 added to a value of 0 to 96,
// so bytes 150 to 246 appear beside low ones.
std::string Pattern(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = char((i * i + i / 7) % 97 + (i % 5 == 0 ? 150 : 0));
    return bytes;
}

// Copies the decoded bytes out; length must fit the WORD that Achieve takes.
std::string Decoded(CHuffman& coder, DWORD length)
{
    std::string bytes(length, '\0');
    EXPECT_TRUE(coder.Achieve(bytes.data(), WORD(length)));
    return bytes;
}

struct RoundTrip {
    const char* name;
    std::string bytes;
};

class HuffmanRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// The order each side needs: the writer calls Initial for writing, then Deposit and Encrypt; the
// reader calls Initial for reading, Decrypt, which reports the length, then Achieve.
TEST_P(HuffmanRoundTrip, WriterAndReaderAgree)
{
    TempFolder folder;
    const std::string path = folder.File("coded.dat");
    const std::string& bytes = GetParam().bytes;

    CHuffman writer;
    ASSERT_TRUE(writer.Initial(path.c_str(), enHuffmanWrite));
    // Deposited in two pieces: the writer codes what was collected in all.
    WORD half = WORD(bytes.size() / 2);
    ASSERT_TRUE(writer.Deposit(bytes.data(), half));
    ASSERT_TRUE(writer.Deposit(bytes.data() + half, WORD(bytes.size() - half)));
    ASSERT_TRUE(writer.Encrypt());

    CHuffman reader;
    // Any non-zero start shows that Decrypt really sets the length, down to 0 for the empty file.
    DWORD length = 12345;
    ASSERT_TRUE(reader.Initial(path.c_str(), enHuffmanRead));
    ASSERT_TRUE(reader.Decrypt(length));
    ASSERT_EQ(length, bytes.size());
    EXPECT_EQ(Decoded(reader, length), bytes);
    char extra;
    // Once every decoded byte is taken, one more is refused.
    EXPECT_FALSE(reader.Achieve(&extra, 1));
}

// Every byte value three times, so all 256 symbols get equal weight.
std::string AllValues()
{
    std::string bytes;
    for (int round = 0; round < 3; ++round)
        for (int value = 0; value < 256; ++value) bytes += char(value);
    return bytes;
}

// Each instance is named from its name field by the last lambda. The cases cover empty input, one
// byte, one symbol repeated, 0xFF, all 256 values, the 65535-byte limit and GBK bytes with a zero
// inside.
INSTANTIATE_TEST_SUITE_P(
    Files, HuffmanRoundTrip,
    ::testing::Values(RoundTrip{"Empty", ""}, RoundTrip{"OneByte", "x"}, RoundTrip{"OneDistinctValue", std::string(1000, 'A')},
                      RoundTrip{"ByteFF", std::string(33, '\xFF')}, RoundTrip{"TwoValues", "abababbbbbbbaaaaaaab"},
                      RoundTrip{"AllValues", AllValues()}, RoundTrip{"Largest", Pattern(65535)},
                      RoundTrip{"LargestOneValue", std::string(65535, '\0')},
                      RoundTrip{"Gbk", "\xD6\xD0\xCE\xC4\xB5\xC7\xC2\xBC\x5C\x00\x01"}),
    [](const auto& info) { return std::string(info.param.name); });

// With only 'z' a second leaf is added so that the root is an inner node. The image is a 12-byte
// head, 3 nodes of 9 bytes (27) and one 4-byte word; four one-bit codes leave 32 - 4 = 28 unused
// bits.
TEST(Huffman, OneDistinctValueStillHasAnInnerNode)
{
    std::vector<BYTE> image;
    ASSERT_TRUE(CHuffman::EncryptImage("zzzz", 4, image));
    ASSERT_GE(image.size(), 12u);
    EXPECT_EQ(image[4], 3);  // two leaves and the root
    EXPECT_EQ(image[0], 28);  // four one-bit codes in one word
    EXPECT_EQ(image.size(), 12u + 27u + 4u);
}

TEST(Huffman, EmptyInputIsJustTheHead)
{
    std::vector<BYTE> image;
    ASSERT_TRUE(CHuffman::EncryptImage(nullptr, 0, image));
    // Twelve head bytes: 32 unused bits, then zero root, node count and length.
    EXPECT_EQ(image, (std::vector<BYTE>{32, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// Crafted images, written field by field.
class Image {
public:
    // Head layout: byte 0 counts the unused low bits of the last code word and byte 1 is zero. The
    // root index sits at 2 and the node count at 4, both little-endian words; two zero bytes
    // follow, then the decoded length as a little-endian DWORD at 8, for 12 bytes in all.
    Image(BYTE spare, WORD root, WORD count, DWORD length)
    {
        bytes_ = {spare, 0, BYTE(root), BYTE(root >> 8), BYTE(count), BYTE(count >> 8), 0, 0};
        Word(length);
    }
    // A node is 9 bytes: its symbol, then its two child indexes as little-endian DWORDs.
    Image& Node(BYTE symbol, DWORD first, DWORD second)
    {
        bytes_.push_back(symbol);
        Word(first);
        Word(second);
        return *this;
    }
    // 512 in both children marks a leaf; an inner node with one child of 512 is refused below.
    Image& Leaf(BYTE symbol) { return Node(symbol, 512, 512); }
    Image& Word(DWORD word)
    {
        for (int i = 0; i < 4; ++i) bytes_.push_back(BYTE(word >> (8 * i)));
        return *this;
    }
    Image& Byte(BYTE b)
    {
        bytes_.push_back(b);
        return *this;
    }
    const std::vector<BYTE>& Bytes() const { return bytes_; }

private:
    std::vector<BYTE> bytes_;
};

// Leaves 'a' (index 0) and 'b' (index 1) under the root (index 2): 0 is 'a', 1 is 'b'.
Image TwoLeaves(BYTE spare, DWORD length) { return Image(spare, 2, 3, length).Leaf('a').Leaf('b').Node(0, 0, 1); }

struct Crafted {
    const char* name;
    Image image;
    const char* decoded;  // null: refused
};

class HuffmanCrafted : public ::testing::TestWithParam<Crafted> {};

TEST_P(HuffmanCrafted, DecodesOrRefuses)
{
    const Crafted& c = GetParam();
    // A heap copy of exactly the image's size, so that any read past it is caught.
    std::vector<BYTE> image = c.image.Bytes();
    auto* exact = new BYTE[image.size()];
    std::memcpy(exact, image.data(), image.size());
    CHuffman reader;
    // A refused image must leave this value untouched.
    DWORD length = 77;
    bool ok = reader.DecryptImage(exact, image.size(), length);
    delete[] exact;
    if (c.decoded == nullptr) {
        EXPECT_FALSE(ok);
        EXPECT_EQ(length, 77u);
        // A refusal also leaves no decoded bytes and nothing for Achieve to give.
        EXPECT_EQ(reader.GetDecodedCount(), 0u);
        char byte;
        EXPECT_FALSE(reader.Achieve(&byte, 1));
    } else {
        ASSERT_TRUE(ok);
        EXPECT_EQ(Decoded(reader, length), std::string(c.decoded));
    }
}

// Two leaves followed by zero code words. Each 0 bit is the code of 'a', so a full word gives 32
// 'a's.
Image AllZeroWords(BYTE spare, DWORD length, int words)
{
    Image image = TwoLeaves(spare, length);
    for (int i = 0; i < words; ++i) image.Word(0);
    return image;
}

// Codes are read from the top bit of each word down, and the spare count is the number of unused
// low bits in the last word. For example, in OneCodeTopBit a spare count of 31 leaves one bit,
// which decodes to 'a'. Refused heads include a root or count of 512, spare above 32 and length
// above 65535. Refused bodies include code bytes that are not whole words, a spare count with no
// word, a decoded count other than the length, indexes past the nodes, and a leaf root.
INSTANTIATE_TEST_SUITE_P(
    Files, HuffmanCrafted,
    ::testing::Values(
        Crafted{"HeadOnly", Image(32, 0, 0, 0), ""},
        Crafted{"OneCodeTopBit", TwoLeaves(31, 1).Word(0x00000000), "a"},
        // Codes a = 0, b = 10, c = 11; the last code starts in one word and ends in the next.
        Crafted{"CodeCrossesWords", Image(31, 4, 5, 32).Leaf('a').Leaf('b').Leaf('c').Node(0, 1, 2).Node(0, 0, 3)
                                        .Word(0x00000001).Word(0x80000000), "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaac"},
        Crafted{"StrayByteAfterTheHead", Image(32, 0, 0, 0).Byte(0), nullptr},
        Crafted{"RootIndex512", Image(32, 512, 0, 0), nullptr},
        Crafted{"NodeCount512", Image(32, 0, 512, 0), nullptr},
        Crafted{"Spare33", TwoLeaves(33, 1).Word(0), nullptr},
        Crafted{"Length65536", TwoLeaves(32, 65536).Word(0), nullptr},
        Crafted{"ChildIndex513", Image(32, 2, 3, 0).Leaf('a').Leaf('b').Node(0, 0, 513), nullptr},
        Crafted{"NodeTableCutShort", Image(32, 2, 3, 0).Leaf('a').Leaf('b'), nullptr},
        Crafted{"CodeBytesNotWhole", TwoLeaves(32, 0).Byte(0).Byte(0), nullptr},
        Crafted{"SpareWithoutAWord", TwoLeaves(31, 0), nullptr},
        Crafted{"LengthMismatch", TwoLeaves(31, 2).Word(0), nullptr},
        Crafted{"RootBeyondTheNodes", Image(31, 7, 3, 1).Leaf('a').Leaf('b').Node(0, 0, 1).Word(0), nullptr},
        Crafted{"ChildBeyondTheNodes", Image(31, 2, 3, 1).Leaf('a').Leaf('b').Node(0, 5, 1).Word(0), nullptr},
        Crafted{"Child512InAnInnerNode", Image(30, 2, 3, 1).Leaf('a').Leaf('b').Node(0, 512, 1).Word(0), nullptr},
        Crafted{"RootIsALeaf", Image(31, 0, 1, 1).Leaf('a').Word(0), nullptr},
        // 32 codes in one word, but the head allows one byte only.
        Crafted{"FinalWordOverflows", AllZeroWords(0, 1, 1), nullptr},
        Crafted{"FullWordOverflows", AllZeroWords(32, 31, 1), nullptr},
        // No spare bit: the last word gives exactly its 32 codes.
        Crafted{"LastWordWithoutSpareBits", AllZeroWords(0, 32, 1), "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Huffman, ExactlyTheLargestLengthIsAccepted)
{
    // 65535 one-bit codes: 2047 full words and 31 bits of the last.
    CHuffman reader;
    DWORD length = 0;
    // A spare count of 1 leaves 2048 * 32 - 1 = 65535 one-bit codes, exactly the length.
    Image largest = AllZeroWords(1, 65535, 2048);
    ASSERT_TRUE(reader.DecryptImage(largest.Bytes().data(), largest.Bytes().size(), length));
    EXPECT_EQ(length, 65535u);
    // One more code than the head allows.
    Image over = AllZeroWords(0, 65535, 2048);
    // With no spare bits the same words hold 65536 codes.
    EXPECT_FALSE(reader.DecryptImage(over.Bytes().data(), over.Bytes().size(), length));
}

// A refused Achieve copies nothing and keeps the position, as out still holding "0123" shows.
// SeekRod takes 0 up to the decoded length; at the end, reading 0 bytes succeeds and reading 1
// fails.
TEST(Huffman, AchieveAndSeekStayInsideTheDecodedBytes)
{
    std::vector<BYTE> image;
    // EncryptImage codes into memory, so no file is needed for these checks.
    ASSERT_TRUE(CHuffman::EncryptImage("0123456789", 10, image));
    CHuffman reader;
    DWORD length = 0;
    ASSERT_TRUE(reader.DecryptImage(image.data(), image.size(), length));
    char out[16] = {};
    ASSERT_TRUE(reader.Achieve(out, 4));
    EXPECT_EQ(std::string(out, 4), "0123");
    EXPECT_FALSE(reader.Achieve(out, 7));  // six remain
    EXPECT_EQ(std::string(out, 4), "0123");
    EXPECT_FALSE(reader.Achieve(nullptr, 1));
    ASSERT_TRUE(reader.Achieve(out, 6));
    EXPECT_EQ(std::string(out, 6), "456789");

    // 11 is past the 10 decoded bytes; 10 itself, the end, is taken below.
    EXPECT_FALSE(reader.SeekRod(11));
    ASSERT_TRUE(reader.SeekRod(8));
    ASSERT_TRUE(reader.Achieve(out, 2));
    EXPECT_EQ(std::string(out, 2), "89");
    ASSERT_TRUE(reader.SeekRod(10));
    EXPECT_TRUE(reader.Achieve(out, 0));
    EXPECT_FALSE(reader.Achieve(out, 1));
}

TEST(Huffman, ModesPathsAndLimits)
{
    TempFolder folder;
    CHuffman coder;
    DWORD length = 0;
    EXPECT_FALSE(coder.Initial(nullptr, enHuffmanRead));
    // An empty path is taken, but names no file to read or write.
    ASSERT_TRUE(coder.Initial("", enHuffmanRead));
    EXPECT_FALSE(coder.Decrypt(length));
    ASSERT_TRUE(coder.Initial("", enHuffmanWrite));
    EXPECT_FALSE(coder.Encrypt());
    // A 260-character path is refused.
    EXPECT_FALSE(coder.Initial(std::string(260, 'x').c_str(), enHuffmanRead));
    // A mode value outside the enum is refused.
    EXPECT_FALSE(coder.Initial("x", enHuffman(3)));

    // Without a mode, Initial opens for reading, which is why Deposit fails next.
    ASSERT_TRUE(coder.Initial(folder.File("missing.dat").c_str()));
    EXPECT_FALSE(coder.Decrypt(length));
    EXPECT_FALSE(coder.Deposit("a", 1));  // reading side
    EXPECT_FALSE(coder.Encrypt());

    ASSERT_TRUE(coder.Initial(folder.File("w.dat").c_str(), enHuffmanWrite));
    EXPECT_FALSE(coder.Decrypt(length));
    EXPECT_FALSE(coder.Deposit(nullptr, 1));
    std::string big(40000, 'q');
    ASSERT_TRUE(coder.Deposit(big.data(), 40000));
    // 40000 + 30000 = 70000 exceeds 65535. The refused piece adds nothing, so 40000 + 25535 =
    // 65535 then fits.
    EXPECT_FALSE(coder.Deposit(big.data(), 30000));  // past 65535 in all
    ASSERT_TRUE(coder.Deposit(big.data(), 25535));
    EXPECT_TRUE(coder.Encrypt());

    // A failed write leaves the old file whole.
    const std::string before = TempFolder::Read(folder.File("w.dat"));
    // Initial accepts a path in a folder that does not exist; the failure comes only at Encrypt.
    ASSERT_TRUE(coder.Initial(folder.File("no-such-folder/w.dat").c_str(), enHuffmanWrite));
    EXPECT_FALSE(coder.Encrypt());
    EXPECT_EQ(TempFolder::Read(folder.File("w.dat")), before);
}

TEST(Huffman, DamagedFilesFailWhole)
{
    TempFolder folder;
    std::vector<BYTE> image;
    const std::string text = Pattern(3000);
    ASSERT_TRUE(CHuffman::EncryptImage(text.data(), text.size(), image));
    std::string good(image.begin(), image.end());

    std::string cut = good.substr(0, good.size() - 4);
    std::string longer = good + std::string(4, '\0');
    std::string flipped = good;
    // 12 + 9 * 2 skips the head and two nodes to the third node's symbol; + 1 is the low byte of
    // its first child index, which becomes 5.
    flipped[12 + 9 * 2 + 1] = '\x05';
    // The four damages are the last word cut off, four extra zero bytes, a changed child index,
    // and 11 bytes, one short of the head.
    for (const std::string& damaged : {cut, longer, flipped, good.substr(0, 11)}) {
        CHuffman reader;
        DWORD length = 0;
        ASSERT_TRUE(reader.Initial(folder.Write("damaged.dat", damaged).c_str()));
        EXPECT_FALSE(reader.Decrypt(length));
        // Every refusal leaves zero decoded bytes behind.
        EXPECT_EQ(reader.GetDecodedCount(), 0u);
    }
}

}  // namespace
