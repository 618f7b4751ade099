// The skin library under Wine.
#include "SkinAttribute.h"
#include "SkinButton.h"
#include "SkinImage.h"
#include "SkinMessageBox.h"
#include "SkinTestDialogs.h"
#include "SkinUi.h"
#include "TestPictures.h"
#include "WaitFor.h"
#include "WindowMessages.h"

#include <gtest/gtest.h>
#include <shlwapi.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

class SkinUi : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(InitSkinUi(SKINUI_LEVEL), 1); }
    static void TearDownTestSuite() { UninitSkinUi(); }
};

std::string TextOf(HWND hwnd)
{
    char text[256] = {};
    GetWindowTextA(hwnd, text, sizeof(text));
    return text;
}

TEST_F(SkinUi, InitRefusesALevelItDoesNotServe)
{
    EXPECT_EQ(InitSkinUi(SKINUI_LEVEL + 1), 0);
    EXPECT_EQ(InitSkinUi(0), 0);
    EXPECT_EQ(InitSkinUi(SKINUI_LEVEL), 1);  // again: harmless
}

struct BoxCase {
    UINT flags;
    int extra;
    int press;  // a button id, VK_ESCAPE for the key, 0 to let it time out
    int expected;
    int buttons;
};

TEST_F(SkinUi, MessageBoxIsAnsweredByWindowMessages)
{
    const BoxCase cases[] = {
        {MB_OK, -1, IDOK, IDOK, 1},
        {MB_YESNO | MB_ICONQUESTION, -1, IDNO, IDNO, 2},
        {MB_YESNOCANCEL, -1, IDCANCEL, IDCANCEL, 3},
        {MB_RETRYCANCEL | MB_ICONHAND, -1, IDRETRY, IDRETRY, 2},
        {MB_OKCANCEL, -1, VK_ESCAPE, IDCANCEL, 2},
        {MB_OK, -1, VK_ESCAPE, IDOK, 1},
        {MB_YESNO | MB_DEFBUTTON2, 1, 0, IDNO, 2},  // time-out: the default button
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, 1, 0, IDIGNORE, 3},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << " press " << c.press);
        std::string text;
        int buttons = 0;
        DeferredAction answer(100, [&] {
            HWND box = FindThreadWindow("#32770", "温馨提示");
            ASSERT_NE(box, nullptr);
            text = TextOf(GetDlgItem(box, CSkinMessageBox::kTextId));
            for (int id : {IDOK, IDCANCEL, IDYES, IDNO, IDRETRY, IDABORT, IDIGNORE}) buttons += GetDlgItem(box, id) != nullptr;
            if (c.press == VK_ESCAPE) {
                // Keys reach the box through the modal loop, as typed ones do
                // (to its OK button: the focus is not ours when another
                // program is in front).
                PostMessageA(GetDlgItem(box, IDOK), WM_KEYDOWN, VK_ESCAPE, 0);
                PostMessageA(GetDlgItem(box, IDOK), WM_KEYUP, VK_ESCAPE, 0);
            } else if (c.press != 0) {
                SendMessageA(GetDlgItem(box, c.press), BM_CLICK, 0, 0);
            }
        });
        // A box that nobody answers ends by itself after 5 s: no hang. A lone
        // OK box answered by Esc gets no time-out of its own (IDOK would then
        // not prove that Esc closed it); a failure there ends in CTest's.
        int extra = c.extra > 0 ? c.extra : c.press == VK_ESCAPE && c.expected == IDOK ? -1 : 5;
        EXPECT_EQ(SkinMessageBoxA(nullptr, "游戏大厅已断开连接", "温馨提示", c.flags, extra), c.expected);
        EXPECT_TRUE(answer.Fired());
        EXPECT_EQ(text, "游戏大厅已断开连接");
        EXPECT_EQ(buttons, c.buttons);
        EXPECT_EQ(FindThreadWindow("#32770", "温馨提示"), nullptr);
    }
}

TEST_F(SkinUi, ColoursRoundTripThroughHsl)
{
    for (COLORREF colour : {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 0, 255), RGB(22, 113, 198), RGB(2, 123, 153),
                            RGB(128, 128, 128), RGB(211, 146, 60), RGB(1, 2, 3), RGB(254, 1, 128)}) {
        double h, s, l;
        SkinColorToHsl(colour, &h, &s, &l);
        EXPECT_EQ(SkinHslToColor(h, s, l), colour) << std::hex << colour;
    }
    EXPECT_EQ(SkinHslToColor(0, 100, 50), RGB(255, 0, 0));
    EXPECT_EQ(SkinHslToColor(120, 100, 50), RGB(0, 255, 0));
    EXPECT_EQ(SkinHslToColor(240, 100, 25), RGB(0, 0, 128));
}

std::vector<int> TintNow()
{
    int h, s, l;
    GetSkinColorHSL(&h, &s, &l);
    return {h, s, l};
}

std::vector<int> RangesNow()
{
    int r[6];
    GetSkinColorRange(&r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
    return {r, r + 6};
}

double HueOf(COLORREF colour)
{
    double h, s, l;
    SkinColorToHsl(colour, &h, &s, &l);
    return h;
}

// Takes the thread's pending tint messages; how many there were.
int TakeTintMessages()
{
    int count = 0;
    MSG msg;
    while (PeekMessageA(&msg, HWND(-1), WM_SKIN_COLOR_CHANGED, WM_SKIN_COLOR_CHANGED, PM_REMOVE)) ++count;
    return count;
}

TEST_F(SkinUi, TintIsAShiftFromTheArtworkInsideSignedRanges)
{
    TakeTintMessages();
    EXPECT_EQ(TintNow(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(RangesNow(), (std::vector<int>{-180, 180, -100, 100, -20, 20}));
    // At (0, 0, 0) the skin's colours are the artwork's own blues.
    EXPECT_EQ(GetSkinColor(2, 0), SkinHslToColor(206, 62, 46));
    EXPECT_NE(GetSkinColor(2, 1), GetSkinColor(2, 2));

    SetSkinColorHSL(-150, 0, 0);
    EXPECT_NEAR(HueOf(GetSkinColor(2, 0)), 56, 1.5);  // 206 − 150
    EXPECT_NEAR(HueOf(GetSkinColor(5, 0)), 56, 1.5);  // every role turns with it
    SetSkinColorHSL(500, -300, 50);
    EXPECT_EQ(TintNow(), (std::vector<int>{180, -100, 20}));  // kept inside the ranges

    EXPECT_FALSE(SetSkinColorRange(10, 5, -100, 100, -20, 20));  // minimum above maximum
    EXPECT_FALSE(SetSkinColorRange(-180, 180, -100, 100, 0, -1));
    EXPECT_FALSE(SetSkinColorRange(-181, 180, -100, 100, -20, 20));  // off the scale
    EXPECT_EQ(RangesNow(), (std::vector<int>{-180, 180, -100, 100, -20, 20}));
    EXPECT_EQ(TintNow(), (std::vector<int>{180, -100, 20}));

    EXPECT_TRUE(SetSkinColorRange(-30, 40, -10, 60, -5, 5));
    EXPECT_EQ(TintNow(), (std::vector<int>{40, -10, 5}));  // pulled into the new ranges
    EXPECT_TRUE(SetSkinColorRange(-180, 180, -100, 100, -20, 20));
    SetSkinColorHSL(0, 0, 0);
    EXPECT_EQ(GetSkinColor(2, 0), SkinHslToColor(206, 62, 46));
    TakeTintMessages();
}

bool Near(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= 2 && std::abs(GetGValue(a) - GetGValue(b)) <= 2 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 2;
}

void ExpectAlphaPicture(const CSkinImage& image)
{
    ASSERT_FALSE(image.IsNull());
    EXPECT_EQ(image.GetWidth(), 2);
    EXPECT_EQ(image.GetHeight(), 2);
    EXPECT_TRUE(image.HasAlpha());
    Canvas canvas(4, 4, RGB(100, 100, 100));
    ASSERT_TRUE(image.Draw(canvas.Hdc(), 1, 1));
    EXPECT_EQ(canvas.At(0, 0), RGB(100, 100, 100));  // outside the picture
    EXPECT_TRUE(Near(canvas.At(1, 1), RGB(255, 0, 0))) << std::hex << canvas.At(1, 1);
    // Half-transparent blue over grey: 128/255 of blue, 127/255 of grey.
    EXPECT_TRUE(Near(canvas.At(2, 1), RGB(50, 50, 178))) << std::hex << canvas.At(2, 1);
    EXPECT_EQ(canvas.At(1, 2), RGB(100, 100, 100));  // fully transparent
    EXPECT_EQ(canvas.At(2, 2), RGB(255, 255, 255));
}

TEST_F(SkinUi, PngWithAlphaDrawsBlendedPixelsFromFileAndStream)
{
    CSkinImage image;
    ASSERT_TRUE(image.LoadFromFile(FIXTURES "/alpha2x2.png"));
    ExpectAlphaPicture(image);

    std::ifstream file(FIXTURES "/alpha2x2.png", std::ios::binary);
    ASSERT_TRUE(file) << "fixture";
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    IStream* stream = SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), UINT(bytes.size()));
    ASSERT_NE(stream, nullptr);
    CSkinImage fromStream;
    EXPECT_TRUE(fromStream.LoadFromStream(stream));
    stream->Release();
    ExpectAlphaPicture(fromStream);

    // Not a picture, a missing file: refused, the object stays empty.
    EXPECT_FALSE(image.LoadFromFile(FIXTURES "/missing.png"));
    EXPECT_TRUE(image.IsNull());
    IStream* junk = SHCreateMemStream(reinterpret_cast<const BYTE*>("\x89PNG junk"), 9);
    EXPECT_FALSE(image.LoadFromStream(junk));
    junk->Release();
}

// A BMP whose pixel (x, y) is magenta where `mask` has 'M'.
std::vector<std::vector<COLORREF>> KeyedRows(const std::vector<std::string>& mask)
{
    std::vector<std::vector<COLORREF>> rows;
    for (const std::string& line : mask) {
        rows.emplace_back();
        for (char c : line) rows.back().push_back(c == 'M' ? RGB(255, 0, 255) : RGB(90, 160, 40));
    }
    return rows;
}

TEST_F(SkinUi, ImageRegionHoldsExactlyTheKeyPixels)
{
    const std::vector<std::string> mask{
        "MM...M",
        "M....M",
        "..MM..",
        "M.....",
        "MMM..M",
    };
    TestBmp bmp(KeyedRows(mask));
    CSkinImage image;
    ASSERT_TRUE(image.LoadFromFile(bmp.Path()));
    EXPECT_FALSE(image.HasAlpha());

    struct Area {
        int x, y, cx, cy;
    };
    // The whole picture, a part, and an area reaching beyond it (clipped).
    for (Area a : {Area{0, 0, 6, 5}, Area{1, 1, 3, 3}, Area{4, 3, 10, 10}, Area{-2, -2, 4, 4}}) {
        SCOPED_TRACE(testing::Message() << a.x << "," << a.y << " " << a.cx << "x" << a.cy);
        HRGN region = image.CreateImageRegion(a.x, a.y, a.cx, a.cy, RGB(255, 0, 255));
        ASSERT_NE(region, nullptr);
        for (int y = -3; y < 12; ++y)
            for (int x = -3; x < 12; ++x) {
                bool inside = x >= a.x && x < a.x + a.cx && y >= a.y && y < a.y + a.cy;
                bool key = x >= 0 && y >= 0 && x < 6 && y < 5 && mask[size_t(y)][size_t(x)] == 'M';
                EXPECT_EQ(PtInRegion(region, x, y) != FALSE, inside && key) << x << "," << y;
            }
        DeleteObject(region);
    }
    HRGN none = image.CreateImageRegion(0, 0, 6, 5, RGB(1, 2, 3));
    RECT box;
    EXPECT_EQ(GetRgnBox(none, &box), NULLREGION);
    DeleteObject(none);

    // Drawn with the key transparent, the canvas shows through.
    Canvas canvas(6, 5, RGB(7, 7, 7));
    ASSERT_TRUE(image.AlphaDrawImage(canvas.Hdc(), 0, 0, 6, 5, 0, 0, RGB(255, 0, 255)));
    EXPECT_EQ(canvas.At(0, 0), RGB(7, 7, 7));
    EXPECT_EQ(canvas.At(1, 1), RGB(90, 160, 40));
    EXPECT_FALSE(image.AlphaDrawImage(canvas.Hdc(), 0, 0, 7, 5, 0, 0, RGB(255, 0, 255)));  // beyond the picture
}

TEST_F(SkinUi, TintChangeShiftsPicturesRepaintsSkinnedWindowsAndPostsToTheCallingThread)
{
    const COLORREF green = RGB(90, 160, 40), grey = RGB(128, 128, 128), magenta = RGB(255, 0, 255);
    TestBmp bmp({{magenta, green, grey}});
    CSkinImage image;
    ASSERT_TRUE(image.LoadFromFile(bmp.Path()));
    EXPECT_FALSE(AttachSkinImage(nullptr, magenta, 0));
    EXPECT_FALSE(AttachSkinImage(&image, magenta, 1));  // the reserved argument
    TakeTintMessages();

    // Attached at (0, 0, 0): the picture as drawn, to the pixel.
    ASSERT_TRUE(AttachSkinImage(&image, magenta, 0));
    EXPECT_EQ(image.GetPixel(1, 0), green);
    EXPECT_EQ(image.GetPixel(2, 0), grey);

    CNicknameDialog dialog;
    ASSERT_TRUE(dialog.Create());
    ShowWindow(dialog.m_hWnd, SW_SHOWNA);
    UpdateWindow(dialog.m_hWnd);
    RECT dirty{};
    ASSERT_FALSE(GetUpdateRect(dialog.m_hWnd, &dirty, FALSE));

    SetSkinColorHSL(60, 0, 0);
    EXPECT_EQ(TakeTintMessages(), 1);
    EXPECT_TRUE(GetUpdateRect(dialog.m_hWnd, &dirty, FALSE));  // the skinned window repaints
    EXPECT_NEAR(HueOf(image.GetPixel(1, 0)), HueOf(green) + 60, 2);
    EXPECT_EQ(image.GetPixel(0, 0), magenta);  // the key stays
    EXPECT_EQ(image.GetPixel(2, 0), grey);     // grey has no hue to turn

    // The same tint again is no change: no message, no repaint.
    UpdateWindow(dialog.m_hWnd);
    SetSkinColorHSL(60, 0, 0);
    EXPECT_EQ(TakeTintMessages(), 0);
    EXPECT_FALSE(GetUpdateRect(dialog.m_hWnd, &dirty, FALSE));
    // New ranges that move the tint are a change; ones that do not are none.
    EXPECT_TRUE(SetSkinColorRange(-30, 30, -100, 100, -20, 20));
    EXPECT_EQ(TintNow(), (std::vector<int>{30, 0, 0}));
    EXPECT_EQ(TakeTintMessages(), 1);
    EXPECT_TRUE(SetSkinColorRange(-180, 180, -100, 100, -20, 20));
    EXPECT_EQ(TakeTintMessages(), 0);

    // The message goes to the thread that changed the tint.
    int workerGot = -1;
    std::thread worker([&] {
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue
        SetSkinColorHSL(-40, 0, 0);
        workerGot = TakeTintMessages();
    });
    worker.join();
    EXPECT_EQ(workerGot, 1);
    EXPECT_EQ(TakeTintMessages(), 0);

    // Back at (0, 0, 0) the picture is as drawn again.
    SetSkinColorHSL(0, 0, 0);
    EXPECT_EQ(image.GetPixel(1, 0), green);
    image.Destroy();  // detached: a change after that must not touch it
    SetSkinColorHSL(10, 0, 0);
    SetSkinColorHSL(0, 0, 0);
    TakeTintMessages();
    dialog.DestroyWindow();
}

// A window that notes the commands its controls send.
class CCommandLog : public CWnd {
public:
    std::vector<UINT> commands;

protected:
    bool OnCommand(UINT id, UINT, HWND) override
    {
        commands.push_back(id);
        return true;
    }
};

TEST_F(SkinUi, SkinnedButtonDrawsItsCellsAndStillReportsClicks)
{
    ASSERT_TRUE(CWnd::RegisterWndClass("SkinUiTestWnd"));
    CCommandLog parent;
    ASSERT_TRUE(parent.CreateEx(0, "SkinUiTestWnd", "", WS_POPUP, 0, 0, 200, 100, nullptr));
    TestBmp strip(TestBmp::Strip({RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), RGB(90, 90, 90)}, 16, 12));
    CSkinButton button;
    ASSERT_TRUE(button.Create("粗体", 0, {10, 10, 60, 40}, parent.m_hWnd, 1192));
    EXPECT_EQ(GetWindowLongPtrA(button.m_hWnd, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
    CSkinAttribute::SetResourceDirectory("Z:\\no\\such\\");
    EXPECT_STREQ(CSkinAttribute::GetResourceDirectory(), "Z:\\no\\such");  // no trailing backslash
    EXPECT_FALSE(button.SetButtonImage("bold.bmp", false, true, 0));  // below the (missing) folder
    ASSERT_TRUE(button.SetButtonImage(strip.Path(), true, true, 0));
    RECT rect = button.GetClientRect();
    EXPECT_EQ((std::vector<LONG>{rect.right, rect.bottom}), (std::vector<LONG>{16, 12}));  // one cell

    auto drawn = [&](UINT state) {
        Canvas canvas(16, 12, RGB(255, 255, 255));
        DRAWITEMSTRUCT item{ODT_BUTTON, 1192, 0, ODA_DRAWENTIRE, state, button.m_hWnd, canvas.Hdc(), {0, 0, 16, 12}, 0};
        parent.SendMessage(WM_DRAWITEM, 1192, LPARAM(&item));
        return canvas.At(8, 6);
    };
    EXPECT_EQ(drawn(0), RGB(200, 0, 0));
    EXPECT_EQ(drawn(ODS_SELECTED), RGB(0, 0, 200));
    EXPECT_EQ(drawn(ODS_DISABLED), RGB(90, 90, 90));

    // A checkable button toggles on a click and the parent still hears it.
    button.SendMessage(BM_CLICK);
    EXPECT_TRUE(button._GetCheck());
    EXPECT_EQ(drawn(0), RGB(0, 0, 200));  // ticked draws pressed
    button.SendMessage(BM_CLICK);
    EXPECT_FALSE(button._GetCheck());
    EXPECT_EQ(parent.commands, (std::vector<UINT>{1192, 1192}));
    CSkinAttribute::SetResourceDirectory("");
}

TEST_F(SkinUi, GradientRunsFromOneColourToTheOther)
{
    Canvas canvas(10, 4, RGB(0, 0, 0));
    RECT rect{0, 0, 10, 4};
    DrawGradient(canvas.Hdc(), &rect, RGB(0, 0, 0), RGB(90, 180, 255), 1);
    EXPECT_EQ(canvas.At(0, 2), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(9, 2), RGB(90, 180, 255));
    EXPECT_EQ(canvas.At(0, 0), canvas.At(0, 3));  // left to right: columns are even
    DrawGradient(canvas.Hdc(), &rect, RGB(255, 255, 255), RGB(0, 0, 0), 0);
    EXPECT_EQ(canvas.At(5, 0), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(5, 3), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(0, 1), canvas.At(9, 1));
}

TEST_F(SkinUi, SkinnedDialogFromADllTemplateExchangesDataAndNestsAMessageBox)
{
    CNicknameDialog dialog;
    dialog.m_nickname = "小明";
    dialog.m_table = 12;
    dialog.m_showInout = 1;
    LONG_PTR style = 0;
    LRESULT captionHit = 0, bodyHit = 0;
    int regionKind = ERROR;
    std::string shown, caption;
    int nested = 0;
    DeferredAction answer(80, [&] {
        HWND box = dialog.m_hWnd;
        style = GetWindowLongPtrA(box, GWL_STYLE);
        caption = TextOf(box);
        shown = TextOf(GetDlgItem(box, IDC_NICKNAME));
        RECT window;
        GetWindowRect(box, &window);
        captionHit = SendMessageA(box, WM_NCHITTEST, 0, MAKELPARAM(window.left + 30, window.top + 10));
        bodyHit = SendMessageA(box, WM_NCHITTEST, 0, MAKELPARAM(window.left + 30, window.top + 60));
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        regionKind = GetWindowRgn(box, region);
        DeleteObject(region);
        // A message box from inside the dialog's own modal loop.
        DeferredAction inner(80, [] { SendMessageA(GetDlgItem(FindThreadWindow("#32770", "提示"), IDYES), BM_CLICK, 0, 0); });
        nested = SkinMessageBoxA(box, "保存设置吗？", "提示", MB_YESNO, 5);
        SetDlgItemTextA(box, IDC_NICKNAME, "大明");
        SetDlgItemTextA(box, IDC_TABLE, "7");
        SendDlgItemMessageA(box, IDC_SHOW_INOUT, BM_SETCHECK, BST_UNCHECKED, 0);
        SendMessageA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(answer.Fired());
    EXPECT_EQ(style & WS_CAPTION, 0);
    EXPECT_EQ(caption, "聊天设置");
    EXPECT_EQ(shown, "小明");
    EXPECT_EQ(captionHit, HTCAPTION);
    EXPECT_EQ(bodyHit, HTCLIENT);
    EXPECT_EQ(regionKind, COMPLEXREGION);  // rounded corners
    EXPECT_EQ(nested, IDYES);
    EXPECT_EQ(dialog.m_nickname, "大明");
    EXPECT_EQ(dialog.m_table, 7);
    EXPECT_EQ(dialog.m_showInout, 0);

    // The painted close box answers IDCANCEL.
    DeferredAction close(80, [&] {
        RECT box = dialog.CloseBoxRect();
        LPARAM at = MAKELPARAM((box.left + box.right) / 2, (box.top + box.bottom) / 2);
        SendMessageA(dialog.m_hWnd, WM_LBUTTONUP, 0, at);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_nickname, "大明");
}

}  // namespace
