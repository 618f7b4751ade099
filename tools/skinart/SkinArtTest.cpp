// The PNG writer read back with zlib: chunk layout, CRCs and the pixels; the
// icon writer's directory and DIB entries read back by hand; and the painter's
// key corners.
#include "Canvas.h"
#include "IcoWriter.h"
#include "PngWriter.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Reads a big-endian 32-bit value, the byte order PNG uses for chunk lengths, header fields and
// CRCs.
uint32_t Read32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

struct Chunk {
    std::string type;
    std::vector<uint8_t> data;
};

// Walks the chunks after the 8-byte signature. Each chunk is a 4-byte length, a 4-byte type, the
// data and a 4-byte CRC, hence 12 bytes beyond the data. A length that runs past the end fails the
// test and stops the walk instead of reading outside the buffer; fewer than 12 trailing bytes are
// ignored.
std::vector<Chunk> ReadChunks(const std::vector<uint8_t>& png)
{
    std::vector<Chunk> chunks;
    EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
    for (size_t at = 8; at + 12 <= png.size();) {
        uint32_t length = Read32(&png[at]);
        EXPECT_LE(at + 12 + length, png.size());
        if (at + 12 + length > png.size()) break;
        Chunk chunk{std::string(reinterpret_cast<const char*>(&png[at + 4]), 4),
                    std::vector<uint8_t>(png.begin() + ptrdiff_t(at + 8), png.begin() + ptrdiff_t(at + 8 + length))};
        // The CRC covers the type and the data, so it spans length + 4 bytes starting at the type.
        EXPECT_EQ(Read32(&png[at + 8 + length]), uint32_t(crc32(0, &png[at + 4], uInt(length + 4)))) << chunk.type;
        chunks.push_back(chunk);
        at += 12 + length;
    }
    return chunks;
}

TEST(SkinArt, PngHoldsThePixelsRowByRow)
{
    const int cx = 3, cy = 2;
    // Alpha values of 255, 128, 0 and 4 sit among the six pixels, and each must come back byte for
    // byte.
    std::vector<uint8_t> rgba{255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0,
                              1, 2, 3, 4, 255, 0, 255, 255, 9, 9, 9, 9};
    std::vector<Chunk> chunks = ReadChunks(EncodePng(cx, cy, rgba));
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");
    EXPECT_EQ(Read32(&chunks[0].data[0]), uint32_t(cx));
    EXPECT_EQ(Read32(&chunks[0].data[4]), uint32_t(cy));
    EXPECT_EQ(chunks[0].data[8], 8);  // bit depth
    EXPECT_EQ(chunks[0].data[9], 6);  // RGBA

    // Each decompressed row is one filter byte plus cx * 4 pixel bytes: 2 * (3 * 4 + 1) = 26 bytes
    // in all.
    std::vector<uint8_t> raw(size_t(cy) * (cx * 4 + 1));
    uLongf size = uLongf(raw.size());
    ASSERT_EQ(uncompress(raw.data(), &size, chunks[1].data.data(), uLong(chunks[1].data.size())), Z_OK);
    // The size must match exactly, so the stream holds neither fewer rows nor a short last row.
    ASSERT_EQ(size, raw.size());
    for (int y = 0; y < cy; ++y) {
        // Filter byte 0 means the row's bytes follow unchanged, which is why they can be compared
        // straight against the input.
        EXPECT_EQ(raw[size_t(y) * (cx * 4 + 1)], 0) << "filter byte";
        EXPECT_EQ(std::memcmp(&raw[size_t(y) * (cx * 4 + 1) + 1], &rgba[size_t(y) * cx * 4], cx * 4), 0) << y;
    }
}

// ICO directory fields and DIB headers are little-endian.
uint32_t Read16LE(const std::vector<uint8_t>& bytes, size_t at) { return bytes[at] | (uint32_t(bytes[at + 1]) << 8); }

uint32_t Read32LE(const std::vector<uint8_t>& bytes, size_t at)
{
    return Read16LE(bytes, at) | (Read16LE(bytes, at + 2) << 16);
}

// An image whose every pixel differs from its neighbours, with one fully
// transparent pixel at (clearX, clearY).
IconImage TestImage(int size, int clearX, int clearY)
{
    // Colour bytes stay within range for size 32 (x * 7 reaches 217). Alpha runs from 255 down to
    // 224, so only the chosen pixel is fully transparent.
    IconImage image{size, {}};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            bool clear = x == clearX && y == clearY;
            image.rgba.insert(image.rgba.end(),
                              {uint8_t(x * 7), uint8_t(y * 5), uint8_t(x + y), uint8_t(clear ? 0 : 255 - x)});
        }
    return image;
}

TEST(SkinArt, IcoHoldsDibEntriesWithAlphaAndMask)
{
    // The 32-pixel image is cleared near its top-right corner. The 16-pixel image is cleared at
    // its bottom-left, which lands in the first stored row of the bottom-up layout.
    const IconImage images[] = {TestImage(32, 30, 1), TestImage(16, 0, 15)};
    std::vector<uint8_t> ico = EncodeIco({images[0], images[1]});
    // The 6-byte directory header plus one 16-byte entry per image.
    ASSERT_GE(ico.size(), 6u + 2 * 16);
    EXPECT_EQ(Read16LE(ico, 0), 0u);
    EXPECT_EQ(Read16LE(ico, 2), 1u);  // icon
    EXPECT_EQ(Read16LE(ico, 4), 2u);

    // The first image's data starts right after the directory. Each later image starts where the
    // previous one ended, so the entries must be packed in order with no gaps.
    size_t expectedOffset = 6 + 2 * 16;
    for (int i = 0; i < 2; ++i) {
        const IconImage& image = images[i];
        const int n = image.size;
        SCOPED_TRACE(n);
        const size_t entry = 6 + 16 * size_t(i);
        EXPECT_EQ(ico[entry], n);
        EXPECT_EQ(ico[entry + 1], n);
        EXPECT_EQ(ico[entry + 2], 0);  // no palette
        EXPECT_EQ(Read16LE(ico, entry + 4), 1u);
        EXPECT_EQ(Read16LE(ico, entry + 6), 32u);
        // Header, BGRA rows, then mask rows padded to four bytes.
        const size_t maskStride = 4, bytes = 40 + size_t(n) * n * 4 + maskStride * n;
        // For n = 32 this is 40 + 4096 + 4 * 32 = 4264 bytes; for n = 16 it is 40 + 1024 + 64 =
        // 1128. A 16-pixel mask row needs 2 bytes but is padded to 4.
        EXPECT_EQ(Read32LE(ico, entry + 8), bytes);
        EXPECT_EQ(Read32LE(ico, entry + 12), expectedOffset);
        const size_t at = Read32LE(ico, entry + 12);
        ASSERT_LE(at + bytes, ico.size());
        expectedOffset += bytes;

        EXPECT_EQ(Read32LE(ico, at), 40u);  // BITMAPINFOHEADER
        EXPECT_EQ(Read32LE(ico, at + 4), uint32_t(n));
        // The DIB height counts the colour rows and the mask rows together, hence twice the size.
        EXPECT_EQ(Read32LE(ico, at + 8), uint32_t(2 * n));
        EXPECT_EQ(Read16LE(ico, at + 12), 1u);
        EXPECT_EQ(Read16LE(ico, at + 14), 32u);
        EXPECT_EQ(Read32LE(ico, at + 16), 0u);  // uncompressed

        // Rows bottom to top; the mask's bit 7 is the leftmost pixel, set
        // where the pixel is transparent, which then carries no colour.
        auto pixel = [&](int x, int y) { return at + 40 + (size_t(n - 1 - y) * n + x) * 4; };
        // Pixel x sits in byte x / 8 of its mask row, at bit 7 - x % 8; for example x = 30 is bit
        // 1 of byte 3.
        auto masked = [&](int x, int y) {
            return (ico[at + 40 + size_t(n) * n * 4 + size_t(n - 1 - y) * maskStride + x / 8] >> (7 - x % 8)) & 1;
        };
        // Samples an inner pixel and two opposite corners. In the 16-pixel image the bottom-left
        // corner is the clear pixel, so it is skipped here and checked below.
        for (auto [x, y] : {std::pair{3, 2}, {n - 1, 0}, {0, n - 1}}) {
            const uint8_t* source = &image.rgba[(size_t(y) * n + x) * 4];
            if (source[3] == 0) continue;
            const size_t p = pixel(x, y);
            // The stored pixel is BGRA, so the source's red and blue swap places while alpha
            // stays.
            EXPECT_EQ((std::vector<uint8_t>{ico[p], ico[p + 1], ico[p + 2], ico[p + 3]}),
                      (std::vector<uint8_t>{source[2], source[1], source[0], source[3]}))
                << x << "," << y;
            EXPECT_EQ(masked(x, y), 0) << x << "," << y;
        }
        const int clearX = i == 0 ? 30 : 0, clearY = i == 0 ? 1 : 15;
        EXPECT_EQ(masked(clearX, clearY), 1);
        // All four stored bytes of the transparent pixel must be zero.
        EXPECT_EQ(Read32LE(ico, pixel(clearX, clearY)), 0u);
        // Every mask byte, padding included, must be zero except the one holding the clear pixel's
        // bit.
        EXPECT_EQ(std::count(ico.begin() + ptrdiff_t(at + 40 + size_t(n) * n * 4), ico.begin() + ptrdiff_t(at + bytes), 0),
                  ptrdiff_t(maskStride * n - 1))
            << "one masked pixel";
    }
    // The file must end exactly where the last image's data ends.
    EXPECT_EQ(ico.size(), expectedOffset);
}

TEST(SkinArt, KeyCornersAreOpaqueMagentaOnlyOutsideTheRounding)
{
    Canvas canvas(10, 8, Rgb(10, 20, 30));
    canvas.KeyCorners(3);
    std::vector<uint8_t> rgba = canvas.Rgba();
    auto isKey = [&](int x, int y) {
        const uint8_t* p = &rgba[(size_t(y) * 10 + x) * 4];
        return p[0] == 255 && p[1] == 0 && p[2] == 255 && p[3] == 255;
    };
    // Each corner pixel and both edge neighbours of the top-left corner must be keyed. The
    // diagonal (1, 1), pixels further along the edges and the interior must keep the fill colour.
    for (auto [x, y] : {std::pair{0, 0}, {9, 0}, {0, 7}, {9, 7}, {1, 0}, {0, 1}}) EXPECT_TRUE(isKey(x, y)) << x << "," << y;
    for (auto [x, y] : {std::pair{2, 2}, {5, 0}, {0, 4}, {1, 1}, {5, 4}}) EXPECT_FALSE(isKey(x, y)) << x << "," << y;
}

}  // namespace
