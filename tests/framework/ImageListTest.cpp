// The framework's image list under Wine: pictures added side by side from
// bitmaps of the kinds callers load, the key colour drawn transparent, the
// size and count read back, and what a list without pictures refuses.
#include "ImageList.h"
#include "PictureBits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace {

constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kBack = RGB(0, 128, 0);
constexpr int kWidth = 16, kHeight = 15;

// A picture's pixel: the top left 4 by 4 corner is the key colour, the rest
// red in the first picture and blue in the second.
COLORREF Pixel(int picture, int x, int y)
{
    if (x < 4 && y < 4) return kKey;
    return picture == 0 ? RGB(200, 0, 0) : RGB(0, 0, 200);
}

void Paint(HDC dc, int pictures)
{
    for (int picture = 0; picture < pictures; ++picture)
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) SetPixel(dc, picture * kWidth + x, y, Pixel(picture, x, y));
}

HBITMAP DibSection(int bits, int pictures)
{
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth * pictures, kHeight, 1, WORD(bits), BI_RGB, 0, 0, 0, 0, 0};
    void* pixels = nullptr;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
}

HBITMAP Compatible(int pictures)
{
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, kWidth * pictures, kHeight);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

TEST(ImageList, PicturesOfEachBitmapKindDrawWithTheirKeyTransparent)
{
    struct Kind {
        const char* name;
        std::function<HBITMAP(int)> make;
    } kinds[] = {
        {"24-bit DIB", [](int n) { return DibSection(24, n); }},
        {"32-bit DIB without alpha", [](int n) { return DibSection(32, n); }},
        {"compatible bitmap", Compatible},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        CImageList list;
        ASSERT_TRUE(list.Create(kWidth, kHeight));
        int cx = 0, cy = 0;
        ASSERT_TRUE(list.GetIconSize(&cx, &cy));
        EXPECT_EQ(cx, kWidth);
        EXPECT_EQ(cy, kHeight);

        HBITMAP pair = kind.make(2);
        ASSERT_NE(pair, nullptr);
        {
            CBitmapSourceDC source(pair);
            Paint(source, 2);
        }
        EXPECT_EQ(list.Add(pair, kKey), 0);
        // The caller's bitmap is unchanged: added again, its key is still transparent.
        EXPECT_EQ(list.Add(pair, kKey), 2);
        EXPECT_EQ(list.GetImageCount(), 4);
        BITMAP header{};
        EXPECT_NE(GetObjectA(pair, sizeof(header), &header), 0);
        DeleteObject(pair);

        HBITMAP target = DibSection(24, 1);
        for (int picture : {0, 1, 3}) {
            CBitmapSourceDC canvas(target);
            RECT all{0, 0, kWidth, kHeight};
            HBRUSH back = CreateSolidBrush(kBack);
            FillRect(canvas, &all, back);
            DeleteObject(back);
            ASSERT_TRUE(list.Draw(canvas, picture, {0, 0}));
            for (POINT at : {POINT{0, 0}, POINT{3, 3}, POINT{4, 0}, POINT{0, 4}, POINT{15, 14}}) {
                COLORREF expected = Pixel(picture % 2, at.x, at.y);
                EXPECT_EQ(GetPixel(canvas, at.x, at.y), expected == kKey ? kBack : expected)
                    << "picture " << picture << " at " << at.x << "," << at.y;
            }
        }
        DeleteObject(target);
    }
}

// One picture of kWidth x kHeight whose 32-bit pixels `pixel` gives (B, G,
// R, A as a 32-bit word).
HBITMAP PixelPicture(const std::function<uint32_t(int x, int y)>& pixel)
{
    HBITMAP picture = DibSection(32, 1);
    DIBSECTION dib{};
    GetObjectA(picture, sizeof(dib), &dib);
    auto* bits = static_cast<uint32_t*>(dib.dsBm.bmBits);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) bits[(kHeight - 1 - y) * kWidth + x] = pixel(x, y);
    return picture;
}

// The colour of (x, y) after drawing picture 0 over the background.
COLORREF DrawnPixel(CImageList& list, int x, int y)
{
    HBITMAP target = DibSection(24, 1);
    COLORREF colour;
    {
        CBitmapSourceDC canvas(target);
        RECT all{0, 0, kWidth, kHeight};
        HBRUSH back = CreateSolidBrush(kBack);
        FillRect(canvas, &all, back);
        DeleteObject(back);
        list.Draw(canvas, 0, {0, 0});
        colour = GetPixel(canvas, x, y);
    }
    DeleteObject(target);
    return colour;
}

bool Near(COLORREF a, COLORREF b)
{
    auto close = [](int x, int y) { return x - y <= 3 && y - x <= 3; };
    return close(GetRValue(a), GetRValue(b)) && close(GetGValue(a), GetGValue(b)) && close(GetBValue(a), GetBValue(b));
}

TEST(ImageList, AlphaPicturesBlendAndOpaqueOnesCover)
{
    // Left third opaque red, middle half-transparent blue, right transparent.
    auto pixel = [](int x, int, bool premultiplied) -> uint32_t {
        if (x < 5) return 0xFFC80000u;
        if (x < 10) return premultiplied ? 0x80000064u : 0x800000C8u;
        return 0;
    };
    for (bool premultiplied : {true, false}) {
        SCOPED_TRACE(premultiplied ? "premultiplied" : "straight");
        CImageList list;
        ASSERT_TRUE(list.Create(kWidth, kHeight));
        HBITMAP picture = PixelPicture([&](int x, int y) { return pixel(x, y, premultiplied); });
        ASSERT_EQ(list.AddAlpha(picture, premultiplied), 0);
        DeleteObject(picture);
        EXPECT_TRUE(Near(DrawnPixel(list, 2, 2), RGB(200, 0, 0)));
        EXPECT_TRUE(Near(DrawnPixel(list, 7, 2), RGB(0, 64, 100)));
        EXPECT_EQ(DrawnPixel(list, 12, 2), kBack);
    }
    // A 24-bit picture (no alpha at all) covers what is under it.
    CImageList opaque;
    ASSERT_TRUE(opaque.Create(kWidth, kHeight));
    HBITMAP picture = PixelPicture([](int x, int) { return x < 8 ? 0x00123456u : 0x00FFFFFFu; });
    ASSERT_EQ(opaque.AddOpaque(picture), 0);
    DeleteObject(picture);
    EXPECT_EQ(DrawnPixel(opaque, 2, 2), RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(DrawnPixel(opaque, 12, 2), RGB(255, 255, 255));
    EXPECT_EQ(opaque.AddAlpha(nullptr, true), -1);
    EXPECT_EQ(CImageList().AddOpaque(nullptr), -1);
}

TEST(ImageList, RefusalsWithoutAListOrAPicture)
{
    CImageList list;
    HBITMAP one = DibSection(24, 1);
    HDC dc = CreateCompatibleDC(nullptr);
    int cx = -1, cy = -1;
    EXPECT_EQ(list.Add(one, kKey), -1);
    EXPECT_FALSE(list.Draw(dc, 0, {0, 0}));
    EXPECT_FALSE(list.GetIconSize(&cx, &cy));
    EXPECT_EQ(list.GetImageCount(), 0);
    EXPECT_FALSE(list.Create(0, kHeight));
    EXPECT_FALSE(list.Create(kWidth, -1));
    EXPECT_EQ(list.GetSafeHandle(), nullptr);

    ASSERT_TRUE(list.Create(kWidth, kHeight));
    EXPECT_EQ(list.Add(nullptr, kKey), -1);
    EXPECT_EQ(list.Add(one, kKey), 0);
    EXPECT_FALSE(list.Draw(dc, 1, {0, 0}));
    // Made again, the list starts empty.
    ASSERT_TRUE(list.Create(8, 8));
    EXPECT_EQ(list.GetImageCount(), 0);
    list.DeleteImageList();
    EXPECT_EQ(list.GetSafeHandle(), nullptr);
    EXPECT_FALSE(list.Draw(dc, 0, {0, 0}));
    DeleteDC(dc);
    DeleteObject(one);
}

}  // namespace
