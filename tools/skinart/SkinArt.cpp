// Draws the skin's pictures into a resource folder:
//   skinart <font file> <res folder> [<calendar source>]
// With the calendar source (the readable solarEx.dat) it also draws each
// listed day's date skin. Draws the login window's icon into a file:
//   skinart --icon <icon file>
// One palette for all of them: the blues of the login window's boxes and
// links, white bodies, warm orange for events and warnings.
#include "Canvas.h"
#include "ChatArt.h"
#include "ChatSettingsArt.h"
#include "GameTreeArt.h"
#include "IcoWriter.h"
#include "InstallerArt.h"
#include "LobbyArt.h"
#include "MatchArt.h"
#include "RoomArt.h"
#include "UninstallArt.h"
#include "SkinLibraryArt.h"
#include "RoomViewArt.h"
#include "ShellWindowsArt.h"
#include "UpdaterArt.h"
#include "UserMenuArt.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const Colour kPrimary = Rgb(38, 132, 214), kPrimaryDark = Rgb(18, 92, 170), kPrimaryLight = Rgb(224, 239, 252);
const Colour kTeal = Rgb(2, 123, 153), kWhite = Rgb(255, 255, 255), kInk = Rgb(51, 56, 64);
const Colour kGrey = Rgb(170, 176, 184), kPaleGrey = Rgb(236, 239, 242), kOrange = Rgb(246, 135, 40);
const Colour kRed = Rgb(226, 68, 56);

// Mix's last argument is the share of its second colour: at y 163 the body gradient below passes 0
// and gets pure white. So Lighter(kPrimary, 0.18) moves the blue 18% of the way to white, and
// Darker does the same towards black.
Colour Lighter(const Colour& c, double t) { return Mix(c, kWhite, t); }
Colour Darker(const Colour& c, double t) { return Mix(c, Rgb(0, 0, 0), t); }

// Primary is a filled blue face, Secondary a pale face with a blue frame, and Ghost has no face
// until it is hovered or pressed.
enum class Kind { Primary, Secondary, Ghost };

// Four cells side by side: normal, hover, pressed, disabled.
Canvas ButtonStrip(TextPainter& text, int cx, int cy, Kind kind, const char8_t* label, int size)
{
    // Each state is drawn on its own canvas and then copied in at cell * cx. For cx 118 the strip
    // is 472 wide and the pressed cell starts at x 236.
    Canvas strip(cx * 4, cy);
    for (int cell = 0; cell < 4; ++cell) {
        Canvas c(cx, cy);
        bool hover = cell == 1, pressed = cell == 2, disabled = cell == 3;
        Colour ink = kWhite;
        if (kind == Kind::Primary) {
            Colour top = disabled ? kPaleGrey : pressed ? kPrimaryDark : hover ? Lighter(kPrimary, 0.18) : Lighter(kPrimary, 0.08);
            Colour bottom = disabled ? Rgb(220, 224, 228) : pressed ? Darker(kPrimary, 0.1) : hover ? kPrimary : Darker(kPrimary, 0.08);
            c.RoundRect(0.5, 0.5, cx - 0.5, cy - 0.5, 5, top, bottom);
            c.RoundFrame(0.5, 0.5, cx - 0.5, cy - 0.5, 5, 1, disabled ? kGrey : Darker(kPrimaryDark, pressed ? 0.2 : 0.05));
            // A soft highlight along the upper edge reads as a raised face.
            if (!pressed && !disabled) c.Line(5, 1.8, cx - 5, 1.8, 1, Rgb(255, 255, 255, 0.35));
            ink = disabled ? kGrey : kWhite;
        } else if (kind == Kind::Secondary) {
            Colour top = disabled ? kPaleGrey : pressed ? Rgb(214, 230, 246) : hover ? kWhite : Rgb(250, 252, 254);
            Colour bottom = disabled ? Rgb(226, 229, 232) : pressed ? Rgb(200, 221, 242) : hover ? kPrimaryLight : Rgb(232, 239, 246);
            c.RoundRect(0.5, 0.5, cx - 0.5, cy - 0.5, 5, top, bottom);
            c.RoundFrame(0.5, 0.5, cx - 0.5, cy - 0.5, 5, 1, disabled ? kGrey : hover || pressed ? kPrimary : Rgb(160, 190, 220));
            ink = disabled ? kGrey : kPrimaryDark;
        } else {
            if (hover || pressed) c.RoundRect(0, 0, cx, cy, 4, Rgb(38, 132, 214, pressed ? 0.22 : 0.12), Rgb(38, 132, 214, pressed ? 0.22 : 0.12));
            ink = disabled ? kGrey : kPrimaryDark;
        }
        // The pressed cell moves its label one pixel right and down, inside a box moved by the
        // same amount, so the face looks pushed in. Only Primary passes true as the last argument
        // to Centered.
        int shift = pressed ? 1 : 0;
        text.Centered(c, label, size, ink, shift, shift, cx + shift, cy + shift, kind == Kind::Primary);
        strip.Draw(c, cell * cx, 0);
    }
    return strip;
}

// The banner's colours and slogan: the everyday skin, the event banner and
// each festival's.
struct Theme {
    // The sky runs from top to bottom, the sun is a single disc, and the two hill colours paint
    // the back pair of discs and the front disc. The slogan is drawn twice, once as a shadow and
    // once in white.
    Colour skyTop, skyBottom, sun, hillBack, hillFront;
    std::u8string slogan;
    // The title bar defaults to the skin's blues; FestivalTheme overrides both ends.
    Colour titleTop = kPrimaryDark, titleBottom = kPrimary;
};

const Theme kEveryday{Rgb(92, 172, 238), Rgb(204, 232, 252), Rgb(255, 252, 230, 0.85), Rgb(64, 160, 150, 0.75),
                      Rgb(34, 128, 128), u8"澄岚游戏 · 快乐相伴"};
// The event banner uses warm oranges and keeps the default blue title bar.
const Theme kEvent{Rgb(255, 176, 88), Rgb(255, 226, 170), Rgb(255, 244, 214, 0.9), Rgb(236, 120, 60, 0.75),
                   Rgb(214, 84, 48), u8"周末狂欢 · 好礼天天送"};

// The login window's background: title bar, banner, body.
Canvas Ground(TextPainter& text, const Theme& theme)
{
    // The ground is a fixed 470 by 372, and Strip draws its bars at the same 470 width.
    const int cx = 470, cy = 372;
    Canvas g(cx, cy, kWhite);
    g.RoundRect(0, 0, cx, cy, 0, kWhite, Rgb(242, 246, 250));
    // Title bar.
    g.RoundRect(0, 0, cx, 30, 0, theme.titleTop, theme.titleBottom);
    // The logo is a white disc, a smaller disc in the title colour inside it, and a small white
    // dot set up and to the right.
    g.Disc(18, 15, 8, kWhite);
    g.Disc(18, 15, 5, theme.titleBottom);
    g.Disc(20.5, 12.5, 2.2, kWhite);
    text.At(g, u8"澄岚世界", 14, kWhite, 32, 20, true);
    // Banner: sky, sun, hills, slogan.
    g.RoundRect(1, 30, 469, 163, 0, theme.skyTop, theme.skyBottom);
    g.Disc(390, 62, 22, theme.sun);
    // These are three cloud puffs at x 80, 106 and 132, with the middle one 6 pixels higher (y 64
    // against 70).
    for (int i = 0; i < 3; ++i) g.Disc(80 + i * 26, 70 - (i % 2) * 6, 18, Rgb(255, 255, 255, 0.55));
    g.Disc(300, 86, 14, Rgb(255, 255, 255, 0.45));
    g.Disc(322, 82, 18, Rgb(255, 255, 255, 0.45));
    // The hill centres lie below the banner, at y 260 to 330, so only their tops show. The loop
    // that follows repaints every row from 163 down, wiping what spills into the body.
    g.Disc(120, 260, 135, theme.hillBack);
    g.Disc(380, 280, 150, theme.hillBack);
    g.Disc(250, 330, 190, theme.hillFront);
    // The hills stop at the banner's lower edge.
    for (int y = 163; y < cy; ++y)
        for (int x = 0; x < cx; ++x) g.Set(x, y, Mix(kWhite, Rgb(242, 246, 250), double(y - 163) / (cy - 163)));
    // The pointer stays valid only while theme lives, and theme outlives both calls below.
    const char8_t* slogan = theme.slogan.c_str();
    // The shadow is drawn first, 2 pixels right and down at 18% black, so the white slogan drawn
    // after it sits on top.
    text.Centered(g, slogan, 24, Rgb(0, 0, 0, 0.18), 2, 92, cx + 2, 130, true);
    text.Centered(g, slogan, 24, kWhite, 0, 90, cx, 128, true);
    // The body: a hairline under the banner, the band of the line choice.
    g.RoundRect(1, 163, 469, 164, 0, Rgb(210, 222, 236), Rgb(210, 222, 236));
    // The lower band starts at y 320 and runs to the last row above the frame; the next line draws
    // its top hairline.
    g.RoundRect(1, 320, 469, cy - 1, 0, Rgb(236, 241, 246), Rgb(228, 234, 241));
    g.RoundRect(1, 320, 469, 321, 0, Rgb(214, 223, 233), Rgb(214, 223, 233));
    g.RoundFrame(0, 0, cx, cy, 0, 1, kPrimaryDark);
    // KeyCorners runs after the frame, so the corner pixels it marks are not painted over by
    // anything drawn later.
    g.KeyCorners(3);
    return g;
}

// The cells are normal, hover, pressed and disabled. Cell 0 has no plate, and only the cross
// shows. Festival skins pass their accent instead of red.
Canvas CloseStrip(const Colour& hover = kRed)
{
    const int cx = 51, cy = 28;
    Canvas strip(cx * 4, cy);
    for (int cell = 0; cell < 4; ++cell) {
        Canvas c(cx, cy);
        if (cell == 1) c.RoundRect(0, 0, cx, cy, 0, Lighter(hover, 0.12), hover);
        if (cell == 2) c.RoundRect(0, 0, cx, cy, 0, Darker(hover, 0.15), Darker(hover, 0.25));
        Colour ink = cell == 3 ? Rgb(255, 255, 255, 0.45) : kWhite;
        // The cross is two 10-pixel diagonals centred at (25.5, 14) and is drawn in every state;
        // the disabled state fades it to 45% white.
        double mx = cx / 2.0, my = cy / 2.0;
        c.Line(mx - 5, my - 5, mx + 5, my + 5, 1.8, ink);
        c.Line(mx + 5, my - 5, mx - 5, my + 5, 1.8, ink);
        strip.Draw(c, cell * cx, 0);
    }
    return strip;
}

// There are two 14-pixel cells: unchecked at x 0 and checked at x 14.
Canvas CheckStrip()
{
    const int size = 14;
    Canvas strip(size * 2, size);
    Canvas off(size, size), on(size, size);
    off.RoundRect(0.5, 0.5, size - 0.5, size - 0.5, 2.5, kWhite, Rgb(240, 244, 248));
    off.RoundFrame(0.5, 0.5, size - 0.5, size - 0.5, 2.5, 1, Rgb(150, 164, 180));
    on.RoundRect(0.5, 0.5, size - 0.5, size - 0.5, 2.5, Lighter(kPrimary, 0.1), kPrimaryDark);
    on.Line(3.5, 7.2, 6, 9.8, 1.8, kWhite);
    on.Line(6, 9.8, 10.8, 4.2, 1.8, kWhite);
    strip.Draw(off, 0, 0);
    strip.Draw(on, size, 0);
    return strip;
}

// This is a down chevron in four states. Hover gets a pale plate, pressed a blue one with white
// ink, and disabled grey ink.
Canvas PullStrip()
{
    const int cx = 20, cy = 24;
    Canvas strip(cx * 4, cy);
    for (int cell = 0; cell < 4; ++cell) {
        Canvas c(cx, cy);
        if (cell == 1) c.RoundRect(1, 2, cx - 1, cy - 2, 3, kPrimaryLight, kPrimaryLight);
        if (cell == 2) c.RoundRect(1, 2, cx - 1, cy - 2, 3, kPrimary, kPrimaryDark);
        Colour ink = cell == 2 ? kWhite : cell == 3 ? kGrey : kPrimaryDark;
        c.Line(6, 10, 10, 14, 1.6, ink);
        c.Line(10, 14, 14, 10, 1.6, ink);
        strip.Draw(c, cell * cx, 0);
    }
    return strip;
}

// The cross on a disc stays white in all four cells; only the plate changes, with translucent
// white for normal and disabled, red for hover and a darker red for pressed.
Canvas MoveStrip()
{
    const int size = 14;
    Canvas strip(size * 4, size);
    for (int cell = 0; cell < 4; ++cell) {
        Canvas c(size, size);
        Colour plate = cell == 1 ? kRed : cell == 2 ? Darker(kRed, 0.2) : cell == 3 ? Rgb(255, 255, 255, 0.3) : Rgb(255, 255, 255, 0.35);
        c.Disc(7, 7, 6.5, plate);
        c.Line(4.5, 4.5, 9.5, 9.5, 1.5, kWhite);
        c.Line(9.5, 4.5, 4.5, 9.5, 1.5, kWhite);
        strip.Draw(c, cell * size, 0);
    }
    return strip;
}

// A pointing bubble for the login window's tips, with a soft shadow.
Canvas Tip(TextPainter& text, const char8_t* message)
{
    // The box starts at y 8 to leave room for the pointer. Its shadow is the same rounded box
    // moved 2 pixels right and down.
    const int cx = 196, cy = 44;
    Canvas c(cx, cy);
    c.RoundRect(3, 10, cx - 1, cy - 1, 6, Rgb(0, 0, 0, 0.10), Rgb(0, 0, 0, 0.10));
    c.RoundRect(1, 8, cx - 3, cy - 3, 6, Rgb(255, 251, 236), Rgb(255, 244, 214));
    c.RoundFrame(1, 8, cx - 3, cy - 3, 6, 1, Rgb(236, 178, 92));
    // Row r spans x 16 - r to 16 + r at y r + 1. Row 0 is the single pixel (16, 1), and row 7
    // covers x 9 to 23 at y 8. Its fill there overwrites the box's top frame, so the pointer opens
    // into the box; the two edge pixels of each row take the frame colour.
    for (int row = 0; row < 8; ++row)  // the pointer, up towards the box
        for (int x = 16 - row; x <= 16 + row; ++x) c.Blend(x, row + 1, x == 16 - row || x == 16 + row ? Rgb(236, 178, 92) : Rgb(255, 251, 236), 1.0);
    // The orange disc holds the "!" mark, and the message starts at x 32 to the right of it.
    c.Disc(18, 24.5, 8, kOrange);
    text.Centered(c, u8"!", 13, kWhite, 10, 16, 26, 33, true);
    text.At(c, message, 12, kInk, 32, 29);
    return c;
}

// A round badge with a mark for the dialogs' icons.
Canvas Badge(TextPainter& text, const Colour& colour, const char8_t* mark)
{
    // The shadow disc sits half a pixel right and 1.5 pixels lower. The lighter inner disc of
    // radius 21 leaves a 4-pixel rim in the plain colour.
    Canvas c(56, 56);
    c.Disc(28.5, 29.5, 25, Rgb(0, 0, 0, 0.10));
    c.Disc(28, 28, 25, colour);
    c.Disc(28, 28, 21, Lighter(colour, 0.12));
    text.Centered(c, mark, 30, kWhite, 0, 0, 56, 56, true);
    return c;
}

Canvas Lock()
{
    Canvas c(56, 56);
    c.Disc(28, 28, 25, Lighter(kRed, 0.05));
    // The shackle is a 3-pixel rounded outline. Its lower half is covered by the body drawn next,
    // so only the arch shows above y 24.
    c.RoundFrame(19, 12, 37, 34, 8, 3, kWhite);
    c.RoundRect(15, 24, 41, 44, 3, kWhite, Rgb(240, 240, 240));
    // The keyhole is a dot with a short stroke below it, in the badge's red.
    c.Disc(28, 32, 3, kRed);
    c.Line(28, 33, 28, 38, 2.4, kRed);
    return c;
}

// Dialog background with its caption band; `corner` keyed pixels. The title
// starts at titleX: the alert and the password dialogs put their 56-pixel icon
// at (14, 10), over the band's left end.
Canvas DialogGround(TextPainter& text, int cx, int cy, const char8_t* title, int corner, bool bottomCorners = true,
                    int titleX = 12)
{
    Canvas c(cx, cy, kWhite);
    c.RoundRect(0, 0, cx, cy, 0, kWhite, Rgb(244, 247, 250));
    c.RoundRect(0, 0, cx, 30, 0, kPrimaryDark, kPrimary);
    text.At(c, title, 13, kWhite, titleX, 20, true);
    // With bottomCorners, a 46-pixel button band with a hairline on top closes the dialog, and all
    // four corners are keyed.
    if (bottomCorners) {
        c.RoundRect(0, cy - 46, cx, cy, 0, Rgb(236, 241, 246), Rgb(228, 234, 241));
        c.RoundRect(0, cy - 46, cx, cy - 45, 0, Rgb(214, 223, 233), Rgb(214, 223, 233));
        c.RoundFrame(0, 0, cx, cy, 0, 1, kPrimaryDark);
        c.KeyCorners(corner);
    } else {
        // Without bottomCorners, the frame extends two rows past the canvas, so no bottom edge is
        // drawn. After keying, the pixels in the last `corner` rows whose red is 255 and green is
        // 0 are turned back to kPrimary, which leaves only the top corners cut. For title.png (640
        // by 30, corner 3) these are rows 27 to 29.
        c.RoundFrame(0, 0, cx, cy + 2, 0, 1, kPrimaryDark);
        c.KeyCorners(corner);
        for (int y = cy - corner; y < cy; ++y)  // only the upper corners are cut
            for (int x = 0; x < cx; ++x)
                if (c.At(x, y).g == 0 && c.At(x, y).r == 255) c.Set(x, y, kPrimary);
    }
    return c;
}

Canvas Strip(const Colour& top, const Colour& bottom)
{
    // This is a 4-pixel bar at the ground's 470 width. The everyday bar uses the skin's blues, and
    // each festival bar uses its accent.
    Canvas strip(470, 4);
    strip.RoundRect(0, 0, 470, 4, 0, top, bottom);
    return strip;
}

// A festival of the calendar source: "entry MM-DD FLAGS # greeting".
struct Festival {
    // Month and day stay 0 only until a line parses; lines that fail are never stored.
    int month = 0, day = 0;
    std::u8string greeting;
};

std::vector<Festival> ReadFestivals(const std::string& path, bool& ok)
{
    std::vector<Festival> festivals;
    std::ifstream in(path);
    // ok reports only whether the file opened. A file that opens but has no matching lines gives
    // an empty list with ok true.
    ok = bool(in);
    for (std::string line; std::getline(in, line);) {
        Festival festival;
        unsigned flags = 0;
        // A line must yield all three numbers or it is skipped. %i also takes 0x hex flags. For
        // example, "entry 01-05 0x3 # text" gives month 1 and day 5.
        if (std::sscanf(line.c_str(), " entry %d-%d %i", &festival.month, &festival.day, &flags) != 3) continue;
        size_t mark = line.find('#');
        // The greeting is everything after the first '#', with leading spaces removed. When there
        // is no '#', or only spaces follow it, the greeting is empty, and find_first_not_of then
        // returns npos, which erases the whole string. The bytes are copied unchanged into the
        // u8string.
        std::string greeting = mark == std::string::npos ? "" : line.substr(mark + 1);
        greeting.erase(0, greeting.find_first_not_of(' '));
        festival.greeting.assign(greeting.begin(), greeting.end());
        festivals.push_back(festival);
    }
    return festivals;
}

// The festival's banner, close button and strip in one of the skin's accents,
// taken in turn.
Theme FestivalTheme(const Festival& festival, int index, Colour& accent)
{
    // Accents repeat every four festivals: index 0 is red, 1 orange, 2 teal, 3 blue, and 4 red
    // again.
    static const Colour accents[] = {kRed, kOrange, kTeal, kPrimary};
    accent = accents[index % 4];
    // The sky runs from the accent just darkened to 72% towards white. The back hills are
    // translucent white and the front hill is 20% darker than the accent.
    Theme theme{Darker(accent, 0.05), Lighter(accent, 0.72), Rgb(255, 250, 226, 0.9), Rgb(255, 255, 255, 0.28),
                Darker(accent, 0.2), festival.greeting};
    // A festival with no greeting shows the everyday slogan.
    if (theme.slogan.empty()) theme.slogan = kEveryday.slogan;
    // The title bar takes the festival's colour too, a shade deeper than the sky.
    theme.titleTop = Darker(accent, 0.3);
    theme.titleBottom = Darker(accent, 0.12);
    return theme;
}

// The login window's icon: a game pad on a blue tile. Each size has its own
// geometry, so that the small one keeps whole-pixel edges instead of a blur.
struct Box {
    // These are the corners of a rounded rectangle in icon pixels, with its radius.
    double x0, y0, x1, y1, radius;
};
// Each size sets its own tile, pad body, two grip discs, shadow offset, cross bars and two
// buttons.
struct IconLayout {
    int size;
    Box tile, body;
    double gripLeft, gripRight, gripY, gripRadius, shadow;
    Box crossAcross, crossDown, upperButton, lowerButton;
};

const IconLayout kIcon32{32, {1, 0.5, 31, 30.5, 7}, {5, 10, 27, 21, 5.5}, 9.5, 22.5, 20, 4.5, 1.2,
                         {7, 14, 13, 16, 0.5}, {9, 12, 11, 18, 0.5}, {22, 11, 25, 14, 1.5}, {19, 15, 22, 18, 1.5}};
// The 16-pixel layout gives the cross and buttons a radius of 0 and whole-pixel edges.
const IconLayout kIcon16{16, {0.5, 0, 15.5, 15, 3.5}, {2, 5, 14, 10, 2.5}, 4.5, 11.5, 10, 2.5, 1,
                         {3, 7, 6, 8, 0}, {4, 6, 5, 9, 0}, {11, 6, 12, 7, 0}, {10, 8, 11, 9, 0}};

Canvas LoginIcon(const IconLayout& l)
{
    Canvas c(l.size, l.size);
    // dy moves a box down. The tile's shadow and the pad's shadow reuse their own boxes with this
    // offset.
    auto fill = [&](const Box& b, const Colour& top, const Colour& bottom, double dy = 0) {
        c.RoundRect(b.x0, b.y0 + dy, b.x1, b.y1 + dy, b.radius, top, bottom);
    };
    fill(l.tile, Rgb(0, 0, 0, 0.18), Rgb(0, 0, 0, 0.18), 1);
    fill(l.tile, Lighter(kPrimary, 0.15), kPrimaryDark);
    c.RoundFrame(l.tile.x0, l.tile.y0, l.tile.x1, l.tile.y1, l.tile.radius, 1, Darker(kPrimaryDark, 0.1));
    // The pad, white over a soft shadow.
    for (double dy : {l.shadow, 0.0}) {
        Colour body = dy > 0 ? Rgb(0, 0, 0, 0.22) : kWhite;
        fill(l.body, body, body, dy);
        c.Disc(l.gripLeft, l.gripY + dy, l.gripRadius, body);
        c.Disc(l.gripRight, l.gripY + dy, l.gripRadius, body);
    }
    fill(l.crossAcross, kPrimaryDark, kPrimaryDark);
    fill(l.crossDown, kPrimaryDark, kPrimaryDark);
    fill(l.upperButton, kRed, kRed);
    fill(l.lowerButton, kOrange, kOrange);
    return c;
}

}  // namespace

int main(int argc, char** argv)
{
    // Modes are tried in this order. The three *ArtMain calls return a negative number to pass,
    // and main continues to the next test.
    if (argc == 3 && std::string(argv[1]) == "--uninstall") return DrawUninstallArt(argv[2]) ? 0 : 1;
    if (int done = UpdaterArtMain(argc, argv); done >= 0) return done;
    if (int done = InstallerArtMain(argc, argv); done >= 0) return done;
    if (int done = LobbyArtMain(argc, argv); done >= 0) return done;
    if (argc == 3 && std::string(argv[1]) == "--demo-logos") return DrawDemoLogos(argv[2]) ? 0 : 1;
    if (argc == 3 && std::string(argv[1]) == "--demo-tables") return DrawDemoTables(argv[2]) ? 0 : 1;
    if (argc == 3 && std::string(argv[1]) == "--icon") {
        std::vector<IconImage> images;
        // The ICO gets the 32-pixel image first and the 16-pixel one second.
        for (const IconLayout* layout : {&kIcon32, &kIcon16}) images.push_back({layout->size, LoginIcon(*layout).Rgba()});
        if (WriteIco(argv[2], images)) return 0;
        std::fprintf(stderr, "skinart: cannot write %s\n", argv[2]);
        return 1;
    }
    // A wrong argument count exits with 2. Font, write or read failures exit with 1.
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: skinart <font file> <res folder> [<calendar source>]\n       skinart --icon <icon file>\n");
        return 2;
    }
    TextPainter text(argv[1]);
    if (!text.Ok()) {
        std::fprintf(stderr, "skinart: cannot read font %s\n", argv[1]);
        return 1;
    }
    std::filesystem::path logon = std::filesystem::path(argv[2]) / "logon";
    // This create_directories overload has no error_code, so a failure throws instead of
    // returning.
    std::filesystem::create_directories(logon);
    bool ok = true;
    // Save is called before `&& ok` is checked. Every picture is attempted even after an earlier
    // one fails, and ok stays false once any save fails.
    auto save = [&](const Canvas& canvas, const char* name) { ok = canvas.Save((logon / name).string()) && ok; };

    save(Ground(text, kEveryday), "ground.png");
    save(Ground(text, kEvent), "unique.png");
    save(Strip(kPrimary, kPrimaryDark), "BMblue.png");
    save(CloseStrip(), "finish.png");
    if (argc == 4) {
        // The date skins of the calendar's days, named by month and day.
        bool read = false;
        std::vector<Festival> festivals = ReadFestivals(argv[3], read);
        if (!read) std::fprintf(stderr, "skinart: cannot read %s\n", argv[3]);
        // An unreadable calendar marks the run as failed but goes on. The festival list is then
        // empty and only the solar folder is created.
        ok = read && ok;
        std::filesystem::create_directories(logon / "solar");
        for (size_t i = 0; i < festivals.size(); ++i) {
            Colour accent;
            Theme theme = FestivalTheme(festivals[i], int(i), accent);
            // The numbers are not padded: month 1 day 5 gives "1-5.png", saved as
            // solar/back~1-5.png, shut~1-5.png and blue~1-5.png. Two entries for the same day
            // write to the same files, and the later one wins.
            std::string day = std::to_string(festivals[i].month) + "-" + std::to_string(festivals[i].day) + ".png";
            save(Ground(text, theme), ("solar/back~" + day).c_str());
            save(CloseStrip(accent), ("solar/shut~" + day).c_str());
            save(Strip(accent, Darker(accent, 0.25)), ("solar/blue~" + day).c_str());
        }
    }
    // Each button is a strip of four equal cells, so the picture is 4 times cx wide; the login
    // button is 472 by 46.
    save(ButtonStrip(text, 118, 46, Kind::Primary, u8"登  录", 18), "deziUp.png");
    save(ButtonStrip(text, 118, 32, Kind::Secondary, u8"QQ联合登录", 13), "QQDezi.png");
    save(ButtonStrip(text, 118, 30, Kind::Secondary, u8"联系客服", 13), "service.png");
    save(ButtonStrip(text, 40, 22, Kind::Ghost, u8"线路", 12), "install.png");
    save(ButtonStrip(text, 68, 28, Kind::Secondary, u8"取  消", 13), "cancel.png");
    save(ButtonStrip(text, 68, 28, Kind::Primary, u8"确  定", 13), "define.png");
    save(ButtonStrip(text, 76, 28, Kind::Primary, u8"找回密码", 13), "search.png");
    save(CheckStrip(), "check.png");
    save(PullStrip(), "pull.png");
    save(MoveStrip(), "move.png");
    save(Tip(text, u8"请输入您的账号"), "accounts.png");
    save(Tip(text, u8"请输入您的密码"), "password.png");
    save(Tip(text, u8"公共电脑请勿记住密码"), "remember.png");
    save(Tip(text, u8"请先阅读并同意用户条款"), "acceptAR.png");
    // Wide enough for the alert's close button (finish.png, 51 pixels) at x 396.
    save(DialogGround(text, 448, 190, u8"温馨提示", 2, true, 80), "errors.png");
    save(Badge(text, kOrange, u8"!"), "prompt.png");
    save(Lock(), "header.png");
    // The caption-only dialog is 640 by 30 with no bottom band. Only its top corners end up cut.
    save(DialogGround(text, 640, 30, u8"QQ联合登录", 3, false), "title.png");
    // These drawers get the res folder itself, not logon. Each one runs even when an earlier one
    // failed, because the call comes before `&& ok`.
    ok = DrawChatArt(argv[2]) && ok;
    ok = DrawSkinLibraryArt(argv[2]) && ok;
    ok = DrawShellWindowsArt(text, argv[2]) && ok;
    ok = DrawChatSettingsArt(text, argv[2]) && ok;
    ok = DrawUserMenuArt(text, argv[2]) && ok;
    ok = DrawGameTreeArt(text, argv[2]) && ok;
    ok = DrawRoomViewArt(text, argv[2]) && ok;
    ok = DrawRoomArt(argv[2]) && ok;
    ok = DrawMatchArt(text, argv[2]) && ok;
    // The message names the logon folder, though a failure may have come from any of the drawers
    // above.
    if (!ok) std::fprintf(stderr, "skinart: could not write every picture under %s\n", logon.string().c_str());
    return ok ? 0 : 1;
}
