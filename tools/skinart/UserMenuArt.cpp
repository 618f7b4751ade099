#include "UserMenuArt.h"

#include "ChatArt.h"

#include <cmath>
#include <filesystem>
#include <numbers>

namespace {

const Colour kPrimary = Rgb(38, 132, 214), kPrimaryDark = Rgb(18, 92, 170), kPrimaryLight = Rgb(224, 239, 252);
const Colour kWhite = Rgb(255, 255, 255), kInk = Rgb(51, 56, 64), kGrey = Rgb(170, 176, 184);
const Colour kOrange = Rgb(246, 135, 40), kRed = Rgb(226, 68, 56), kTeal = Rgb(2, 123, 153);
const Colour kKey = Rgb(255, 0, 255);
// The frame's pale body and the strip's ground (Show_Flag's pixel (10, 10)).
const Colour kFrame = Rgb(236, 244, 251), kStripGround = Rgb(250, 252, 255);
const Colour kEdge = Rgb(160, 194, 226);

Colour Lighter(const Colour& c, double t) { return Mix(c, kWhite, t); }
Colour Darker(const Colour& c, double t) { return Mix(c, Rgb(0, 0, 0), t); }

// Pixels less than half covered become the key colour, the others are laid
// over `ground` and made opaque: a BMP keyed without pink fringes.
void KeyUncovered(Canvas& c, const Colour& ground)
{
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            Colour p = c.At(x, y);
            if (p.a < 0.5) {
                c.Set(x, y, kKey);
                continue;
            }
            c.Set(x, y, Mix(ground, Rgb(int(p.r), int(p.g), int(p.b)), p.a));
        }
}

// Four cells: normal, hover, pressed, disabled.
Canvas PanelButton(TextPainter& text, const char8_t* label, const Colour& accent)
{
    const int cx = 52, cy = 22;
    Canvas strip(cx * 4, cy);
    for (int cell = 0; cell < 4; ++cell) {
        Canvas c(cx, cy);
        bool hover = cell == 1, pressed = cell == 2, disabled = cell == 3;
        Colour top = disabled ? Rgb(238, 240, 242) : pressed ? Darker(accent, 0.1) : hover ? Lighter(accent, 0.2) : Lighter(accent, 0.08);
        Colour bottom = disabled ? Rgb(220, 224, 228) : pressed ? Darker(accent, 0.2) : hover ? accent : Darker(accent, 0.08);
        c.RoundRect(0.5, 0.5, cx - 0.5, cy - 0.5, 4, top, bottom);
        c.RoundFrame(0.5, 0.5, cx - 0.5, cy - 0.5, 4, 1, disabled ? kGrey : Darker(accent, 0.25));
        if (!pressed && !disabled) c.Line(4, 1.8, cx - 4, 1.8, 1, Rgb(255, 255, 255, 0.35));
        int shift = pressed ? 1 : 0;
        text.Centered(c, label, 12, disabled ? kGrey : kWhite, shift, shift, cx + shift, cy + shift, true);
        KeyUncovered(c, kFrame);
        strip.Draw(c, cell * cx, 0);
    }
    return strip;
}

// The band above the picture page: the panel's edge on top and left.
Canvas ShowTop(TextPainter& text)
{
    Canvas c(197, 24);
    c.RoundRect(0, 0, 197, 30, 4, kPrimary, kPrimaryDark);
    c.RoundFrame(0, 0, 197, 30, 4, 1, Darker(kPrimaryDark, 0.1));
    text.At(c, u8"个人形象", 12, kWhite, 10, 17, true);
    // A small figure at the right end: head and shoulders.
    c.Disc(180, 9, 3.5, Rgb(255, 255, 255, 0.85));
    c.RoundRect(173.5, 13.5, 186.5, 24, 5, Rgb(255, 255, 255, 0.85), Rgb(255, 255, 255, 0.85));
    KeyUncovered(c, kFrame);
    return c;
}

// The sides of the picture page: the frame's body, the panel's edge on the
// left, a dark hairline against the page.
Canvas ShowSide(int width, bool left)
{
    Canvas c(width, 219, kFrame);
    int page = left ? width - 1 : 0;
    for (int y = 0; y < 219; ++y) {
        c.Set(page, y, kEdge);
        if (left) c.Set(0, y, Darker(kPrimaryDark, 0.1));
        else c.Set(width - 1, y, kEdge);  // parts the picture column from the entries
    }
    return c;
}

Canvas ShowBottom()
{
    Canvas c(197, 28, kFrame);
    for (int x = 11; x < 184; ++x) c.Set(x, 0, kEdge);
    for (int y = 0; y < 28; ++y) {
        c.Set(0, y, Darker(kPrimaryDark, 0.1));
        c.Set(196, y, kEdge);
    }
    return c;
}

// Under the sign strip and the member level: a rounded card whose top part
// is the strip's ground.
Canvas ShowFlag()
{
    const int cx = 197, cy = 126;
    Canvas c(cx, cy);
    c.RoundRect(0, 0, cx, cy, 4, kFrame, kPrimaryLight);
    c.RoundRect(2, 2, cx - 4, 82, 2, kStripGround, kStripGround);
    c.RoundFrame(1.5, 1.5, cx - 3.5, 82.5, 2, 1, kEdge);
    for (int x = 10; x < cx - 10; x += 3) c.Set(x, 92, kEdge);  // a dotted rule above the level
    c.RoundFrame(0, 0, cx, cy, 4, 1, Darker(kPrimaryDark, 0.1));
    KeyUncovered(c, kFrame);
    return c;
}

// Sample signs: a small flag, star, heart, crown, diamond and shield.
Canvas Sign(int number)
{
    Canvas c(16, 16);
    switch (number) {
    case 1:
        c.Line(3.5, 2, 3.5, 15, 1.4, kInk);
        c.RoundRect(4, 2, 14, 9, 1, kRed, Darker(kRed, 0.15));
        break;
    case 2:
        for (int k = 0; k < 5; ++k) {
            double a = -std::numbers::pi / 2 + k * 2 * std::numbers::pi / 5;
            c.Line(8, 8.5, 8 + 7 * std::cos(a), 8.5 + 7 * std::sin(a), 2.6, kOrange);
        }
        c.Disc(8, 8.5, 3.5, Rgb(255, 200, 60));
        break;
    case 3:
        c.Disc(5.5, 6, 3.6, kRed);
        c.Disc(10.5, 6, 3.6, kRed);
        for (int i = 0; i < 8; ++i) c.Line(2 + i * 1.5, 7, 8, 14, 1.6, kRed);
        break;
    case 4:
        c.RoundRect(2, 7, 14, 13, 1, Rgb(250, 200, 60), kOrange);
        for (double x : {3.0, 8.0, 13.0}) c.Line(x, 8, x, 3, 2.2, Rgb(250, 200, 60));
        for (double x : {3.0, 8.0, 13.0}) c.Disc(x, 3, 1.4, kRed);
        break;
    case 5:
        for (int y = 0; y < 14; ++y) {
            double half = y < 5 ? 2 + y * 1.2 : 7 * (13 - y) / 8.0;
            c.Line(8 - half, 1.5 + y, 8 + half, 1.5 + y, 1, Lighter(kTeal, 0.1 + 0.03 * y));
        }
        break;
    default:
        c.RoundRect(3, 1, 13, 10, 2, kPrimary, kPrimaryDark);
        for (int i = 0; i < 5; ++i) c.Line(3 + i, 9 + i, 13 - i, 9 + i, 1, kPrimaryDark);
        c.Line(8, 3, 8, 11, 1.6, kWhite);
        break;
    }
    return c;
}

// Member levels 1 to 6: a badge whose colour deepens with the level, and
// the level's number.
Canvas MemberLevels(TextPainter& text)
{
    const int cx = 17, cy = 18, levels = 6;
    static const Colour colours[levels] = {Rgb(120, 190, 120), Rgb(60, 160, 200), kPrimary, kOrange, kRed,
                                           Rgb(150, 80, 200)};
    Canvas strip(cx * levels, cy, kWhite);
    for (int level = 0; level < levels; ++level) {
        // The room draws them opaque: the badge fills its cell, so that no
        // ground shows round it on the panel or in the list.
        Canvas c(cx, cy, kWhite);
        c.RoundRect(0, 0, cx, cy, 2, Lighter(colours[level], 0.15), Darker(colours[level], 0.1));
        char8_t digit[2] = {char8_t(u8'1' + level), 0};
        text.Centered(c, digit, 11, kWhite, 0, 0, cx, cy, true);
        strip.Draw(c, level * cx, 0);
    }
    return strip;
}

// The loading page's picture: a ring of dots growing round, 32 pixels, in
// one blue (the GIF's colour cube keeps it).
Canvas LoadingRing()
{
    Canvas c(32, 32);
    for (int k = 0; k < 8; ++k) {
        double a = k * std::numbers::pi / 4;
        c.Disc(16 + 11 * std::cos(a), 16 + 11 * std::sin(a), 1.4 + 0.28 * k, Rgb(0, 102, 204));
    }
    return c;
}

}  // namespace

bool DrawUserMenuArt(TextPainter& text, const std::string& resFolder)
{
    namespace fs = std::filesystem;
    fs::path show = fs::path(resFolder) / "ShowMenu", signs = fs::path(resFolder) / "sign";
    // "room\Icon" as the chat settings' icons have it: one folder on Windows.
    fs::path icons = fs::path(resFolder) / "room" / "Icon";
    fs::create_directories(show);
    fs::create_directories(signs);
    fs::create_directories(icons);
    bool ok = true;
    auto bmp = [&](const Canvas& canvas, const char* name) { ok = WriteBmp((show / name).string(), canvas) && ok; };
    bmp(PanelButton(text, u8"索要", kPrimary), "Request.bmp");
    bmp(PanelButton(text, u8"赠送", kOrange), "Gift.bmp");
    bmp(PanelButton(text, u8"购买", kTeal), "Buy.bmp");
    bmp(ShowTop(text), "Show_Top.bmp");
    bmp(ShowSide(11, true), "Show_Left.bmp");
    bmp(ShowSide(13, false), "Show_Right.bmp");
    bmp(ShowBottom(), "Show_Bottom.bmp");
    bmp(ShowFlag(), "Show_Flag.bmp");
    for (int number = 1; number <= 6; ++number)
        ok = Sign(number).Save((signs / (std::to_string(number) + ".png")).string()) && ok;
    // The room's member-level list takes 24-bit pictures, drawn opaque.
    ok = MemberLevels(text).SaveOpaque((icons / "MemberLevel.png").string()) && ok;
    fs::create_directories(fs::path(resFolder) / "show");
    ok = WriteGif((fs::path(resFolder) / "show" / "loading.gif").string(), LoadingRing()) && ok;
    return ok;
}
