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
