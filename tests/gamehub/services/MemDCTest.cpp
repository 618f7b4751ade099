// The views' memory context: white over its rectangle, the target's
// coordinates and mapping mode, the target's clip box when no rectangle is
// given, and nothing landing on the target unless the owner copies it.
#include "Bitmap.h"
#include "MemDC.h"

#include <gtest/gtest.h>

namespace {

struct MemDCTest : ::testing::Test {
    HDC target = CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    HGDIOBJ old = nullptr;
    CDC dc{target};

    void SetUp() override
    {
        ASSERT_TRUE(bitmap.CreateSection(40, 30));
        old = SelectObject(target, bitmap);
        dc.FillSolidRect({0, 0, 40, 30}, RGB(1, 1, 1));
    }
    void TearDown() override
    {
        SelectObject(target, old);
        DeleteDC(target);
    }
};

TEST_F(MemDCTest, DrawsInTheTargetsCoordinatesOnWhite)
{
    RECT area{10, 5, 30, 25};
    {
        CMemDC memory(&dc, &area);
        EXPECT_EQ(GetPixel(memory.m_hDC, 10, 5), RGB(255, 255, 255));
        EXPECT_EQ(GetPixel(memory.m_hDC, 29, 24), RGB(255, 255, 255));
        memory.FillSolidRect({12, 7, 14, 9}, RGB(200, 100, 50));
        EXPECT_EQ(GetPixel(memory.m_hDC, 12, 7), RGB(200, 100, 50));
        BITMAP info{};
        GetObjectA(memory.GetBitmap(), sizeof(info), &info);
        EXPECT_EQ(info.bmWidth, 20);
        EXPECT_EQ(info.bmHeight, 20);
        // Only the owner's copy reaches the target.
        EXPECT_EQ(GetPixel(target, 12, 7), RGB(1, 1, 1));
        BitBlt(target, 10, 5, 20, 20, memory.m_hDC, 10, 5, SRCCOPY);
    }
    EXPECT_EQ(GetPixel(target, 12, 7), RGB(200, 100, 50));
    EXPECT_EQ(GetPixel(target, 10, 5), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(target, 9, 5), RGB(1, 1, 1));
}

TEST_F(MemDCTest, WithoutARectangleItCoversTheClipBoxAndKeepsTheMappingMode)
{
    HRGN clip = CreateRectRgn(4, 6, 14, 10);
    SelectClipRgn(target, clip);
    DeleteObject(clip);
    SetMapMode(target, MM_ANISOTROPIC);
    CMemDC memory(&dc);
    EXPECT_EQ(GetMapMode(memory.m_hDC), MM_ANISOTROPIC);
    RECT clipped{4, 6, 14, 10};
    EXPECT_TRUE(EqualRect(&memory.GetArea(), &clipped));
    BITMAP info{};
    GetObjectA(memory.GetBitmap(), sizeof(info), &info);
    EXPECT_EQ(info.bmWidth, 10);
    EXPECT_EQ(info.bmHeight, 4);
}

}  // namespace
