/*
 * Computes MD5 over data that arrives in pieces. Update fills a 64-byte buffer and transforms each
 * full block, keeping the message length as a 64-bit bit count split over two words. FinalDigest
 * pads, appends that length, emits the four state words and resets, so one object can hash message
 * after message. Final turns the digest into lower-case hexadecimal. The static GetMD5 overloads
 * wrap this for memory, an open stream and a path. CMD5Encrypt writes the text into a fixed
 * 33-byte buffer.
 */
#include "MD5Checksum.h"

#include "ByteReader.h"
#include "ByteWriter.h"
#include "FileAccess.h"

#include <cstring>

namespace {

// The calls in Transform use shifts of 4 to 23 only, so neither shift here reaches 32.
inline DWORD Rotate(DWORD x, int n) { return (x << n) | (x >> (32 - n)); }
// This is a cheaper form of (x & y) | (~x & z): each bit of x picks the bit of y or z.
inline DWORD F(DWORD x, DWORD y, DWORD z) { return z ^ (x & (y ^ z)); }
// This is the same selection as F, with z choosing between x and y.
inline DWORD G(DWORD x, DWORD y, DWORD z) { return y ^ (z & (x ^ y)); }
inline DWORD H(DWORD x, DWORD y, DWORD z) { return x ^ y ^ z; }
inline DWORD I(DWORD x, DWORD y, DWORD z) { return y ^ (x | ~z); }

// One MD5 step updates a only. The argument order in the calls rotates the roles of a, b, c and d.
#define MD5_STEP(f, a, b, c, d, x, s, t) a = b + Rotate(a + f(b, c, d) + x + t, s)

std::string ToText(const BYTE digest[16])
{
    // The high nibble comes first, so the byte 0x3A becomes "3a".
    static const char digits[] = "0123456789abcdef";
    std::string text(32, '0');
    for (int i = 0; i < 16; ++i) {
        text[2 * i] = digits[digest[i] >> 4];
        text[2 * i + 1] = digits[digest[i] & 15];
    }
    return text;
}

}  // namespace

CMD5Checksum::CMD5Checksum() { Reset(); }

CMD5Checksum::~CMD5Checksum() = default;

void CMD5Checksum::Reset()
{
    // These are the four starting words defined by MD5. The bit count starts at zero.
    std::memset(m_cbBuffer, 0, sizeof(m_cbBuffer));
    m_dwCount[0] = m_dwCount[1] = 0;
    m_dwState[0] = 0x67452301;
    m_dwState[1] = 0xefcdab89;
    m_dwState[2] = 0x98badcfe;
    m_dwState[3] = 0x10325476;
}

void CMD5Checksum::Transform(const BYTE block[64])
{
    DWORD x[16];
    // MD5 takes each block as sixteen 32-bit words in little-endian order.
    if (!CByteReader(block, 64).ReadU32Array(16, x)) return;
    DWORD a = m_dwState[0], b = m_dwState[1], c = m_dwState[2], d = m_dwState[3];

    MD5_STEP(F, a, b, c, d, x[0], 7, 0xd76aa478);
    MD5_STEP(F, d, a, b, c, x[1], 12, 0xe8c7b756);
    MD5_STEP(F, c, d, a, b, x[2], 17, 0x242070db);
    MD5_STEP(F, b, c, d, a, x[3], 22, 0xc1bdceee);
    MD5_STEP(F, a, b, c, d, x[4], 7, 0xf57c0faf);
    MD5_STEP(F, d, a, b, c, x[5], 12, 0x4787c62a);
    MD5_STEP(F, c, d, a, b, x[6], 17, 0xa8304613);
    MD5_STEP(F, b, c, d, a, x[7], 22, 0xfd469501);
    MD5_STEP(F, a, b, c, d, x[8], 7, 0x698098d8);
    MD5_STEP(F, d, a, b, c, x[9], 12, 0x8b44f7af);
    MD5_STEP(F, c, d, a, b, x[10], 17, 0xffff5bb1);
    MD5_STEP(F, b, c, d, a, x[11], 22, 0x895cd7be);
    MD5_STEP(F, a, b, c, d, x[12], 7, 0x6b901122);
    MD5_STEP(F, d, a, b, c, x[13], 12, 0xfd987193);
    MD5_STEP(F, c, d, a, b, x[14], 17, 0xa679438e);
    MD5_STEP(F, b, c, d, a, x[15], 22, 0x49b40821);

    MD5_STEP(G, a, b, c, d, x[1], 5, 0xf61e2562);
    MD5_STEP(G, d, a, b, c, x[6], 9, 0xc040b340);
    MD5_STEP(G, c, d, a, b, x[11], 14, 0x265e5a51);
    MD5_STEP(G, b, c, d, a, x[0], 20, 0xe9b6c7aa);
    MD5_STEP(G, a, b, c, d, x[5], 5, 0xd62f105d);
    MD5_STEP(G, d, a, b, c, x[10], 9, 0x02441453);
    MD5_STEP(G, c, d, a, b, x[15], 14, 0xd8a1e681);
    MD5_STEP(G, b, c, d, a, x[4], 20, 0xe7d3fbc8);
    MD5_STEP(G, a, b, c, d, x[9], 5, 0x21e1cde6);
    MD5_STEP(G, d, a, b, c, x[14], 9, 0xc33707d6);
    MD5_STEP(G, c, d, a, b, x[3], 14, 0xf4d50d87);
    MD5_STEP(G, b, c, d, a, x[8], 20, 0x455a14ed);
    MD5_STEP(G, a, b, c, d, x[13], 5, 0xa9e3e905);
    MD5_STEP(G, d, a, b, c, x[2], 9, 0xfcefa3f8);
    MD5_STEP(G, c, d, a, b, x[7], 14, 0x676f02d9);
    MD5_STEP(G, b, c, d, a, x[12], 20, 0x8d2a4c8a);

    MD5_STEP(H, a, b, c, d, x[5], 4, 0xfffa3942);
    MD5_STEP(H, d, a, b, c, x[8], 11, 0x8771f681);
    MD5_STEP(H, c, d, a, b, x[11], 16, 0x6d9d6122);
    MD5_STEP(H, b, c, d, a, x[14], 23, 0xfde5380c);
    MD5_STEP(H, a, b, c, d, x[1], 4, 0xa4beea44);
    MD5_STEP(H, d, a, b, c, x[4], 11, 0x4bdecfa9);
    MD5_STEP(H, c, d, a, b, x[7], 16, 0xf6bb4b60);
    MD5_STEP(H, b, c, d, a, x[10], 23, 0xbebfbc70);
    MD5_STEP(H, a, b, c, d, x[13], 4, 0x289b7ec6);
    MD5_STEP(H, d, a, b, c, x[0], 11, 0xeaa127fa);
    MD5_STEP(H, c, d, a, b, x[3], 16, 0xd4ef3085);
    MD5_STEP(H, b, c, d, a, x[6], 23, 0x04881d05);
    MD5_STEP(H, a, b, c, d, x[9], 4, 0xd9d4d039);
    MD5_STEP(H, d, a, b, c, x[12], 11, 0xe6db99e5);
    MD5_STEP(H, c, d, a, b, x[15], 16, 0x1fa27cf8);
    MD5_STEP(H, b, c, d, a, x[2], 23, 0xc4ac5665);

    MD5_STEP(I, a, b, c, d, x[0], 6, 0xf4292244);
    MD5_STEP(I, d, a, b, c, x[7], 10, 0x432aff97);
    MD5_STEP(I, c, d, a, b, x[14], 15, 0xab9423a7);
    MD5_STEP(I, b, c, d, a, x[5], 21, 0xfc93a039);
    MD5_STEP(I, a, b, c, d, x[12], 6, 0x655b59c3);
    MD5_STEP(I, d, a, b, c, x[3], 10, 0x8f0ccc92);
    MD5_STEP(I, c, d, a, b, x[10], 15, 0xffeff47d);
    MD5_STEP(I, b, c, d, a, x[1], 21, 0x85845dd1);
    MD5_STEP(I, a, b, c, d, x[8], 6, 0x6fa87e4f);
    MD5_STEP(I, d, a, b, c, x[15], 10, 0xfe2ce6e0);
    MD5_STEP(I, c, d, a, b, x[6], 15, 0xa3014314);
    MD5_STEP(I, b, c, d, a, x[13], 21, 0x4e0811a1);
    MD5_STEP(I, a, b, c, d, x[4], 6, 0xf7537e82);
    MD5_STEP(I, d, a, b, c, x[11], 10, 0xbd3af235);
    MD5_STEP(I, c, d, a, b, x[2], 15, 0x2ad7d2bb);
    MD5_STEP(I, b, c, d, a, x[9], 21, 0xeb86d391);

    // The round result is added to the chaining state, which carries over to the next block.
    m_dwState[0] += a;
    m_dwState[1] += b;
    m_dwState[2] += c;
    m_dwState[3] += d;
}

void CMD5Checksum::Update(const void* data, std::size_t size)
{
    // Empty or null input leaves the state untouched, so the digest is that of the bytes seen so
    // far.
    if (data == nullptr || size == 0) return;
    const BYTE* input = static_cast<const BYTE*>(data);
    // The number of bytes already buffered, taken before the count grows. After 70 bytes the count
    // is 560 bits, and 560 >> 3 & 63 is 6.
    std::size_t index = (m_dwCount[0] >> 3) & 63;
    // The 64-bit sum carries from the low half into the high one.
    unsigned long long bits = ((unsigned long long)m_dwCount[1] << 32 | m_dwCount[0]) + ((unsigned long long)size << 3);
    m_dwCount[0] = DWORD(bits);
    m_dwCount[1] = DWORD(bits >> 32);

    if (index != 0) {
        std::size_t room = 64 - index;
        // Input that cannot complete the buffered block is only stored.
        if (size < room) {
            std::memcpy(m_cbBuffer + index, input, size);
            return;
        }
        std::memcpy(m_cbBuffer + index, input, room);
        Transform(m_cbBuffer);
        input += room;
        size -= room;
    }
    // Whole blocks are transformed straight from the input without a copy.
    for (; size >= 64; input += 64, size -= 64) Transform(input);
    // The leftover, under 64 bytes, waits in the buffer for the next Update or for FinalDigest.
    std::memcpy(m_cbBuffer, input, size);
}

void CMD5Checksum::FinalDigest(BYTE digest[16])
{
    // The length is encoded before padding, because the padding's Update also raises the count.
    BYTE length[8];
    CByteWriter bits(length, sizeof(length));
    bits.WriteU32(m_dwCount[0]);
    bits.WriteU32(m_dwCount[1]);
    // One 0x80 byte followed by zeros.
    static const BYTE padding[64] = {0x80};
    std::size_t index = (m_dwCount[0] >> 3) & 63;
    // The padding brings the buffered bytes to 56, so the 8 length bytes end a block exactly. For
    // example, index 10 pads 46 bytes, and index 56 pads 64, a whole extra block.
    Update(padding, index < 56 ? 56 - index : 120 - index);
    Update(length, 8);
    CByteWriter out(digest, 16);
    for (DWORD word : m_dwState) out.WriteU32(word);
    // Resetting leaves the object ready for a new message; a second Final without Update gives the
    // digest of empty input.
    Reset();
}

std::string CMD5Checksum::Final()
{
    BYTE digest[16];
    FinalDigest(digest);
    return ToText(digest);
}

std::string CMD5Checksum::GetMD5(const void* data, std::size_t size)
{
    CMD5Checksum checksum;
    checksum.Update(data, size);
    return checksum.Final();
}

std::string CMD5Checksum::GetMD5(std::FILE* file)
{
    // A null stream gives an empty text, like a file that cannot be read.
    if (file == nullptr) return {};
    CMD5Checksum checksum;
    BYTE block[1024 * 16];
    for (;;) {
        std::size_t got = std::fread(block, 1, sizeof(block), file);
        if (got == 0) break;
        checksum.Update(block, got);
    }
    // A read error throws away the partial digest.
    if (std::ferror(file)) return {};
    return checksum.Final();
}

std::string CMD5Checksum::GetMD5(const char* path)
{
    std::FILE* file = common::OpenSharedRead(path);
    if (file == nullptr) return {};
    std::string text = GetMD5(file);
    // The stream is closed here because it was opened here; GetMD5(FILE*) never closes its stream.
    std::fclose(file);
    return text;
}

void CMD5Encrypt::EncryptData(const char* text, char output[33])
{
    if (output == nullptr) return;
    // A null text is hashed as zero bytes.
    std::string digest = CMD5Checksum::GetMD5(text, text == nullptr ? 0 : std::strlen(text));
    // The digest is held in its own string before the copy, so output may be the same buffer as
    // text. The 33 bytes are the 32 digits and the terminator.
    std::memcpy(output, digest.c_str(), 33);
}
