// The palette is the lobby's: its blues, white, warm orange; the tables'
// felt is each game's own colour.
#include "RoomArt.h"

#include "AniWriter.h"
#include "ChatArt.h"
#include "GameTreeArt.h"
#include "IcoWriter.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Used only by SettingIcon to space the gear's eight teeth by pi / 4.
constexpr double kPi = 3.14159265358979323846;
const Colour kPrimary = Rgb(38, 132, 214), kPrimaryDark = Rgb(18, 92, 170), kPrimaryLight = Rgb(224, 239, 252);
const Colour kWhite = Rgb(255, 255, 255), kGrey = Rgb(150, 156, 164), kOrange = Rgb(246, 135, 40);
const Colour kGreen = Rgb(60, 160, 90), kRed = Rgb(214, 64, 52);
const Colour kInk = Rgb(51, 56, 64), kWood = Rgb(150, 98, 56), kSkin = Rgb(246, 208, 170);

Colour Lighter(const Colour& c, double t) { return Mix(c, kWhite, t); }
Colour Darker(const Colour& c, double t) { return Mix(c, Rgb(0, 0, 0), t); }


// The way from a chair's side to the table: 0 the chair above the table, 1
// right of it, 2 below, 3 left of it.
void TowardTable(int side, double& dx, double& dy)
{
    // (dx, dy) is the unit step from the chair toward the table, with y pointing down. Side 0
    // (chair above) gives (0, 1); side 1 (chair right) gives (-1, 0).
    static const double kX[] = {0, -1, 0, 1}, kY[] = {1, 0, -1, 0};
    dx = kX[side % 4];
    dy = kY[side % 4];
}

// The cell size of each chair and player frame; the strips place frame n at x = 40 n.
constexpr int kSeat = 40;

Canvas ChairFrame(int side, const Colour& seat, const Colour& back)
{
    Canvas c(kSeat, kSeat);
    double dx, dy;
    TowardTable(side, dx, dy);
    c.RoundRect(8, 8, 32, 32, 6, Lighter(seat, 0.2), seat);
    c.RoundFrame(8, 8, 32, 32, 6, 1, Darker(seat, 0.3));
    // The backrest on the side away from the table.
    double bx = 20 - dx * 14, by = 20 - dy * 14;
    if (dx != 0) c.RoundRect(bx - 3, 6, bx + 3, 34, 3, back, Darker(back, 0.2));
    else c.RoundRect(6, by - 3, 34, by + 3, 3, back, Darker(back, 0.2));
    return c;
}

Canvas ChairStrip(const Colour& seat, const Colour& back)
{
    Canvas strip(4 * kSeat, kSeat);
    // Frames run left to right in side order 0 to 3, which gives a 160 x 40 strip.
    for (int side = 0; side < 4; ++side) strip.Draw(ChairFrame(side, seat, back), side * kSeat, 0);
    return strip;
}

Colour FaceColour(int face)
{
    static const Colour kShirts[] = {kPrimary, kOrange, kGreen, kRed, Rgb(150, 80, 200), Rgb(2, 123, 153),
                                     Rgb(210, 170, 40), Rgb(90, 100, 120)};
    // The face number wraps around eight shirt colours, so faces 1 and 9 share orange.
    return kShirts[size_t(face) % (sizeof(kShirts) / sizeof(kShirts[0]))];
}

// A player seen from above on a chair's side: shoulders, head and hair;
// while playing, cards held toward the table.
Canvas PlayerFrame(int face, int side, bool playing)
{
    Canvas c(kSeat, kSeat);
    double dx, dy;
    TowardTable(side, dx, dy);
    Colour shirt = FaceColour(face), hair = face % 3 == 0 ? Rgb(120, 70, 30) : Rgb(40, 36, 34);
    // The shoulders sit 3 pixels away from the table, the head 2 pixels toward it and the hair 1.5
    // pixels away. The hair disc therefore shows at the back of the head.
    double sx = 20 - dx * 3, sy = 20 - dy * 3;
    if (dx != 0) c.RoundRect(sx - 6, 7, sx + 6, 33, 6, Lighter(shirt, 0.15), shirt);
    else c.RoundRect(7, sy - 6, 33, sy + 6, 6, Lighter(shirt, 0.15), shirt);
    c.Disc(20 + dx * 2, 20 + dy * 2, 7.5, kSkin);
    c.Disc(20 - dx * 1.5, 20 - dy * 1.5, 6.2, hair);
    if (playing) {
        for (int k = -1; k <= 1; ++k) {
            // The three cards are placed 13 pixels toward the table and spread 4 pixels apart
            // across that direction. For side 0 they sit at x = 24, 20 and 16, all at y = 33.
            double cx = 20 + dx * 13 - dy * k * 4, cy = 20 + dy * 13 + dx * k * 4;
            c.RoundRect(cx - 3, cy - 3, cx + 3, cy + 3, 1, kWhite, kPrimaryLight);
            c.RoundFrame(cx - 3, cy - 3, cx + 3, cy + 3, 1, 0.8, kPrimaryDark);
        }
    }
    return c;
}

Canvas PlayerStrip(int face)
{
    Canvas strip(32 * kSeat, kSeat);
    // 32 frames in a 1280 x 40 strip. frame % 4 picks the side, so each group of four covers all
    // sides. Only frames 8 to 15 show cards being held.
    for (int frame = 0; frame < 32; ++frame) strip.Draw(PlayerFrame(face, frame % 4, frame >= 8 && frame < 16), frame * kSeat, 0);
    return strip;
}

// The list's small faces: a round face in a colour of its own.
Canvas SmallFace(int number)
{
    Canvas c(18, 18);
    Colour ground = Lighter(FaceColour(number), 0.25);
    c.Disc(9, 9, 8.2, ground);
    c.Disc(9, 10, 5.6, kSkin);
    // The hair colour alternates by parity here, unlike PlayerFrame, which chooses by face % 3.
    c.Disc(9, 6.5, 4.2, number % 2 == 0 ? Rgb(40, 36, 34) : Rgb(120, 70, 30));
    c.Disc(7, 10.5, 0.8, kInk);
    c.Disc(11, 10.5, 0.8, kInk);
    c.Line(7.5, 13, 10.5, 13, 0.9, kRed);
    return c;
}

using Glyph = std::function<void(Canvas&, double)>;

// Statuses 1 to 7: standing, seated, ready, watching, playing, offline,
// sleeping.
std::vector<Glyph> StatusGlyphs()
{
    // Returns a drawing closure bound to one colour, so the standing glyph and the offline glyph
    // draw the same figure.
    auto figure = [](const Colour& colour) {
        return [colour](Canvas& c, double x) {
            c.Disc(x + 9, 4.5, 2.8, colour);
            c.RoundRect(x + 5.5, 8, x + 12.5, 16, 2.5, colour, Darker(colour, 0.15));
        };
    };
    // The returned glyphs are in status order, so entry i (from 0) is status i + 1. GlyphStrip
    // then puts it at x = 18 i.
    return {
        figure(kGrey),
        [](Canvas& c, double x) {
            c.RoundRect(x + 3, 9, x + 15, 13, 1.5, kPrimary, kPrimaryDark);
            c.RoundRect(x + 3, 3, x + 6, 16, 1.5, kPrimary, kPrimaryDark);
        },
        [](Canvas& c, double x) {
            c.Disc(x + 9, 9, 7.5, kGreen);
            c.Line(x + 5, 9.5, x + 8, 12.5, 1.8, kWhite);
            c.Line(x + 8, 12.5, x + 13.5, 5.5, 1.8, kWhite);
        },
        [](Canvas& c, double x) {
            c.RoundRect(x + 1.5, 5, x + 16.5, 13, 4, kPrimaryLight, kPrimaryLight);
            c.RoundFrame(x + 1.5, 5, x + 16.5, 13, 4, 1.2, kPrimaryDark);
            c.Disc(x + 9, 9, 2.6, kPrimaryDark);
        },
        [](Canvas& c, double x) {
            c.RoundRect(x + 2.5, 3.5, x + 10.5, 14.5, 1.5, kWhite, kPrimaryLight);
            c.RoundFrame(x + 2.5, 3.5, x + 10.5, 14.5, 1.5, 1, kPrimaryDark);
            c.RoundRect(x + 7.5, 5.5, x + 15.5, 16.5, 1.5, kWhite, kPrimaryLight);
            c.RoundFrame(x + 7.5, 5.5, x + 15.5, 16.5, 1.5, 1, kRed);
        },
        [figure](Canvas& c, double x) {
            // The offline glyph is the grey standing figure with a red cross over it.
            figure(kGrey)(c, x);
            c.Line(x + 3, 3, x + 15, 15, 2, kRed);
            c.Line(x + 15, 3, x + 3, 15, 2, kRed);
        },
        [](Canvas& c, double x) {
            c.Disc(x + 8, 10, 6.5, Rgb(250, 200, 60));
            c.Disc(x + 11, 8, 5.5, Rgb(255, 255, 255, 0));
            for (double at : {3.0, 6.5}) c.Line(x + 11 + at / 2, at, x + 15 + at / 2, at, 1.1, kPrimaryDark);
        },
    };
}

// The compact tree's cells, 16 pixels: 0 a game, 5 the room the user is in,
// 7 another room, 13 a text-only entry; the others plain.
std::vector<Glyph> TreeGlyphs()
{
    Glyph game = [](Canvas& c, double x) {
        c.RoundRect(x + 2.5, 1.5, x + 11.5, 14.5, 1.5, kWhite, kPrimaryLight);
        c.RoundFrame(x + 2.5, 1.5, x + 11.5, 14.5, 1.5, 1, kPrimaryDark);
        c.RoundRect(x + 5.5, 3.5, x + 14.5, 15.5, 1.5, kWhite, kPrimaryLight);
        c.RoundFrame(x + 5.5, 3.5, x + 14.5, 15.5, 1.5, 1, kOrange);
    };
    auto door = [](const Colour& colour, bool star) {
        return [colour, star](Canvas& c, double x) {
            c.RoundRect(x + 3, 1.5, x + 13, 15.5, 2, Lighter(colour, 0.2), colour);
            c.Disc(x + 10.5, 9, 1.1, kWhite);
            if (star) c.Disc(x + 13, 3, 3, kOrange);
        };
    };
    Glyph text = [](Canvas& c, double x) { c.Disc(x + 8, 8, 2.2, kGrey); };
    Glyph plain = [](Canvas& c, double x) { c.RoundFrame(x + 3, 3, x + 13, 13, 2, 1, kGrey); };
    // All fourteen cells start as the plain square; only cells 0, 5, 7 and 13 are replaced.
    std::vector<Glyph> glyphs(14, plain);
    glyphs[0] = game;
    glyphs[5] = door(kGreen, true);
    glyphs[7] = door(kPrimary, false);
    glyphs[13] = text;
    return glyphs;
}

Canvas GlyphStrip(const std::vector<Glyph>& glyphs, int cell)
{
    Canvas strip(cell * int(glyphs.size()), cell);
    // Every glyph draws into the one shared strip, offset by its cell's left edge. A glyph must
    // therefore keep its shapes within x to x + cell to stay clear of its neighbours.
    for (size_t i = 0; i < glyphs.size(); ++i) glyphs[i](strip, double(cell) * double(i));
    return strip;
}

// Cursors, 32 pixels with the hot spot at (6, 2): an arrow, and beside it
// the sign of what a click does, blinking between two frames.
IconImage CursorFrame(const Glyph& sign, bool lit)
{
    Canvas c(32, 32);
    // The arrow: a white body with a dark outline.
    const double arrow[][2] = {{6, 2}, {6, 22}, {11, 17}, {15, 26}, {18, 25}, {14, 16}, {21, 16}};
    // The outline closes the polygon: j wraps the last point (21, 16) back to the tip at (6, 2).
    for (int i = 0; i < 7; ++i) {
        int j = (i + 1) % 7;
        c.Line(arrow[i][0], arrow[i][1], arrow[j][0], arrow[j][1], 1.6, kInk);
    }
    for (int y = 4; y < 24; ++y)
        for (int x = 7; x < 20; ++x) {
            double fy = y - 2, fx = x - 6;
            // A pixel counts as inside while fx < 0.72 fy, and below row 16 only within the
            // narrowing tail band. For example, (10, 10) gives fx = 4 < 5.76 and y < 16, so it is
            // inside.
            bool inside = fx < fy * 0.72 && (y < 16 || (x < 13 + (y - 16) * 0.4 && x > 10 + (y - 16) * 0.45));
            // Only pixels that the outline left mostly transparent (alpha below 0.5) are filled
            // white, so the dark strokes drawn first stay visible.
            if (inside && c.At(x, y).a < 0.5) c.Set(x, y, kWhite);
        }
    // The sign is drawn only in the lit frame, so the two frames alternate between arrow with sign
    // and bare arrow. The signs here ignore the x argument and draw in the lower right (19 to 31).
    if (lit) sign(c, 0);
    return {32, c.Rgba()};
}

bool WriteCursor(const fs::path& path, const Glyph& sign)
{
    // The lit frame comes first, and the hot spot passed is (6, 2), the arrow's tip.
    return WriteAni(path.string(), {CursorFrame(sign, true), CursorFrame(sign, false)}, 6, 2, 30);
}

// The demo games' tables, 100 x 80: a rounded board on a wooden rim, its
// felt in the game's colour; while playing, cards and chips in the middle.
Canvas TablePicture(const Colour& felt, bool playing, int width = 100, int height = 80)
{
    Canvas c(width, height);
    c.RoundRect(1, 1, width - 1, height - 1, 18, Lighter(kWood, 0.15), Darker(kWood, 0.2));
    // The felt is inset 6 pixels inside the wooden rim, with radius 14 against the rim's 18.
    c.RoundRect(6, 6, width - 6, height - 6, 14, Lighter(felt, 0.12), Darker(felt, 0.12));
    c.RoundFrame(6, 6, width - 6, height - 6, 14, 1, Darker(felt, 0.35));
    if (playing) {
        double mx = width / 2.0, my = height / 2.0;
        for (int k = -2; k <= 2; ++k) {
            // Five 10-pixel cards step 9 pixels apart and overlap by 1. On a 100 x 80 table they
            // start at x = 27, 36, 45, 54 and 63. Even k (-2, 0, 2) gets a red frame and odd k
            // gets ink.
            double x = mx + k * 9 - 5;
            c.RoundRect(x, my - 9, x + 10, my + 5, 1.5, kWhite, kPrimaryLight);
            c.RoundFrame(x, my - 9, x + 10, my + 5, 1.5, 1, k % 2 == 0 ? kRed : kInk);
        }
        c.Disc(mx - 14, my + 12, 4, kOrange);
        c.Disc(mx + 14, my + 12, 4, kRed);
        c.Disc(mx, my + 14, 4, kPrimary);
    }
    return c;
}

Canvas HandPicture()
{
    Canvas c(18, 18);
    c.Disc(9, 9, 8.5, kGreen);
    c.RoundRect(5.5, 7, 12.5, 14.5, 2.5, kSkin, Darker(kSkin, 0.1));
    // Four finger bars 1.8 pixels apart; the outer two (f = 0 and f = 3) start 1.5 pixels lower.
    for (int f = 0; f < 4; ++f) c.RoundRect(5.6 + f * 1.8, 3 + (f == 0 || f == 3 ? 1.5 : 0), 7 + f * 1.8, 9, 0.7, kSkin, kSkin);
    return c;
}

Canvas LockPicture()
{
    Canvas c(20, 24);
    c.RoundFrame(4.5, 1.5, 15.5, 14, 5, 2.2, kGrey);
    // The body is drawn after the shackle and covers its lower part from y = 10, so only the arch
    // shows above it.
    c.RoundRect(2, 10, 18, 23, 3, Rgb(250, 200, 60), Darker(Rgb(250, 200, 60), 0.25));
    c.Disc(10, 15.5, 1.8, kInk);
    c.Line(10, 16, 10, 20, 1.5, kInk);
    return c;
}

// The table password dialog's icon: a padlock in the lobby's blue with a
// key's bow and bit across its body.
void TablePassIcon(Canvas& c, double s)
{
    // Drawn on a 16-unit grid times s; WriteDrawnIcon calls it with s = 2 for the 32-pixel image
    // and s = 1 for the 16-pixel one.
    c.RoundFrame(4.5 * s, 1.2 * s, 11.5 * s, 9 * s, 3.2 * s, 1.6 * s, kPrimaryDark);
    c.RoundRect(2.5 * s, 6.5 * s, 13.5 * s, 15 * s, 2 * s, kPrimary, kPrimaryDark);
    c.Disc(6 * s, 10.8 * s, 1.8 * s, kOrange);
    c.Line(7.5 * s, 10.8 * s, 12 * s, 10.8 * s, 1.2 * s, kOrange);
    c.Line(10.5 * s, 10.8 * s, 10.5 * s, 12.6 * s, 1 * s, kOrange);
    c.Disc(6 * s, 10.8 * s, 0.7 * s, kPrimaryDark);
}

// The table rule dialog's icon: a gear, pale within a blue rim so that it
// reads on a white page and on the blue caption alike, its hub blue.
void SettingIcon(Canvas& c, double s)
{
    const double cx = 8 * s, cy = 8 * s;
    // Each tooth is a wide dark stroke from radius 4.5 s to 7.2 s, overlaid by a thinner pale
    // stroke that stops at 6.6 s, which leaves a dark rim around the pale tooth.
    for (int tooth = 0; tooth < 8; ++tooth) {
        const double a = tooth * kPi / 4;
        c.Line(cx + 4.5 * s * std::cos(a), cy + 4.5 * s * std::sin(a), cx + 7.2 * s * std::cos(a),
               cy + 7.2 * s * std::sin(a), 2.8 * s, kPrimaryDark);
        c.Line(cx + 4.5 * s * std::cos(a), cy + 4.5 * s * std::sin(a), cx + 6.6 * s * std::cos(a),
               cy + 6.6 * s * std::sin(a), 1.4 * s, kPrimaryLight);
    }
    // The discs are drawn after the teeth, so they cover the teeth's inner ends and form the body,
    // the pale face and the blue hub.
    c.Disc(cx, cy, 5.6 * s, kPrimaryDark);
    c.Disc(cx, cy, 4.6 * s, kPrimaryLight);
    c.Disc(cx, cy, 2.2 * s, kPrimary);
}

// The user finder's icon: a magnifying glass, its lens pale blue behind a
// blue rim, its handle orange.
void SearchIcon(Canvas& c, double s)
{
    // The handle is drawn first; the lens discs then cover its inner end.
    c.Line(10 * s, 10 * s, 14.6 * s, 14.6 * s, 3 * s, kOrange);
    c.Disc(6.5 * s, 6.5 * s, 5.6 * s, kPrimaryDark);
    c.Disc(6.5 * s, 6.5 * s, 4.2 * s, kPrimaryLight);
    c.Line(4.2 * s, 5.2 * s, 5.4 * s, 3.9 * s, 1.1 * s, kWhite);
}

bool DrawGameTables(const fs::path& folder, const Colour& felt, int width, int height)
{
    // The folder is created first. Every save then runs even if an earlier one failed, and the
    // result reports whether all four succeeded.
    fs::create_directories(folder);
    bool ok = TablePicture(felt, false, width, height).Save((folder / "TableNormal.png").string());
    ok = TablePicture(felt, true, width, height).Save((folder / "TablePlaying.png").string()) && ok;
    ok = HandPicture().Save((folder / "Hand.png").string()) && ok;
    ok = LockPicture().Save((folder / "Lock.png").string()) && ok;
    return ok;
}

}  // namespace

bool DrawRoomArt(const fs::path& res)
{
    // One folder a name, as Windows sees them ("Table" and "table" are one).
    fs::path table = res / "Table", icons = res / "room" / "Icon";
    // Every output folder is created before any picture is drawn.
    for (const fs::path& folder : {table / "Player", table / "Cursor", table / "face", icons, res / "GameTree"})
        fs::create_directories(folder);
    // Two chair strips: the plain one and the coloured ChairEx.
    bool ok = ChairStrip(Rgb(190, 140, 90), kWood).Save((table / "Chair.png").string());
    ok = ChairStrip(Rgb(230, 90, 80), Rgb(200, 160, 50)).Save((table / "ChairEx.png").string()) && ok;
    // The player strips are numbered 1 to 12 and the small faces 1 to 20. Both take their colours
    // from FaceColour by the same number.
    for (int face = 1; face <= 12; ++face)
        ok = PlayerStrip(face).Save((table / "Player" / (std::to_string(face) + ".png")).string()) && ok;
    for (int face = 1; face <= 20; ++face)
        ok = SmallFace(face).Save((table / "face" / (std::to_string(face) + ".png")).string()) && ok;
    // Seven 18-pixel status cells make a 126 x 18 strip, keyed before it is written as a BMP.
    ok = WriteBmp((icons / "UserStatus.bmp").string(), Keyed(GlyphStrip(StatusGlyphs(), 18))) && ok;
    ok = WriteDrawnIcon((icons / "TablePass.ico").string(), TablePassIcon) && ok;
    ok = WriteDrawnIcon((icons / "setting.ico").string(), SettingIcon) && ok;
    ok = WriteDrawnIcon((icons / "search.ico").string(), SearchIcon) && ok;
    // Fourteen 16-pixel cells give a 224 x 16 strip.
    ok = WriteBmp((res / "GameTree" / "GameList2.bmp").string(), Keyed(GlyphStrip(TreeGlyphs(), 16))) && ok;

    // The cursor signs ignore the x argument and draw at fixed spots in the lower right of the
    // 32-pixel frame, beside the arrow's tail.
    Glyph down = [](Canvas& c, double) {
        c.RoundRect(19, 19, 31, 31, 3, kGreen, Darker(kGreen, 0.2));
        c.Line(25, 21, 25, 28, 1.8, kWhite);
        c.Line(22, 25.5, 25, 28.5, 1.8, kWhite);
        c.Line(28, 25.5, 25, 28.5, 1.8, kWhite);
    };
    Glyph up = [](Canvas& c, double) {
        c.RoundRect(19, 19, 31, 31, 3, kOrange, Darker(kOrange, 0.2));
        c.Line(25, 22, 25, 29, 1.8, kWhite);
        c.Line(22, 24.5, 25, 21.5, 1.8, kWhite);
        c.Line(28, 24.5, 25, 21.5, 1.8, kWhite);
    };
    Glyph kick = [](Canvas& c, double) {
        c.Disc(25, 25, 6.5, kRed);
        c.Line(21.5, 21.5, 28.5, 28.5, 2, kWhite);
        c.Line(28.5, 21.5, 21.5, 28.5, 2, kWhite);
    };
    ok = WriteCursor(table / "Cursor" / "SitDown.ani", down) && ok;
    ok = WriteCursor(table / "Cursor" / "StandUp.ani", up) && ok;
    ok = WriteCursor(table / "Cursor" / "Kick.ani", kick) && ok;
    return ok;
}

bool DrawDemoTables(const fs::path& folder)
{
    bool ok = DrawGameTables(folder / "DemoCards", Rgb(34, 120, 74), 100, 80);
    ok = DrawGameTables(folder / "DemoChess", Rgb(196, 150, 80), 100, 80) && ok;
    ok = DrawGameTables(folder / "DemoStars", Rgb(40, 60, 120), 100, 80) && ok;
    ok = DrawGameTables(folder / "DemoMahjong", Rgb(30, 110, 110), 100, 80) && ok;
    // Four of the folders use 100 x 80 tables; Dezi's tables are 90 x 70.
    ok = DrawGameTables(folder / "Dezi", Rgb(120, 40, 60), 90, 70) && ok;
    return ok;
}
