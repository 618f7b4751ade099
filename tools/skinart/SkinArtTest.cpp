// The PNG writer read back with zlib: chunk layout, CRCs and the pixels; and
// the painter's key corners.
#include "Canvas.h"
#include "PngWriter.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

uint32_t Read32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

struct Chunk {
    std::string type;
    std::vector<uint8_t> data;
};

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
        EXPECT_EQ(Read32(&png[at + 8 + length]), uint32_t(crc32(0, &png[at + 4], uInt(length + 4)))) << chunk.type;
        chunks.push_back(chunk);
        at += 12 + length;
    }
    return chunks;
}

TEST(SkinArt, PngHoldsThePixelsRowByRow)
{
    const int cx = 3, cy = 2;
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

    std::vector<uint8_t> raw(size_t(cy) * (cx * 4 + 1));
    uLongf size = uLongf(raw.size());
    ASSERT_EQ(uncompress(raw.data(), &size, chunks[1].data.data(), uLong(chunks[1].data.size())), Z_OK);
    ASSERT_EQ(size, raw.size());
    for (int y = 0; y < cy; ++y) {
        EXPECT_EQ(raw[size_t(y) * (cx * 4 + 1)], 0) << "filter byte";
        EXPECT_EQ(std::memcmp(&raw[size_t(y) * (cx * 4 + 1) + 1], &rgba[size_t(y) * cx * 4], cx * 4), 0) << y;
    }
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
    for (auto [x, y] : {std::pair{0, 0}, {9, 0}, {0, 7}, {9, 7}, {1, 0}, {0, 1}}) EXPECT_TRUE(isKey(x, y)) << x << "," << y;
    for (auto [x, y] : {std::pair{2, 2}, {5, 0}, {0, 4}, {1, 1}, {5, 4}}) EXPECT_FALSE(isKey(x, y)) << x << "," << y;
}

}  // namespace
