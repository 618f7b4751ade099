// A slider of the skin colour window in a window: the mouse handed to it,
// the window's capture, message 1124 with the slider's id and position, and
// its drawing.
#include "SkinSlider.h"
#include "TestPictures.h"
#include "WindowMessages.h"
#include "Wnd.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

constexpr const char* kClass = "SkinSliderTestWnd";

class CSliderOwner : public CWnd {
public:
    std::vector<std::pair<WPARAM, LPARAM>> moves;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_SKIN_SLIDER_MOVED) {
            moves.emplace_back(wParam, lParam);
            return 0;
        }
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

TEST(SkinSlider, TheWindowHearsOfEveryMoveAndHoldsTheMouseForADrag)
{
    ASSERT_TRUE(CWnd::RegisterWndClass(kClass));
    CSliderOwner wicket;
    ASSERT_TRUE(wicket.CreateEx(0, kClass, "", WS_POPUP, 0, 0, 140, 160, nullptr));
    CSkinSlider saturation;
    saturation.SetSliderInfo(wicket.m_hWnd, {8, 116, 132, 135}, 1);
    saturation.SetRange(-100, 100);
    saturation.SetPos(0);
    EXPECT_EQ(saturation.GetThumbX(), 64);

    saturation.OnMouseEvent(WM_LBUTTONDOWN, {8, 120});  // on the track, left of the thumb
    EXPECT_EQ(wicket.moves, (std::vector<std::pair<WPARAM, LPARAM>>{{1, -100}}));
    EXPECT_NE(GetCapture(), wicket.m_hWnd);
    saturation.OnMouseEvent(WM_LBUTTONUP, {8, 120});

    saturation.OnMouseEvent(WM_LBUTTONDOWN, {saturation.GetThumbX() + 3, 120});
    EXPECT_EQ(GetCapture(), wicket.m_hWnd);
    saturation.OnMouseEvent(WM_MOUSEMOVE, {300, 10});
    saturation.OnMouseEvent(WM_MOUSEMOVE, {301, 10});  // no change, no message
    saturation.OnMouseEvent(WM_LBUTTONUP, {301, 10});
    EXPECT_NE(GetCapture(), wicket.m_hWnd);
    EXPECT_EQ(wicket.moves.size(), 2u);
    EXPECT_EQ(wicket.moves.back(), (std::pair<WPARAM, LPARAM>{1, 100}));
    EXPECT_EQ(saturation.GetPos(), 100);

    // Its third of the tracks picture, and the thumb at the right end.
    const COLORREF hue = RGB(200, 0, 0), sat = RGB(0, 200, 0), light = RGB(0, 0, 200), thumbColour = RGB(9, 9, 9);
    std::vector<std::vector<COLORREF>> rows;
    for (COLORREF band : {hue, sat, light})
        for (int y = 0; y < 9; ++y) rows.push_back(std::vector<COLORREF>(124, band));
    TestBmp tracks(rows), thumbPicture(TestBmp::Plain(thumbColour, 12, 19));
    CSkinImage trackImage, thumbImage;
    ASSERT_TRUE(trackImage.LoadFromFile(tracks.Path()));
    ASSERT_TRUE(thumbImage.LoadFromFile(thumbPicture.Path()));
    Canvas canvas(140, 160, RGB(1, 2, 3));
    saturation.DrawSlider(canvas.Hdc(), trackImage, thumbImage);
    EXPECT_EQ(canvas.At(20, 116), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(20, 121), sat);
    EXPECT_EQ(canvas.At(20, 130), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(125, 116), thumbColour);
    EXPECT_EQ(canvas.At(7, 121), RGB(1, 2, 3));
}

}  // namespace
