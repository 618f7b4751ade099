// File digests: RFC 1321's test suite, files around the padding boundaries
// and the block size of the file reader, and the text helper.
#include "MD5Checksum.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// A text and its expected lowercase hex digest.
struct Known {
    std::string text;
    const char* digest;
};

// Each text goes three ways: the buffer digest, the digest of a file holding it, and EncryptData
// into 33 bytes, which are 32 hex digits and a terminator.
TEST(MD5, Rfc1321Suite)
{
    const Known suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    TempFolder folder;
    for (const Known& known : suite) {
        SCOPED_TRACE(known.text);
        EXPECT_EQ(CMD5Checksum::GetMD5(known.text.data(), known.text.size()), known.digest);
        EXPECT_EQ(CMD5Checksum::GetMD5(folder.Write("suite.txt", known.text)), known.digest);
        char out[33];
        CMD5Encrypt::EncryptData(known.text.c_str(), out);
        EXPECT_STREQ(out, known.digest);
    }
}

// Bytes stepping by 7 modulo 251; 251 is prime, so the pattern does not repeat in step with
// 64-byte blocks.
std::string Filler(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = char((i * 7 + 3) % 251);
    return bytes;
}

TEST(MD5, FilesAroundTheBlockBoundaries)
{
    // 55 bytes still fit the padding byte and the 8-byte length in one block (55 + 1 + 8 = 64),
    // while 56 and 57 need a second. 63 to 65 and 119/120 probe the same edges one block on; 1023
    // to 1025 and 4109 probe the file reader's blocks.
    const std::pair<std::size_t, const char*> cases[] = {
        {55, "030157be00035d098644cfc70e5deaea"},   {56, "8e758df1ec8681fc06daa64253668f13"},
        {57, "7cc4dbe44c422ac3e98466e4ff92bb95"},   {63, "4a805576b511a836fefee199fb797ae5"},
        {64, "7a0cbe2eab91195c56eae7f83588d243"},   {65, "940b4e909b09d4828b0eebe642613192"},
        {119, "c78b1987e67f5f382adb7de5fed3e55e"},  {120, "4bebaf2293f8b2e434f1a4f024eea593"},
        {1023, "5044b433fe3d9d5345f896f4c75964fe"}, {1024, "84d769de0d4a5450f9ca6ca2eab3234a"},
        {1025, "bf8516a41091eed47cb5c49723ae5be9"}, {4109, "93d6b097710cb884205b570a7a86a816"},
    };
    TempFolder folder;
    for (const auto& [size, digest] : cases) {
        SCOPED_TRACE(size);
        const std::string bytes = Filler(size);
        EXPECT_EQ(CMD5Checksum::GetMD5(folder.Write("block.bin", bytes)), digest);
        // Fed in uneven pieces, the running digest is the same.
        CMD5Checksum checksum;
        // The pieces run 1, 4, 13, 40, 54, 29 and so on (step * 3 % 67 + 1), and min cuts the last
        // one to what remains.
        for (std::size_t at = 0, step = 1; at < size; at += step, step = step * 3 % 67 + 1)
            checksum.Update(bytes.data() + at, std::min(step, size - at));
        EXPECT_EQ(checksum.Final(), digest);
    }
}

TEST(MD5, UnreadableFileIsAnEmptyText)
{
    TempFolder folder;
    // A missing file, a null path and a folder all give an empty string, not the digest of empty
    // input.
    EXPECT_EQ(CMD5Checksum::GetMD5(folder.File("missing.bin")), "");
    EXPECT_EQ(CMD5Checksum::GetMD5(static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(CMD5Checksum::GetMD5(folder.File("")), "");  // a folder
}

TEST(MD5, EncryptDataInPlace)
{
    // Text and output share one buffer, so the digest must come out right though it overwrites its
    // own input.
    char buffer[33] = "abc";
    CMD5Encrypt::EncryptData(buffer, buffer);
    EXPECT_STREQ(buffer, "900150983cd24fb0d6963f7d28e17f72");
    char password[33] = "12345678901234567890123456789012";  // the longest password field
    CMD5Encrypt::EncryptData(password, password);
    // A 32-character text fills the buffer up to its terminator, and the in-place result equals
    // the buffer digest of the same 32 bytes.
    EXPECT_STREQ(password, CMD5Checksum::GetMD5("12345678901234567890123456789012", 32).c_str());
}

}  // namespace
