/*
 * Draws the plaza's pictures. Each Icon callback paints an 18-pixel icon at an x offset, so
 * DrawGameList can lay every icon into one strip. Keyed then turns that strip into a magenta-keyed
 * bitmap. The expand and enter buttons are saved as PNGs with alpha, the user panel's borders and
 * four-state buttons go out through WriteBmp, and the default pictures are saved as PNGs.
 * DrawGameTreeArt creates the three folders first, runs each drawer and gathers their results
 * without stopping. DrawDemoLogos reuses two of the icons with Keyed.
 */
#include "GameTreeArt.h"

#include "ChatArt.h"

#include <cmath>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr double kPi = 3.14159265358979323846;
const Colour kPrimary = Rgb(38, 132, 214), kPrimaryDark = Rgb(18, 92, 170), kPrimaryLight = Rgb(224, 239, 252);
const Colour kWhite = Rgb(255, 255, 255), kGrey = Rgb(150, 156, 164), kOrange = Rgb(246, 135, 40);
const Colour kGreen = Rgb(60, 160, 90), kRed = Rgb(214, 64, 52), kMagenta = Rgb(255, 0, 255);

using Icon = std::function<void(Canvas&, double)>;  // draws at x offset

void HallIcon(Canvas& c, double x)
{
    // The roof is two lines meeting at (9, 2.5) over the body, and the white rectangle is the
    // door.
    c.Line(x + 2.5, 9, x + 9, 2.5, 1.8, kOrange);
    c.Line(x + 9, 2.5, x + 15.5, 9, 1.8, kOrange);
    c.RoundRect(x + 4.5, 8.5, x + 13.5, 16, 1, kOrange, Rgb(222, 110, 20));
    c.RoundRect(x + 7.5, 11, x + 10.5, 16, 0.5, kWhite, kWhite);
}

Icon Folder(const Colour& colour)
{
    // Captures the colour by value, so the returned callback stays usable after the call. The tab
    // is drawn first, then the body, which fades from 25% toward white at its top down to the
    // plain colour.
    return [colour](Canvas& c, double x) {
        c.RoundRect(x + 1.5, 4, x + 8, 7, 1, colour, colour);
        c.RoundRect(x + 1.5, 5.5, x + 16.5, 15, 1.5, Mix(colour, kWhite, 0.25), colour);
    };
}

void GlobeIcon(Canvas& c, double x)
{
    c.Disc(x + 9, 9, 7, kPrimary);
    c.Disc(x + 9, 9, 5.6, Rgb(120, 190, 240));
    c.Line(x + 2.5, 9, x + 15.5, 9, 1, kPrimaryDark);
    c.Line(x + 9, 2.5, x + 9, 15.5, 1, kPrimaryDark);
    // The curved meridians: 17 dots on each side trace half-ellipses, 3.2 wide and 6.4 tall, from
    // top to bottom.
    for (int i = 0; i <= 16; ++i) {
        double a = -kPi / 2 + i * kPi / 16;
        c.Disc(x + 9 + 3.2 * std::cos(a), 9 + 6.4 * std::sin(a), 0.5, kPrimaryDark);
        c.Disc(x + 9 - 3.2 * std::cos(a), 9 + 6.4 * std::sin(a), 0.5, kPrimaryDark);
    }
}

void MissingIcon(Canvas& c, double x)
{
    c.RoundRect(x + 2, 2, x + 16, 16, 2.5, Rgb(214, 218, 224), Rgb(190, 196, 204));
    c.RoundFrame(x + 2, 2, x + 16, 16, 2.5, 1, kGrey);
    // A download arrow: the game can be had.
    c.Line(x + 9, 4.5, x + 9, 11.5, 1.8, kPrimaryDark);
    c.Line(x + 5.5, 8.5, x + 9, 12, 1.8, kPrimaryDark);
    c.Line(x + 12.5, 8.5, x + 9, 12, 1.8, kPrimaryDark);
    c.Line(x + 5, 14, x + 13, 14, 1.4, kPrimaryDark);
}

void RoomIcon(Canvas& c, double x)
{
    // A card table seen from above with two chairs.
    c.Disc(x + 9, 9, 5.5, kGreen);
    c.Disc(x + 9, 9, 4, Rgb(90, 190, 120));
    // The two chairs sit at the table's top and bottom edges.
    c.RoundRect(x + 7, 0.8, x + 11, 3, 1, kPrimaryDark, kPrimaryDark);
    c.RoundRect(x + 7, 15, x + 11, 17.2, 1, kPrimaryDark, kPrimaryDark);
    c.RoundRect(x + 7.5, 7.5, x + 10.5, 10.5, 0.5, kWhite, kWhite);
}

void EmptyIcon(Canvas& c, double x)
{
    c.Disc(x + 9, 9, 6.5, Rgb(170, 176, 184));
    c.Disc(x + 9, 9, 5.2, kWhite);
    // An "i" sign: the dot above, the stem below.
    c.Disc(x + 9, 6, 1.1, kGrey);
    c.Line(x + 9, 8.5, x + 9, 12.5, 1.8, kGrey);
}

void CardIcon(Canvas& c, double x)
{
    c.RoundRect(x + 3.5, 2, x + 13, 15, 1.5, kWhite, kPrimaryLight);
    c.RoundFrame(x + 3.5, 2, x + 13, 15, 1.5, 1, kPrimaryDark);
    c.Disc(x + 8.25, 8.5, 2.4, kRed);
}

void PhoneIcon(Canvas& c, double x)
{
    c.RoundRect(x + 5, 1.5, x + 13, 16.5, 2, kPrimaryDark, kPrimaryDark);
    c.RoundRect(x + 6.2, 3.5, x + 11.8, 13, 0.5, Rgb(150, 210, 250), Rgb(90, 170, 230));
    c.Disc(x + 9, 14.8, 0.8, kWhite);
}

void StarIcon(Canvas& c, double x)
{
    for (int i = 0; i < 5; ++i) {
        // Joins each point of the star to the one two steps on (b = a + 4 pi / 5), which draws a
        // pentagram of radius 7 around (9, 9.5).
        double a = -kPi / 2 + i * 2 * kPi / 5, b = a + 4 * kPi / 5;
        c.Line(x + 9 + 7 * std::cos(a), 9.5 + 7 * std::sin(a), x + 9 + 7 * std::cos(b), 9.5 + 7 * std::sin(b), 1.6,
               kOrange);
    }
}

bool DrawGameList(const fs::path& folder)
{
    // 0 hall, 1 a type, 2 web game, 3 an open folder, 4 module missing, 5 a
    // room and the mobile kind, 6 to 12 spares, 13 empty.
    std::vector<Icon> icons = {HallIcon, Folder(kOrange), GlobeIcon, Folder(kPrimary), MissingIcon, RoomIcon,
                               CardIcon, PhoneIcon, StarIcon, Folder(kGreen), CardIcon, PhoneIcon, StarIcon,
                               EmptyIcon};
    // Fourteen icons give a 252 x 18 strip. Icon i starts at x = 18 i, so its place in the vector
    // is its image-list index.
    Canvas strip(18 * int(icons.size()), 18);
    for (size_t i = 0; i < icons.size(); ++i) icons[i](strip, 18.0 * double(i));
    return WriteBmp((folder / "GameList.bmp").string(), Keyed(strip));
}

// Two frames side by side: collapsed (a right-pointing triangle), expanded
// (a down-pointing one).
bool DrawExpand(const fs::path& folder)
{
    // Two 12 x 12 frames side by side.
    Canvas c(24, 12);
    for (int frame = 0; frame < 2; ++frame) {
        double x = frame * 12;
        c.RoundRect(x + 0.5, 0.5, x + 11.5, 11.5, 2, kWhite, kPrimaryLight);
        c.RoundFrame(x + 0.5, 0.5, x + 11.5, 11.5, 2, 1, Rgb(140, 176, 214));
        if (frame == 0) {
            c.Line(x + 4.5, 3, x + 8, 6, 1.5, kPrimaryDark);
            c.Line(x + 8, 6, x + 4.5, 9, 1.5, kPrimaryDark);
        } else {
            c.Line(x + 3, 4.5, x + 6, 8, 1.5, kPrimaryDark);
            c.Line(x + 6, 8, x + 9, 4.5, 1.5, kPrimaryDark);
        }
    }
    return c.Save((folder / "Expand.png").string());
}

bool DrawEnter(TextPainter& text, const fs::path& folder)
{
    const int cx = 40, cy = 18;
    Canvas c(cx * 2, cy);
    for (int frame = 0; frame < 2; ++frame) {
        double x = frame * cx;
        // Frame 1 is darker, blending only 20% toward white at the top and ending in the dark blue
        // at the bottom.
        Colour top = frame == 1 ? Mix(kPrimary, kWhite, 0.2) : Mix(kPrimary, kWhite, 0.35);
        c.RoundRect(x + 0.5, 0.5, x + cx - 0.5, cy - 0.5, 4, top, frame == 1 ? kPrimaryDark : kPrimary);
        c.RoundFrame(x + 0.5, 0.5, x + cx - 0.5, cy - 0.5, 4, 1, kPrimaryDark);
        text.Centered(c, u8"进入", 12, kWhite, int(x), 0, int(x) + cx, cy, true);
    }
    return c.Save((folder / "enter.png").string());
}

bool DrawUserPanel(TextPainter& text, const fs::path& folder)
{
    const int cy = 118;
    bool ok = true;
    // Drawn over a background: the rounded edges blend with it.
    auto band = [&](int cx, int radiusSide, Colour background) {
        Canvas c(cx, cy, background);
        double left = radiusSide < 0 ? 0 : -8, right = radiusSide > 0 ? cx : cx + 8;
        c.RoundRect(left, 0, right, cy, radiusSide == 0 ? 0 : 6, Rgb(250, 252, 255), Rgb(226, 238, 250));
        c.RoundFrame(left, 0, right, cy, radiusSide == 0 ? 0 : 6, 1, Rgb(164, 196, 230));
        return c;
    };
    Canvas mid(4, cy);
    // The middle tile is a plain gradient whose top and bottom rows are set to the border colour.
    // It carries no side edges, so the tiles join without seams.
    mid.RoundRect(0, 0, 4, cy, 0, Rgb(250, 252, 255), Rgb(226, 238, 250));
    for (int x = 0; x < 4; ++x) mid.Set(x, 0, Rgb(164, 196, 230)), mid.Set(x, cy - 1, Rgb(164, 196, 230));
    // Outside the rounded corners (untouched over two backgrounds) the key
    // colour; the edge pixels blend with the view's light background, not
    // with the key, which would leave them pink.
    auto keyed = [&](int radiusSide) {
        // A pixel that stays pure white over white and pure black over black was never painted, so
        // it lies outside the corners and becomes the key. Every other pixel keeps its colour over
        // white.
        Canvas light = band(12, radiusSide, kWhite), other = band(12, radiusSide, Rgb(0, 0, 0));
        for (int y = 0; y < light.Height(); ++y)
            for (int x = 0; x < light.Width(); ++x) {
                Colour a = light.At(x, y), b = other.At(x, y);
                bool outside = a.r > 254 && a.g > 254 && a.b > 254 && b.r < 1 && b.g < 1 && b.b < 1;
                light.Set(x, y, outside ? kMagenta : Rgb(int(a.r), int(a.g), int(a.b)));
            }
        return light;
    };
    Canvas left = keyed(-1), right = keyed(1);
    ok = WriteBmp((folder / "BorderLeft.bmp").string(), left) && ok;
    ok = WriteBmp((folder / "BorderMid.bmp").string(), mid) && ok;
    // The name the plaza loads, as it spells it.
    ok = WriteBmp((folder / "BorderRightt.bmp").string(), right) && ok;
    struct Button {
        const char* name;
        const char8_t* label;
    } buttons[] = {{"Refresh_button.bmp", u8"刷新"}, {"Show_button.bmp", u8"秀场"}, {"Visualize_button.bmp", u8"形象"}};
    for (const Button& b : buttons) {
        const int cx = 44, h = 20;
        Canvas strip(cx * 4, h, Rgb(238, 245, 252));
        for (int cell = 0; cell < 4; ++cell) {
            double x = cell * cx;
            bool hover = cell == 1, pressed = cell == 2, disabled = cell == 3;
            Colour top = disabled ? Rgb(236, 239, 242) : pressed ? Rgb(200, 221, 242) : hover ? kWhite : Rgb(246, 250, 254);
            Colour bottom = disabled ? Rgb(226, 229, 232) : pressed ? Rgb(214, 230, 246) : hover ? kPrimaryLight : Rgb(226, 236, 248);
            strip.RoundRect(x + 0.5, 0.5, x + cx - 0.5, h - 0.5, 4, top, bottom);
            strip.RoundFrame(x + 0.5, 0.5, x + cx - 0.5, h - 0.5, 4, 1, disabled ? kGrey : hover ? kPrimary : Rgb(150, 184, 220));
            // The pressed cell moves its label box one pixel right and down.
            int shift = pressed ? 1 : 0;
            text.Centered(strip, b.label, 12, disabled ? kGrey : kPrimaryDark, int(x) + shift, shift, int(x) + cx + shift,
                          h + shift);
        }
        ok = WriteBmp((folder / b.name).string(), strip) && ok;
    }
    return ok;
}

// The player's picture before the portal's page has it: a figure on a soft
// ground, blue for men (gender 1), rose for women (gender 2).
Canvas DefaultPicture(const Colour& colour)
{
    const int cx = 72, cy = 90;
    Canvas c(cx, cy);
    // The ground fades from 85% to 65% toward white. The body's rectangle runs to cy + 10, below
    // the canvas, so only its top rounded corners show.
    c.RoundRect(0, 0, cx, cy, 0, Mix(colour, kWhite, 0.85), Mix(colour, kWhite, 0.65));
    c.Disc(cx / 2.0, 30, 13, Mix(colour, kWhite, 0.15));
    c.RoundRect(14, 48, cx - 14, cy + 10, 20, Mix(colour, kWhite, 0.15), colour);
    return c;
}

}  // namespace

// What is mostly covered is laid on white (the trees' background), the rest
// becomes the key colour, so no pink fringe shows round the edges.
Canvas Keyed(const Canvas& art)
{
    // The threshold is 0.45. For example, coverage 0.4 becomes the key, while 0.5 is half colour
    // and half white. Rgb and kMagenta both have alpha 1, so the output is fully opaque.
    Canvas out(art.Width(), art.Height());
    for (int y = 0; y < art.Height(); ++y)
        for (int x = 0; x < art.Width(); ++x) {
            Colour p = art.At(x, y);
            out.Set(x, y, p.a < 0.45 ? kMagenta : Mix(kWhite, Rgb(int(p.r), int(p.g), int(p.b)), p.a));
        }
    return out;
}

bool DrawGameTreeArt(TextPainter& text, const fs::path& res)
{
    fs::path tree = res / "GameTree", user = res / "UserInfo", show = res / "show";
    // The folders are created before any drawer writes into them.
    fs::create_directories(tree);
    fs::create_directories(user);
    fs::create_directories(show);
    bool ok = DrawGameList(tree);
    ok = DrawExpand(tree) && ok;
    ok = DrawEnter(text, tree) && ok;
    ok = DrawUserPanel(text, user) && ok;
    ok = DefaultPicture(kPrimary).Save((show / "male.png").string()) && ok;
    ok = DefaultPicture(Rgb(226, 96, 140)).Save((show / "female.png").string()) && ok;
    return ok;
}

bool DrawDemoLogos(const fs::path& folder)
{
    fs::create_directories(folder);
    // Each logo is drawn at offset 0 on its own 18 x 18 canvas and keyed. The files are numbered
    // from 1 as demo_logo_1.bmp and demo_logo_2.bmp.
    Icon logos[] = {CardIcon, StarIcon};
    bool ok = true;
    for (int i = 0; i < 2; ++i) {
        Canvas logo(18, 18);
        logos[i](logo, 0);
        ok = WriteBmp((folder / ("demo_logo_" + std::to_string(i + 1) + ".bmp")).string(), Keyed(logo)) && ok;
    }
    return ok;
}
