// The sign picker's list under Wine: its radio marks, painted from the
// skin's picture (the unselected mark for every row, the selected one for
// the selected row, the key colour left as the row's white).
#include "RoomWindowsFixture.h"
#include "SkinImage.h"
#include "SymbolCtrl.h"

#include <gtest/gtest.h>

namespace {

class SignList : public RoomWindows {};

TEST_F(SignList, RadioMarksAreTheSkinsPictureItsLowerMarkForTheSelectedRow)
{
    CSkinImage radio;
    ASSERT_TRUE(radio.LoadFromFile(CSkinAttribute::ResourcePath(CSymbolCtrl::kRadioPicture).c_str()));
    const int cx = radio.GetWidth() / 2, cy = radio.GetHeight() / 2;
    ASSERT_GT(cy, 6);
    const COLORREF key = RGB(255, 0, 255);
    ASSERT_EQ(radio.GetPixel(0, 0), key);
    ASSERT_NE(radio.GetPixel(cx / 2, cy / 2), radio.GetPixel(cx / 2, cy + cy / 2)) << "the two marks differ";

    tagSignItem signs[2]{};
    CSymbolCtrl list;
    ASSERT_TRUE(list.Create(RECT{10, 10, 210, 230}, m_Host->GetSafeHwnd(), 1000));
    list.AddItem(0, "红旗", &signs[0]);
    list.AddItem(1, "皇冠", &signs[1]);
    list.SetCurSel(1);
    UpdateWindow(list.GetSafeHwnd());

    HDC dc = GetDC(list.GetSafeHwnd());
    const int height = list.GetItemHeight(), left = 5;
    for (int row = 0; row < 2; ++row) {
        const int top = row * height + height / 2 - cy / 2, source = row == 1 ? cy : 0;
        SCOPED_TRACE(row);
        for (POINT at : {POINT{cx / 2, cy / 2}, POINT{cx / 2, 1}, POINT{1, cy / 2}})
            EXPECT_EQ(GetPixel(dc, left + at.x, top + at.y), radio.GetPixel(at.x, source + at.y)) << at.x << "," << at.y;
        EXPECT_EQ(GetPixel(dc, left, top), RGB(255, 255, 255)) << "the key colour shows the row";
    }
    ReleaseDC(list.GetSafeHwnd(), dc);
    list.DestroyWindow();
}

}  // namespace
