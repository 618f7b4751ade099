// The lobby's small windows in the login window's palette: its blues, white
// bodies and ink, the warning red for closing.
#include "ShellWindowsArt.h"

#include "ChatArt.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const Colour kPrimary = Rgb(38, 132, 214), kPrimaryDark = Rgb(18, 92, 170), kPrimaryLight = Rgb(224, 239, 252);
const Colour kWhite = Rgb(255, 255, 255), kInk = Rgb(51, 56, 64), kGrey = Rgb(170, 176, 184);
const Colour kRed = Rgb(226, 68, 56), kMagenta = Rgb(255, 0, 255);
constexpr double kPi = 3.14159265358979323846;

Colour Lighter(const Colour& c, double t) { return Mix(c, kWhite, t); }
Colour Darker(const Colour& c, double t) { return Mix(c, Rgb(0, 0, 0), t); }

// For pictures without alpha that the skin cuts with the key colour: pixels
// mostly clear (outside the shapes, which are drawn opaque) become magenta,
// the rest is laid over the colour they will stand on, so that soft edges do
// not fringe pink.
Canvas KeyedOver(const Canvas& picture, const Colour& ground)
{
    Canvas out(picture.Width(), picture.Height(), kMagenta);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            Colour p = picture.At(x, y);
            if (p.a < 0.35) continue;
            out.Set(x, y, ground);
            out.Blend(x, y, p, 1.0);
        }
    return out;
}

Canvas Slice(const Canvas& from, int x0, int width)
{
    Canvas out(width, from.Height());
    for (int y = 0; y < from.Height(); ++y)
        for (int x = 0; x < width; ++x) out.Set(x, y, from.At(x0 + x, y));
    return out;
}

// ---------------------------------------------------------------------------
// Status window: a deep blue box, the spinner's place at (26, 22), the text
// from (100, 35).

Canvas StatusBox()
{
    const int cx = 320, cy = 84;
    Canvas c(cx, cy);
    // A soft shadow below, the box, a light rim.
    c.RoundRect(1, 2, cx - 1, cy, 8, Rgb(0, 0, 0, 0.08), Rgb(0, 0, 0, 0.14));
    c.RoundRect(1, 0, cx - 1, cy - 2, 8, Rgb(30, 110, 196, 0.95), Rgb(14, 74, 144, 0.95));
    c.RoundFrame(1, 0, cx - 1, cy - 2, 8, 1, Rgb(120, 180, 236, 0.9));
    c.Line(12, 2.5, cx - 12, 2.5, 1, Rgb(255, 255, 255, 0.22));
    c.Disc(46, 42, 25, Rgb(255, 255, 255, 0.07));
    c.Line(86, 24, 86, 60, 1, Rgb(255, 255, 255, 0.16));
    return c;
}

// Fourteen frames of 40 × 40: a ring of dots with a bright head running round.
Canvas Spinner()
{
    const int frames = 14, size = 40;
    Canvas strip(frames * size, size);
    for (int frame = 0; frame < frames; ++frame)
        for (int dot = 0; dot < frames; ++dot) {
            double angle = 2 * kPi * dot / frames - kPi / 2;
            int behind = (frame - dot + frames) % frames;
            double alpha = std::max(0.16, 1.0 - behind / 7.0);
            double radius = behind == 0 ? 3.0 : 2.4;
            strip.Disc(frame * size + 20 + 14 * std::cos(angle), 20 + 14 * std::sin(angle), radius,
                       Rgb(255, 255, 255, alpha));
        }
    return strip;
}

// ---------------------------------------------------------------------------
// About box.

Canvas Logo(TextPainter& text)
{
    Canvas c(250, 64);
    c.RoundRect(5, 6, 59, 60, 12, Rgb(0, 0, 0, 0.14), Rgb(0, 0, 0, 0.14));
    c.RoundRect(4, 4, 58, 58, 12, Lighter(kPrimary, 0.15), kPrimaryDark);
    // A game pad, white.
    c.RoundRect(13, 22, 49, 40, 8, kWhite, kWhite);
    c.Disc(20, 40, 7, kWhite);
    c.Disc(42, 40, 7, kWhite);
    c.RoundRect(16, 29, 26, 33, 1, kPrimaryDark, kPrimaryDark);
    c.RoundRect(19, 26, 23, 36, 1, kPrimaryDark, kPrimaryDark);
    c.Disc(40, 28, 2.6, kRed);
    c.Disc(35, 33, 2.6, Rgb(246, 135, 40));
    text.At(c, u8"澄岚世界", 30, kPrimaryDark, 70, 38, true);
    text.At(c, u8"TALORIA  GAME  HALL", 11, kGrey, 72, 56);
    return c;
}

// ---------------------------------------------------------------------------
// Tabs: a face of 16 pixels cut into left end (6), middle (4) and right end
// (6), three states each (normal, hover, selected), 25 high, standing on the
// frame's blue band.

constexpr int kTabHeight = 25, kTabEnd = 6, kTabMiddle = 4;

Canvas TabFace(int state)
{
    const int cx = 2 * kTabEnd + kTabMiddle;
    Canvas c(cx, kTabHeight);
    // Opaque, as the lighter blues of the band it stands on.
    Colour top = state == 2 ? kWhite : Lighter(kPrimary, state == 1 ? 0.42 : 0.24);
    Colour bottom = state == 2 ? Rgb(246, 248, 251) : Lighter(kPrimary, state == 1 ? 0.30 : 0.12);
    // Rounded at the top only: the shape runs on below the picture.
    c.RoundRect(0, 0, cx, kTabHeight + 6, 5, top, bottom);
    c.RoundFrame(0, 0, cx, kTabHeight + 6, 5, 1, state == 2 ? Rgb(255, 255, 255) : Lighter(kPrimary, 0.5));
    return c;
}

bool DrawTabs(const fs::path& folder)
{
    fs::create_directories(folder);
    const char* names[] = {"tab_item_left.bmp", "tab_item_mid.bmp", "tab_item_right.bmp"};
    const int starts[] = {0, kTabEnd, kTabEnd + kTabMiddle}, widths[] = {kTabEnd, kTabMiddle, kTabEnd};
    bool ok = true;
    for (int part = 0; part < 3; ++part) {
        Canvas strip(widths[part] * 3, kTabHeight);
        for (int state = 0; state < 3; ++state)
            strip.Draw(KeyedOver(Slice(TabFace(state), starts[part], widths[part]), kPrimary), state * widths[part], 0);
        ok = WriteBmp((folder / names[part]).string(), strip) && ok;
    }
    // The close box: 14 × 14 cells, normal, hover, pressed.
    const int size = 14;
    Canvas close(size * 3, size);
    for (int state = 0; state < 3; ++state) {
        Canvas c(size, size);
        // A faint plate keeps the cross readable on the blue tabs and the white one.
        c.Disc(7, 7, 6.5, state == 2 ? Darker(kRed, 0.2) : state == 1 ? kRed : Rgb(255, 255, 255, 0.45));
        Colour ink = state > 0 ? kWhite : Rgb(60, 84, 112);
        c.Line(4.5, 4.5, 9.5, 9.5, 1.5, ink);
        c.Line(9.5, 4.5, 4.5, 9.5, 1.5, ink);
        close.Draw(c, state * size, 0);
    }
    return close.Save((folder / "close.png").string()) && ok;
}

// ---------------------------------------------------------------------------
// The maximise button as a check box: 41 × 18 cells, normal, hover, pressed,
// disabled with the maximise glyph, then the same with the restore glyph.

Canvas WindowButton(int state, bool restore)
{
    const int cx = 41, cy = 18;
    Canvas c(cx, cy);
    if (state == 1) c.RoundRect(0, 0, cx, cy, 0, Lighter(kPrimaryDark, 0.3), Lighter(kPrimaryDark, 0.18));
    if (state == 2) c.RoundRect(0, 0, cx, cy, 0, Darker(kPrimaryDark, 0.22), Darker(kPrimaryDark, 0.14));
    Colour ink = state == 3 ? Lighter(kPrimaryDark, 0.45) : kWhite;
    double shift = state == 2 ? 1 : 0;
    if (restore) {
        // The window behind shows only above and right of the one in front.
        double x = shift, y = shift;
        c.RoundRect(18 + x, 4 + y, 26 + x, 5 + y, 0, ink, ink);
        c.RoundRect(25 + x, 4 + y, 26 + x, 11 + y, 0, ink, ink);
        c.RoundRect(18 + x, 4 + y, 19 + x, 7 + y, 0, ink, ink);
        c.RoundRect(23 + x, 10 + y, 26 + x, 11 + y, 0, ink, ink);
        c.RoundFrame(15 + shift, 7 + shift, 23 + shift, 14 + shift, 0, 1, ink);
        c.RoundRect(15 + shift, 7 + shift, 23 + shift, 8 + shift, 0, ink, ink);
    } else {
        c.RoundFrame(16 + shift, 4 + shift, 26 + shift, 14 + shift, 0, 1, ink);
        c.RoundRect(16 + shift, 4 + shift, 26 + shift, 6 + shift, 0, ink, ink);
    }
    return c;
}

bool DrawMaximiseButton(const fs::path& folder)
{
    fs::create_directories(folder);
    Canvas strip(41 * 8, 18);
    for (int cell = 0; cell < 8; ++cell) strip.Draw(KeyedOver(WindowButton(cell % 4, cell >= 4), kPrimaryDark), cell * 41, 0);
    return WriteBmp((folder / "MaxBtn.bmp").string(), strip);
}

// ---------------------------------------------------------------------------
// Skin colour window: three tracks of 124 × 9 stacked (hue, saturation,
// lightness), and a thumb of 12 × 19.

Colour Hue(double degrees)
{
    double h = std::fmod(degrees, 360.0) / 60.0;
    double x = 1 - std::fabs(std::fmod(h, 2.0) - 1);
    double r = 0, g = 0, b = 0;
    if (h < 1) r = 1, g = x;
    else if (h < 2) r = x, g = 1;
    else if (h < 3) g = 1, b = x;
    else if (h < 4) g = x, b = 1;
    else if (h < 5) r = x, b = 1;
    else r = 1, b = x;
    return Rgb(int(r * 220 + 20), int(g * 220 + 20), int(b * 220 + 20));
}

bool DrawSliderArt(const fs::path& folder)
{
    fs::create_directories(folder);
    const int cx = 124, band = 9;
    Canvas tracks(cx, band * 3);
    for (int x = 0; x < cx; ++x) {
        double t = double(x) / (cx - 1);
        Colour colours[] = {Hue(t * 360), Mix(Rgb(150, 150, 150), kPrimary, t), Mix(Rgb(20, 40, 70), Rgb(236, 244, 252), t)};
        for (int row = 0; row < 3; ++row)
            for (int y = 2; y < band - 2; ++y) tracks.Set(x, row * band + y, colours[row]);
    }
    for (int row = 0; row < 3; ++row) tracks.RoundFrame(0, row * band + 1.5, cx, row * band + band - 1.5, 2, 1, Rgb(0, 0, 0, 0.18));
    Canvas thumb(12, 19);
    thumb.RoundRect(1, 1, 11, 18, 3, Rgb(0, 0, 0, 0.15), Rgb(0, 0, 0, 0.15));
    thumb.RoundRect(0.5, 0.5, 10.5, 17.5, 3, kWhite, kPrimaryLight);
    thumb.RoundFrame(0.5, 0.5, 10.5, 17.5, 3, 1, kPrimaryDark);
    for (double y : {7.0, 9.0, 11.0}) thumb.Line(3.5, y, 7.5, y, 1, Rgb(18, 92, 170, 0.6));
    return tracks.Save((folder / "slide.png").string()) && thumb.Save((folder / "thumb.png").string());
}

// ---------------------------------------------------------------------------
// The plaza's web tool bar: a background of 8 × 22 and five buttons of
// 22 × 20 frames (back and forward with four frames, stop, refresh and home
// with three).

using Glyph = void (*)(Canvas&, double, const Colour&);

void BackGlyph(Canvas& c, double x, const Colour& ink)
{
    c.Line(x + 7, 10, x + 15, 10, 1.8, ink);
    c.Line(x + 7, 10, x + 11, 6, 1.8, ink);
    c.Line(x + 7, 10, x + 11, 14, 1.8, ink);
}

void NextGlyph(Canvas& c, double x, const Colour& ink)
{
    c.Line(x + 7, 10, x + 15, 10, 1.8, ink);
    c.Line(x + 15, 10, x + 11, 6, 1.8, ink);
    c.Line(x + 15, 10, x + 11, 14, 1.8, ink);
}

void StopGlyph(Canvas& c, double x, const Colour& ink)
{
    c.Line(x + 7.5, 6.5, x + 14.5, 13.5, 1.8, ink);
    c.Line(x + 14.5, 6.5, x + 7.5, 13.5, 1.8, ink);
}

void RefreshGlyph(Canvas& c, double x, const Colour& ink)
{
    for (int i = 0; i <= 24; ++i) {
        double a = -kPi / 2 + i * (1.5 * kPi) / 24;
        c.Disc(x + 11 + 4.5 * std::cos(a), 10 + 4.5 * std::sin(a), 0.9, ink);
    }
    c.Line(x + 11, 5.5, x + 13.5, 3.5, 1.6, ink);
    c.Line(x + 11, 5.5, x + 13.5, 7.5, 1.6, ink);
}

void HomeGlyph(Canvas& c, double x, const Colour& ink)
{
    c.Line(x + 5.5, 10, x + 11, 4.5, 1.6, ink);
    c.Line(x + 11, 4.5, x + 16.5, 10, 1.6, ink);
    c.RoundFrame(x + 7.5, 9, x + 14.5, 15.5, 0, 1.4, ink);
    c.RoundRect(x + 10, 11.5, x + 12, 15.5, 0, ink, ink);
}

Canvas WebButton(Glyph glyph, int frames)
{
    const int cx = 22, cy = 20;
    Canvas strip(cx * frames, cy);
    for (int frame = 0; frame < frames; ++frame) {
        double x = frame * cx;
        if (frame == 1) strip.RoundRect(x + 1, 1, x + cx - 1, cy - 1, 3, kWhite, kPrimaryLight);
        if (frame == 2) strip.RoundRect(x + 1, 1, x + cx - 1, cy - 1, 3, Rgb(200, 221, 242), Rgb(214, 230, 246));
        if (frame == 1 || frame == 2) strip.RoundFrame(x + 1, 1, x + cx - 1, cy - 1, 3, 1, Rgb(150, 184, 220));
        glyph(strip, x, frame == 3 ? kGrey : kPrimaryDark);
    }
    return strip;
}

bool DrawWebToolBar(const fs::path& folder)
{
    fs::create_directories(folder);
    Canvas back(8, 22);
    back.RoundRect(0, 0, 8, 22, 0, Rgb(250, 252, 254), Rgb(232, 239, 246));
    for (int x = 0; x < 8; ++x) back.Set(x, 21, Rgb(200, 214, 230));
    bool ok = WriteBmp((folder / "bg.bmp").string(), back);
    struct Button {
        const char* name;
        Glyph glyph;
        int frames;
    } buttons[] = {{"web_pre.png", BackGlyph, 4}, {"web_next.png", NextGlyph, 4}, {"web_stop.png", StopGlyph, 3},
                   {"web_updt.png", RefreshGlyph, 3}, {"web_home.png", HomeGlyph, 3}};
    for (const Button& b : buttons) ok = WebButton(b.glyph, b.frames).Save((folder / b.name).string()) && ok;
    return ok;
}

}  // namespace

bool DrawShellWindowsArt(TextPainter& text, const fs::path& res)
{
    bool ok = true;
    fs::path status = res / "MainWnd" / "Status", about = res / "About";
    fs::create_directories(status);
    fs::create_directories(about);
    ok = StatusBox().Save((status / "status_dialog.png").string()) && ok;
    ok = Spinner().Save((status / "loading.png").string()) && ok;
    ok = Logo(text).Save((about / "logo.png").string()) && ok;
    ok = DrawTabs(res / "Common" / "tab") && ok;
    ok = DrawMaximiseButton(res / "MainWnd" / "button") && ok;
    ok = DrawSliderArt(res / "color") && ok;
    ok = DrawWebToolBar(res / "MainWnd" / "web") && ok;
    return ok;
}
