// The main frame's background under Wine: the pieces composed into a buffer
// that is composed again only when the client grows or after a tint or a
// shading, the clip box copied out, and the region that cuts the corners'
// key-coloured pixels.
#include "FrameBackground.h"
#include "ShellFiles.h"
#include "SkinAttribute.h"
#include "SkinUi.h"
#include "TempFolder.h"
#include "TestPictures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Magenta marks the pixels a corner picture leaves out of the window; the tests expect it to
// survive a tint unchanged and to be cut from the region.
const COLORREF kKey = RGB(255, 0, 255);
// One plain colour per piece, indexed by the piece constants, so a sampled pixel names the piece
// that covers it; the last colour belongs to the centre picture.
const COLORREF kColours[FRAME_PIECES] = {RGB(10, 40, 160), RGB(20, 60, 180), RGB(30, 80, 200), RGB(40, 100, 140),
                                         RGB(50, 120, 150), RGB(60, 140, 160), RGB(70, 50, 170), RGB(80, 70, 190),
                                         RGB(240, 244, 248)};
const char* const kFiles[FRAME_PIECES] = {"bordertl", "bordertm", "bordertr", "borderl", "borderr",
                                          "borderbm", "borderbl", "borderbr", "bg"};
// The top edge is 96 high beside 100-high corners, so at x 500 row 95 is still edge and row 99 is
// already centre.
const SIZE kSizes[FRAME_PIECES] = {{12, 100}, {8, 96}, {14, 100}, {5, 8}, {6, 8}, {8, 5}, {12, 7}, {14, 7}, {8, 8}};

// Each test gets a fresh resource folder with the nine border pictures, shadings 0 and 3 and a
// logo, and a background that has loaded them with shading 0.
struct FrameBackgroundTest : ::testing::Test {
    TempFolder folder;
    std::vector<std::unique_ptr<TestBmp>> pictures;
    CFrameBackground background;

    void SetUp() override
    {
        ASSERT_TRUE(InitSkinUi(SKINUI_LEVEL));
        // The skin tint is global, so SetUp and TearDown both reset it; a test that tints would
        // otherwise leak into the next one.
        SetSkinColorHSL(0, 0, 0);
        std::string res = folder.File("res");
        ASSERT_TRUE(CreateFolders(res + "\\MainWnd\\Border"));
        ASSERT_TRUE(CreateFolders(res + "\\MainWnd\\Shading"));
        for (int i = 0; i < FRAME_PIECES; ++i) {
            auto rows = TestBmp::Plain(kColours[i], kSizes[i].cx, kSizes[i].cy);
            // The corners' outer pixel in the key colour: the rounded corner.
            int x = (i == PIECE_TOP_RIGHT || i == PIECE_BOTTOM_RIGHT) ? kSizes[i].cx - 1 : 0;
            int y = (i == PIECE_BOTTOM_LEFT || i == PIECE_BOTTOM_RIGHT) ? kSizes[i].cy - 1 : 0;
            // Of the pieces up to the bottom-right one, only the four corners pass; each gets the
            // key at its outward pixel, e.g. (13, 6) in the 14 × 7 bottom-right picture.
            if (i <= PIECE_BOTTOM_RIGHT && i != PIECE_TOP && i != PIECE_LEFT && i != PIECE_RIGHT && i != PIECE_BOTTOM)
                rows[size_t(y)][size_t(x)] = kKey;
            pictures.push_back(
                std::make_unique<TestBmp>(rows, res + "\\MainWnd\\Border\\" + kFiles[i] + ".bmp"));
        }
        pictures.push_back(std::make_unique<TestBmp>(TestBmp::Plain(RGB(200, 10, 10), 20, 10), res + "\\MainWnd\\Shading\\0.png"));
        pictures.push_back(std::make_unique<TestBmp>(TestBmp::Plain(RGB(10, 200, 10), 20, 10), res + "\\MainWnd\\Shading\\3.png"));
        pictures.push_back(std::make_unique<TestBmp>(TestBmp::Plain(RGB(250, 250, 10), 40, 20), res + "\\MainWnd\\logo.png"));
        CSkinAttribute::SetResourceDirectory(res.c_str());
        background.LoadImages(0);
    }
    void TearDown() override { SetSkinColorHSL(0, 0, 0); }

    COLORREF Pixel(int x, int y)
    {
        // The buffer's bitmap is read through a memory DC whose own object is put back before the
        // DC is deleted, so the bitmap is not left selected.
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, background.GetBitmap());
        COLORREF colour = GetPixel(dc, x, y);
        SelectObject(dc, old);
        DeleteDC(dc);
        return colour;
    }
};

// At 1024 × 720 the bottom-right piece sits at (1010, 713), so its keyed pixel (13, 6) lands on
// (1023, 719); the shading is sampled 5 pixels in from (2, 1) and the logo inside its 40 × 20 from
// (30, 16).
TEST_F(FrameBackgroundTest, PiecesShadingAndLogoAtTheirPlaces)
{
    ASSERT_TRUE(background.Prepare(1024, 720));
    const struct {
        int x, y;
        COLORREF colour;
    } at[] = {
        {1, 50, kColours[PIECE_TOP_LEFT]},        {500, 99, kColours[PIECE_CENTRE]},
        {500, 95, kColours[PIECE_TOP]},           {1015, 99, kColours[PIECE_TOP_RIGHT]},
        {2, 400, kColours[PIECE_LEFT]},           {1020, 400, kColours[PIECE_RIGHT]},
        {500, 717, kColours[PIECE_BOTTOM]},       {5, 716, kColours[PIECE_BOTTOM_LEFT]},
        {1015, 716, kColours[PIECE_BOTTOM_RIGHT]}, {500, 400, kColours[PIECE_CENTRE]},
        {2 + 5, 1 + 5, RGB(200, 10, 10)},         {30 + 20, 16 + 10, RGB(250, 250, 10)},
        {0, 0, kKey},                              {1023, 719, kKey},
    };
    for (const auto& p : at) EXPECT_EQ(Pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
}

// Prepare answers whether it composed: the same or a smaller size keeps the buffer and its bitmap
// handle, while a wider client rebuilds it at 1280 × 720, each side the larger of old and new.
TEST_F(FrameBackgroundTest, ComposedAgainOnGrowthTintAndShadingOnly)
{
    ASSERT_TRUE(background.Prepare(1024, 720));
    HBITMAP first = background.GetBitmap();
    EXPECT_FALSE(background.Prepare(1024, 720));
    EXPECT_FALSE(background.Prepare(800, 600));
    EXPECT_EQ(background.GetBitmap(), first);
    EXPECT_TRUE(background.Prepare(1280, 700));
    EXPECT_EQ(background.GetBuffer().GetWidth(), 1280);
    EXPECT_EQ(background.GetBuffer().GetHeight(), 720);
    // A paint copies the clip box from the buffer.
    HDC screen = GetDC(nullptr);
    HDC target = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 300, 300);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(target, bitmap);
    RECT all{0, 0, 300, 300};
    FillRect(target, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // The rectangle acts as the clip box: only (100, 100)-(300, 300) is copied, so (150, 50) keeps
    // the white fill.
    background.Paint(target, RECT{100, 100, 300, 300});
    EXPECT_EQ(GetPixel(target, 150, 150), kColours[PIECE_CENTRE]);
    EXPECT_EQ(GetPixel(target, 150, 50), RGB(255, 255, 255));
    SelectObject(target, old);
    DeleteObject(bitmap);
    DeleteDC(target);

    // A tint recolours the border, not the key; the frame marks it dirty.
    COLORREF before = Pixel(500, 50);
    SetSkinColorHSL(120, 0, 0);
    background.SetDirty();
    EXPECT_TRUE(background.Prepare(1024, 720));
    EXPECT_NE(Pixel(500, 50), before);
    EXPECT_EQ(Pixel(0, 0), kKey);
    // Another shading.
    background.LoadShading(3);
    EXPECT_TRUE(background.Prepare(1024, 720));
    EXPECT_EQ(Pixel(7, 6), RGB(10, 200, 10));
    EXPECT_FALSE(background.Prepare(1024, 720));
}

// At two sizes each outer corner pixel is outside the region while its neighbours are inside, so
// the cuts follow the window's size.
TEST_F(FrameBackgroundTest, TheRegionCutsTheKeyedCorners)
{
    for (auto [cx, cy] : {std::pair{1024, 720}, std::pair{1280, 800}}) {
        HRGN region = background.CreateWindowRegion(cx, cy);
        ASSERT_NE(region, nullptr);
        const struct {
            int x, y;
            bool inside;
        } points[] = {{0, 0, false}, {1, 0, true}, {0, 1, true},  {cx - 1, 0, false}, {cx - 2, 0, true},
                      {0, cy - 1, false}, {cx - 1, cy - 1, false}, {cx - 1, cy - 2, true}, {cx / 2, cy / 2, true},
                      {cx, cy, true}};
        for (const auto& p : points)
            EXPECT_EQ(PtInRegion(region, p.x, p.y) != FALSE, p.inside) << cx << ": " << p.x << "," << p.y;
        DeleteObject(region);
    }
}

}  // namespace
