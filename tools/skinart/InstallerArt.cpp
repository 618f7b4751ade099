/*
 * Draws the installer's wizard art as separate canvases and saves each one as a numbered PNG in a
 * single folder. Page builds the 504 x 400 backgrounds. The strip functions lay several state
 * cells side by side in one canvas, and the remaining functions draw single pieces. All of them
 * share the palette constants here and a TextPainter for the labels. DrawInstallerArt chains every
 * save with &&, and InstallerArtMain hands it to RunFolderArtCommand under the --installer switch.
 */
#include "InstallerArt.h"
#include "ArtCommand.h"

#include "Canvas.h"

#include <cmath>
#include <filesystem>
#include <string>

namespace {

// The login window's palette.
const Colour kPrimary = Rgb(38, 132, 214), kPrimaryDark = Rgb(18, 92, 170), kPrimaryLight = Rgb(224, 239, 252);
const Colour kWhite = Rgb(255, 255, 255), kInk = Rgb(15, 48, 99), kGrey = Rgb(115, 122, 128);
const Colour kOrange = Rgb(246, 150, 40);

// The size of both page backgrounds; the title band (0 to 60), step band (60 to 96) and button
// band (342 to the bottom) are laid out against it.
constexpr int kWidth = 504, kHeight = 400;

// A page: the title band, the step band, the white body and the button band.
Canvas Page(TextPainter& text, bool licence)
{
    Canvas g(kWidth, kHeight, kWhite);
    g.RoundRect(0, 0, kWidth, 60, 0, kPrimary, kPrimaryDark);
    // Three concentric discs at (34, 30), radii 17, 12 and 5, make a ring mark at the left of the
    // title band; the title text starts at x = 60, just right of it.
    g.Disc(34, 30, 17, Rgb(255, 255, 255, 0.9));
    g.Disc(34, 30, 12, kPrimary);
    g.Disc(34, 30, 5, kWhite);
    text.At(g, u8"澄岚世界", 22, kWhite, 60, 38, true);
    text.At(g, u8"安装向导", 14, Rgb(255, 255, 255, 0.85), 158, 37);
    g.RoundRect(0, 60, kWidth, 96, 0, kPrimaryLight, Rgb(236, 245, 253));
    g.Line(0, 96.5, kWidth, 96.5, 1, Rgb(170, 200, 230));
    g.RoundRect(0, 342, kWidth, kHeight, 0, Rgb(244, 248, 252), Rgb(226, 236, 246));
    g.Line(0, 342.5, kWidth, 342.5, 1, Rgb(190, 210, 230));
    // Only the licence page gets the prompt line and the frame around the text area, which spans
    // 19 to 485 across and 124 to 344 down.
    if (licence) {
        text.At(g, u8"请阅读以下许可协议：", 12, kInk, 20, 117);
        g.RoundFrame(19, 124, 485, 344, 0, 1, Rgb(170, 200, 230));
    }
    g.RoundFrame(0, 0, kWidth, kHeight, 0, 1, kPrimaryDark);
    // Called last, after the outer frame, so the corner keying is not drawn over. The 1 here and
    // the 2 on the dialog background match the header's single magenta corner pixels and 2 x 2
    // corners.
    g.KeyCorners(1);
    return g;
}

// Two columns (current, other) by four rows (the steps).
Canvas Steps(TextPainter& text)
{
    const int cx = 52, cy = 22;
    const char8_t* names[] = {u8"许可协议", u8"安装选项", u8"正在安装", u8"安装完成"};
    // The strip is 104 x 88. The cell for step row r and column k is copied to (52 k, 22 r), so a
    // step's two looks sit side by side on the same row.
    Canvas strip(cx * 2, cy * 4);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 2; ++column) {
            Canvas c(cx, cy);
            bool current = column == 0;
            // Only the current column gets the filled blue pill and bold white text. The other
            // column has no background, only grey text.
            if (current) c.RoundRect(0, 0, cx, cy, 4, kPrimary, kPrimaryDark);
            text.Centered(c, names[row], 12, current ? kWhite : kGrey, 0, 0, cx, cy, current);
            strip.Draw(c, column * cx, row * cy);
        }
    return strip;
}

Canvas Marker()
{
    Canvas c(6, 18);
    // Two 1.8-pixel strokes meet at (5, 9) to form a right-pointing chevron in a 6 x 18 canvas.
    c.Line(1, 3.5, 5, 9, 1.8, kOrange);
    c.Line(5, 9, 1, 14.5, 1.8, kOrange);
    return c;
}

// Normal, hover, pressed, disabled.
Canvas ButtonStrip(TextPainter& text, const char8_t* label, int cx, int cy, bool strong)
{
    // Four cells of cx x cy side by side, so cell n starts at x = n * cx. With the 80 x 28 buttons
    // the strip is 320 x 28.
    Canvas strip(cx * 4, cy);
    for (int cell = 0; cell < 4; ++cell) {
        Canvas c(cx, cy);
        bool hover = cell == 1, pressed = cell == 2, disabled = cell == 3;
        Colour base = strong ? kPrimary : Rgb(246, 249, 252);
        // Hover lightens only the top colour, by 25% toward white. Pressed darkens the top by 15%
        // and the bottom by 5%. Disabled ignores the base and uses fixed greys.
        Colour top = disabled ? Rgb(232, 234, 236) : pressed ? Mix(base, Rgb(0, 0, 0), 0.15) : hover ? Mix(base, kWhite, 0.25) : base;
        Colour bottom = disabled ? Rgb(214, 217, 220) : pressed ? Mix(base, Rgb(0, 0, 0), 0.05) : strong ? kPrimaryDark : Rgb(220, 231, 242);
        c.RoundRect(0.5, 0.5, cx - 0.5, cy - 0.5, 4, top, bottom);
        c.RoundFrame(0.5, 0.5, cx - 0.5, cy - 0.5, 4, 1, disabled ? Rgb(190, 194, 198) : strong ? kPrimaryDark : Rgb(150, 180, 210));
        Colour ink = disabled ? Rgb(160, 164, 168) : strong ? kWhite : kInk;
        // The pressed label moves one pixel right and down by shifting its whole centring box. For
        // an 80 x 28 cell the box becomes (1, 1) to (81, 29).
        int shift = pressed ? 1 : 0;
        text.Centered(c, label, 12, ink, shift, shift, cx + shift, cy + shift, strong);
        strip.Draw(c, cell * cx, 0);
    }
    return strip;
}

Canvas CloseStrip()
{
    const int cx = 22, cy = 20;
    Canvas strip(cx * 4, cy);
    for (int cell = 0; cell < 4; ++cell) {
        Canvas c(cx, cy);
        // Cells 1 (hover) and 2 (pressed) get a red background; hover's top colour is 85% opaque
        // and pressed's is fully opaque. Cells 0 and 3 have no background.
        if (cell == 1 || cell == 2) c.RoundRect(0, 0, cx, cy, 3, Rgb(232, 80, 64, cell == 2 ? 1 : 0.85), Rgb(200, 56, 44));
        // The disabled cell (3) keeps the white cross but at 35% opacity.
        Colour ink = cell == 3 ? Rgb(255, 255, 255, 0.35) : kWhite;
        // The cross's two strokes span (7, 6) to (15, 14), centred at (11, 10) in the 22 x 20
        // cell.
        c.Line(7, 6, 15, 14, 1.6, ink);
        c.Line(15, 6, 7, 14, 1.6, ink);
        strip.Draw(c, cell * cx, 0);
    }
    return strip;
}

// Not ticked, ticked.
Canvas CheckStrip()
{
    const int cell = 16;
    Canvas strip(cell * 2, cell);
    for (int ticked = 0; ticked < 2; ++ticked) {
        Canvas c(cell, cell);
        // Both cells share the same box; only the tick, two strokes meeting at (7, 11), tells them
        // apart. Cell 0 is at x = 0 and cell 1 at x = 16.
        c.RoundRect(1.5, 1.5, 14.5, 14.5, 2, kWhite, Rgb(236, 242, 248));
        c.RoundFrame(1.5, 1.5, 14.5, 14.5, 2, 1, Rgb(2, 123, 153));
        if (ticked) {
            c.Line(4.5, 8, 7, 11, 2, kPrimaryDark);
            c.Line(7, 11, 12, 4.5, 2, kPrimaryDark);
        }
        strip.Draw(c, ticked * cell, 0);
    }
    return strip;
}

// Below the folder box: a folder symbol, then the box's frame (the box lies
// at 37 to 367 of it).
Canvas FolderFrame()
{
    Canvas c(370, 24);
    // A small tab (4 to 16 across, 6 to 9 down) above a larger body (4 to 30 across, 8 to 21 down)
    // forms the folder symbol, left of the box frame that starts at x = 36.
    c.RoundRect(4, 6, 16, 9, 1, kOrange, kOrange);
    c.RoundRect(4, 8, 30, 21, 2, Mix(kOrange, kWhite, 0.2), kOrange);
    c.RoundFrame(36, 0, 368, 24, 0, 1, Rgb(2, 123, 153));
    return c;
}

Canvas Track()
{
    Canvas c(440, 14);
    // The track and the fill share the same 440 x 14 size and 7-pixel end radius.
    c.RoundRect(0, 0, 440, 14, 7, Rgb(214, 226, 238), Rgb(236, 242, 248));
    c.RoundFrame(0, 0, 440, 14, 7, 1, Rgb(170, 196, 222));
    return c;
}

Canvas Fill()
{
    Canvas c(440, 14);
    c.RoundRect(0, 0, 440, 14, 7, Mix(kPrimary, kWhite, 0.3), kPrimaryDark);
    // The highlight runs from 6 to 434, inside the 7-pixel rounded ends.
    c.Line(6, 3, 434, 3, 1, Rgb(255, 255, 255, 0.4));
    return c;
}

Canvas Slide(TextPainter& text, int index)
{
    const int cx = 440, cy = 170;
    // index picks one entry from each of these three parallel arrays, so it must be 0, 1 or 2. The
    // caller uses exactly those values for pictures 147 to 149.
    const Colour tops[] = {Rgb(58, 150, 226), Rgb(66, 170, 120), Rgb(236, 140, 48)};
    const char8_t* titles[] = {u8"海量游戏  随心畅玩", u8"好友同桌  欢乐无限", u8"比赛天天有  大奖等你拿"};
    const char8_t* lines[] = {u8"棋牌、休闲、竞技，上百款游戏一站畅玩", u8"邀请好友一起游戏，聊天表情应有尽有",
                              u8"每日赛事不断，参与即有机会赢取丰厚奖品"};
    Canvas c(cx, cy);
    c.RoundRect(0, 0, cx, cy, 8, tops[index], Mix(tops[index], Rgb(0, 0, 0), 0.25));
    for (int i = 0; i < 5; ++i)
        c.Disc(360 + 18 * std::cos(i * 1.3), 70 + 16 * std::sin(i * 1.7), 26 - i * 4, Rgb(255, 255, 255, 0.12 + i * 0.05));
    text.At(c, titles[index], 24, kWhite, 28, 74, true);
    text.At(c, lines[index], 13, Rgb(255, 255, 255, 0.9), 30, 110);
    return c;
}

Canvas ResignBackground()
{
    const int cx = 400, cy = 190;
    Canvas g(cx, cy, kWhite);
    g.RoundRect(0, 0, cx, 24, 0, kPrimary, kPrimaryDark);
    // The dialog has a 24-pixel blue caption and a grey button band from y = 142 down.
    g.RoundRect(0, 142, cx, cy, 0, Rgb(244, 248, 252), Rgb(226, 236, 246));
    // A blue disc (radius 24, then a lighter 20 inside) with a white bar from 64 to 86 and a dot
    // at 93 below it forms the notice symbol at (48, 80).
    g.Disc(48, 80, 24, kPrimary);
    g.Disc(48, 80, 20, Mix(kPrimary, kWhite, 0.15));
    g.RoundRect(45.5, 64, 50.5, 86, 2, kWhite, kWhite);
    g.Disc(48, 93, 3, kWhite);
    g.RoundFrame(0, 0, cx, cy, 0, 1, kPrimaryDark);
    g.KeyCorners(2);
    return g;
}

// The welcome tip: a bubble pointing left at the icon.
Canvas Tip(TextPainter& text)
{
    const int cx = 211, cy = 74;
    Canvas c(cx, cy);
    // The bubble body starts at x = 14 and leaves the left 14 pixels for the pointer.
    c.RoundRect(14, 4, cx - 2, cy - 4, 10, Rgb(255, 250, 232), Rgb(255, 238, 196));
    c.RoundFrame(14, 4, cx - 2, cy - 4, 10, 1.2, kOrange);
    // The pointer, filled row by row over the bubble's edge.
    for (int y = 27; y <= 43; ++y) c.Line(2 + std::abs(y - 35) * 1.5, y + 0.5, 16, y + 0.5, 1, Rgb(255, 244, 214));
    // These two edges run from the tip at (2, 35) to (14.5, 27) and (14.5, 43), closely following
    // the fill's slope of 1.5.
    c.Line(2, 35, 14.5, 27, 1.2, kOrange);
    c.Line(2, 35, 14.5, 43, 1.2, kOrange);
    text.At(c, u8"游戏大厅在这里！", 14, kInk, 30, 32, true);
    text.At(c, u8"双击图标进入澄岚世界", 12, kGrey, 30, 54);
    return c;
}

}  // namespace

namespace {

bool DrawInstallerArt(TextPainter& text, const std::filesystem::path& folder)
{
    // Names each file after its resource number, so canvas 130 becomes "<folder>/130.png".
    auto save = [&folder](const Canvas& canvas, int id) {
        return canvas.Save((folder / (std::to_string(id) + ".png")).string());
    };
    // The && chain stops at the first failed save, so pictures after it are not written at all and
    // the function returns false.
    return save(Page(text, true), 130) && save(Page(text, false), 131) && save(CloseStrip(), 132) &&
           save(ButtonStrip(text, u8"取 消", 80, 28, false), 133) &&
           save(ButtonStrip(text, u8"上一步", 80, 28, false), 134) &&
           save(ButtonStrip(text, u8"安 装", 80, 28, true), 135) &&
           save(ButtonStrip(text, u8"完 成", 80, 28, true), 136) &&
           save(ButtonStrip(text, u8"我接受", 80, 28, true), 137) && save(Steps(text), 138) && save(Marker(), 139) &&
           save(ResignBackground(), 140) && save(ButtonStrip(text, u8"确 定", 80, 28, true), 141) &&
           save(CheckStrip(), 142) && save(ButtonStrip(text, u8"浏览…", 60, 24, false), 143) &&
           save(FolderFrame(), 144) && save(Track(), 145) && save(Fill(), 146) && save(Slide(text, 0), 147) &&
           save(Slide(text, 1), 148) && save(Slide(text, 2), 149) && save(Tip(text), 300);
}

}  // namespace

int InstallerArtMain(int argc, char** argv)
{
    // The function returns RunFolderArtCommand's result for the --installer switch, with
    // DrawInstallerArt as the drawing step.
    return RunFolderArtCommand(argc, argv, "--installer", "the installer's pictures", DrawInstallerArt);
}
