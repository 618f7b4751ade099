// The lobby's small windows in the login window's palette: its blues, white
// bodies and ink, the warning red for closing.
#include "ShellWindowsArt.h"

#include "ChatArt.h"
#include "IniFile.h"
#include "SkinTint.h"
#include "SkinWicketModel.h"

#include <algorithm>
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

// The about box's logo (ink on white) and the frame's (white on its band).
Canvas Logo(TextPainter& text, const Colour& ink = kPrimaryDark, const Colour& subInk = kGrey, int width = 250)
{
    Canvas c(width, 64);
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
    text.At(c, u8"澄岚世界", 30, ink, 70, 38, true);
    text.At(c, u8"TALORIA  GAME  HALL", 11, subInk, 72, 56);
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
// The frame's window buttons on its band, 18 high, four cells each (normal,
// hover, pressed, disabled): minimise, maximise as a check box (eight cells:
// then the same with the restore glyph), close (41 wide, red under the
// mouse) and the skin colour button. They stand 26 or 27 pixels apart, so
// all but close are 26 wide.

constexpr int kWindowButtonHeight = 18, kWindowButtonWidth = 26, kCloseButtonWidth = 41;

using ButtonGlyph = void (*)(Canvas&, double, double, const Colour&);

void MinimiseGlyph(Canvas& c, double x, double y, const Colour& ink) { c.RoundRect(x - 5, y + 3, x + 5, y + 4.5, 0, ink, ink); }

void MaximiseGlyph(Canvas& c, double x, double y, const Colour& ink)
{
    c.RoundFrame(x - 5, y - 5, x + 5, y + 5, 0, 1, ink);
    c.RoundRect(x - 5, y - 5, x + 5, y - 3, 0, ink, ink);
}

void RestoreGlyph(Canvas& c, double x, double y, const Colour& ink)
{
    // The window behind shows only above and right of the one in front.
    c.RoundRect(x - 3, y - 5, x + 5, y - 4, 0, ink, ink);
    c.RoundRect(x + 4, y - 5, x + 5, y + 2, 0, ink, ink);
    c.RoundRect(x - 3, y - 5, x - 2, y - 2, 0, ink, ink);
    c.RoundRect(x + 2, y + 1, x + 5, y + 2, 0, ink, ink);
    c.RoundFrame(x - 6, y - 2, x + 2, y + 5, 0, 1, ink);
    c.RoundRect(x - 6, y - 2, x + 2, y - 1, 0, ink, ink);
}

void CloseGlyph(Canvas& c, double x, double y, const Colour& ink)
{
    c.Line(x - 4.5, y - 4.5, x + 4.5, y + 4.5, 1.6, ink);
    c.Line(x + 4.5, y - 4.5, x - 4.5, y + 4.5, 1.6, ink);
}

// A palette: a rounded plate with three dots of colour.
void ColourGlyph(Canvas& c, double x, double y, const Colour& ink)
{
    c.Disc(x, y, 6, ink);
    c.Disc(x - 2.5, y - 2, 1.6, Rgb(226, 68, 56));
    c.Disc(x + 2.5, y - 2, 1.6, Rgb(246, 135, 40));
    c.Disc(x, y + 2.8, 1.6, Rgb(40, 170, 90));
}

Canvas WindowButton(int cx, int state, ButtonGlyph glyph, const Colour& hot)
{
    Canvas c(cx, kWindowButtonHeight);
    if (state == 1) c.RoundRect(0, 0, cx, kWindowButtonHeight, 0, Lighter(hot, 0.25), hot);
    if (state == 2) c.RoundRect(0, 0, cx, kWindowButtonHeight, 0, Darker(hot, 0.2), Darker(hot, 0.1));
    Colour ink = state == 3 ? Rgb(255, 255, 255, 0.45) : kWhite;
    double shift = state == 2 ? 1 : 0;
    glyph(c, cx / 2.0 + shift, kWindowButtonHeight / 2.0 + shift, ink);
    return c;
}

bool DrawWindowButtons(const fs::path& folder)
{
    fs::create_directories(folder);
    // The band's colour at its top, where the buttons stand.
    const Colour ground = Lighter(kPrimary, 0.06), hot = Lighter(kPrimaryDark, 0.2);
    auto strip = [&](int cx, std::vector<ButtonGlyph> glyphs, const Colour& hover) {
        Canvas out(cx * 4 * int(glyphs.size()), kWindowButtonHeight);
        for (size_t g = 0; g < glyphs.size(); ++g)
            for (int cell = 0; cell < 4; ++cell)
                out.Draw(KeyedOver(WindowButton(cx, cell, glyphs[g], hover), ground), int(g * 4 + cell) * cx, 0);
        return out;
    };
    bool ok = WriteBmp((folder / "MinBtn.bmp").string(), strip(kWindowButtonWidth, {MinimiseGlyph}, hot));
    ok = WriteBmp((folder / "MaxBtn.bmp").string(), strip(kWindowButtonWidth, {MaximiseGlyph, RestoreGlyph}, hot)) && ok;
    ok = WriteBmp((folder / "CloseBtn.bmp").string(), strip(kCloseButtonWidth, {CloseGlyph}, kRed)) && ok;
    ok = WriteBmp((folder / "ColorBtn.bmp").string(), strip(kWindowButtonWidth, {ColourGlyph}, hot)) && ok;
    return ok;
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


// ---------------------------------------------------------------------------
// Skin colour window: two tab faces of 68 × 23 (normal, selected; white stays
// white under the tint), the colour swatches and the texture swatches (cells
// of normal, hover, selected), and the frame's nine shadings. The swatches
// show the artwork's blue as each preset of config\skin.ini tints it, so a
// swatch is what choosing it gives.

Colour FromColourRef(uint32_t c) { return Rgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

Colour Tinted(const Colour& artwork, const tagSkinPreset& preset)
{
    CSkinTint tint;
    tint.SetShift(preset.nHue, preset.nSaturation, preset.nLightness);
    uint32_t ref = uint32_t(artwork.r) | uint32_t(artwork.g) << 8 | uint32_t(artwork.b) << 16;
    return FromColourRef(tint.Apply(ref));
}

bool DrawWicketTabs(const fs::path& folder)
{
    const int cx = 68, cy = 23;
    Canvas tabs(cx * 2, cy, kWhite);
    // Normal: a pale blue face with a line under it; selected: white, open
    // at the bottom, with a blue rule on top.
    Canvas normal(cx, cy, kWhite);
    normal.RoundRect(1, 3, cx - 1, cy, 3, Lighter(kPrimary, 0.82), Lighter(kPrimary, 0.7));
    normal.RoundFrame(1, 3, cx - 1, cy + 4, 3, 1, Lighter(kPrimary, 0.45));
    for (int x = 0; x < cx; ++x) normal.Set(x, cy - 1, Lighter(kPrimary, 0.45));
    Canvas selected(cx, cy, kWhite);
    selected.RoundFrame(1, 1, cx - 1, cy + 4, 3, 1, Lighter(kPrimary, 0.45));
    selected.RoundRect(2, 1, cx - 2, 3, 1, kPrimary, kPrimary);
    tabs.Draw(normal, 0, 0);
    tabs.Draw(selected, cx, 0);
    return WriteBmp((folder / "tab.bmp").string(), tabs);
}

// A cell's face in its state: hover lifts it with a light ring, selected
// rings it in ink and ticks it.
Canvas SwatchCell(int size, int state, const Colour& face, const Canvas* pattern)
{
    Canvas c(size, size);
    double inset = state == 2 ? 2.5 : 1.5;
    c.RoundRect(inset, inset, size - inset, size - inset, 3, Lighter(face, 0.12), Darker(face, 0.08));
    if (pattern != nullptr) c.Draw(*pattern, 0, 0);
    if (state == 1) c.RoundFrame(0.5, 0.5, size - 0.5, size - 0.5, 4, 1.5, Lighter(kPrimary, 0.35));
    if (state == 2) {
        c.RoundFrame(0, 0, size, size, 4, 2, kInk);
        double x = size - 9, y = size - 9;
        c.Disc(x + 3.5, y + 3.5, 4.5, kWhite);
        c.Line(x + 1, y + 3.5, x + 3, y + 5.5, 1.4, kInk);
        c.Line(x + 3, y + 5.5, x + 6.5, y + 1.5, 1.4, kInk);
    }
    return KeyedOver(c, kWhite);
}

// The frame's shadings: light patterns in white over the tinted band.
// `scale` shrinks them for the swatches.
void ShadingPattern(Canvas& c, int n, double scale, double strength)
{
    const int cx = c.Width(), cy = c.Height();
    auto ink = [&](double a) { return Rgb(255, 255, 255, std::min(1.0, a * strength)); };
    switch (n) {
    case 0:  // soft light from the upper left
        for (int i = 0; i < 5; ++i) c.Disc(40 * scale + i * 5 * scale, -30 * scale, (90 + 40 * i) * scale, ink(0.05));
        break;
    case 1:  // stars
        for (int i = 0; i < cx * cy / int(900 * scale * scale + 1); ++i) {
            double x = std::fmod(i * 97.31, cx), y = std::fmod(i * 53.77 + i * i * 0.13, cy);
            c.Disc(x, y, (i % 5 == 0 ? 1.6 : 0.9) * std::max(scale, 0.6), ink(i % 3 == 0 ? 0.55 : 0.3));
        }
        break;
    case 2:  // diagonal stripes
        for (double x = -cy; x < cx; x += 14 * scale) c.Line(x, cy, x + cy, 0, 3 * scale, ink(0.09));
        break;
    case 3:  // waves
        for (int row = 0; row < 6; ++row)
            for (double x = 0; x < cx; x += 1.5)
                c.Disc(x, (14 + row * 18) * scale + 5 * scale * std::sin(x / (22 * scale) + row), 1.1 * std::max(scale, 0.7),
                       ink(0.12));
        break;
    case 4:  // clouds
        for (double x = 20 * scale; x < cx; x += 150 * scale) {
            double y = (30 + std::fmod(x * 0.37, 50)) * scale;
            for (int i = 0; i < 4; ++i) c.Disc(x + i * 18 * scale, y - (i % 2) * 8 * scale, (16 + 4 * (i % 2)) * scale, ink(0.1));
        }
        break;
    case 5:  // diamonds
        for (double y = 0; y < cy + 20 * scale; y += 20 * scale)
            for (double x = 0; x < cx + 20 * scale; x += 20 * scale) {
                c.Line(x - 10 * scale, y, x, y - 10 * scale, 1, ink(0.12));
                c.Line(x, y - 10 * scale, x + 10 * scale, y, 1, ink(0.12));
            }
        break;
    case 6:  // fireworks
        for (double x = 60 * scale; x < cx; x += 220 * scale) {
            double y = (40 + std::fmod(x * 0.21, 30)) * scale;
            for (int ray = 0; ray < 12; ++ray) {
                double a = ray * kPi / 6;
                c.Line(x + 6 * scale * std::cos(a), y + 6 * scale * std::sin(a), x + 26 * scale * std::cos(a),
                       y + 26 * scale * std::sin(a), 1.2, ink(0.22));
            }
        }
        break;
    case 7:  // bamboo
        for (double x = 10 * scale; x < cx; x += 34 * scale) {
            c.Line(x, 0, x, cy, 3 * scale, ink(0.1));
            for (double y = std::fmod(x, 30) * scale; y < cy; y += 30 * scale) c.Line(x - 3 * scale, y, x + 3 * scale, y, 1.2, ink(0.2));
        }
        break;
    case 8:  // rings
        for (double r = 20 * scale; r < cx; r += 16 * scale) {
            for (int i = 0; i < int(r / 1.2) + 8; ++i) {
                double a = i * 2 * kPi / (int(r / 1.2) + 8);
                c.Disc(cx * 0.15 + r * std::cos(a), cy * 1.2 + r * std::sin(a), 0.9, ink(0.1));
            }
        }
        break;
    }
}

bool DrawWicketSwatches(const fs::path& folder, const tagSkinPresets& presets)
{
    const int colourCell = WICKET_COLOUR_CELL, textureCell = WICKET_TEXTURE_CELL;
    Canvas colours(colourCell * 3 * WICKET_COLOUR_COLUMNS, colourCell * (WICKET_COLOURS / WICKET_COLOUR_COLUMNS));
    for (int i = 0; i < WICKET_COLOURS; ++i)
        for (int state = 0; state < 3; ++state)
            colours.Draw(SwatchCell(colourCell, state, Tinted(kPrimary, presets.colours[i]), nullptr),
                         ((i % WICKET_COLOUR_COLUMNS) * 3 + state) * colourCell, (i / WICKET_COLOUR_COLUMNS) * colourCell);
    Canvas textures(textureCell * 3 * WICKET_TEXTURE_COLUMNS, textureCell * (WICKET_TEXTURES / WICKET_TEXTURE_COLUMNS));
    for (int i = 0; i < WICKET_TEXTURES; ++i) {
        Canvas pattern(textureCell, textureCell);
        ShadingPattern(pattern, i, 0.3, 2.2);
        for (int state = 0; state < 3; ++state)
            textures.Draw(SwatchCell(textureCell, state, Tinted(kPrimary, presets.textures[i]), &pattern),
                          ((i % WICKET_TEXTURE_COLUMNS) * 3 + state) * textureCell,
                          (i / WICKET_TEXTURE_COLUMNS) * textureCell);
    }
    return WriteBmp((folder / "colors.bmp").string(), colours) && WriteBmp((folder / "textures.bmp").string(), textures);
}

bool DrawShadings(const fs::path& folder)
{
    fs::create_directories(folder);
    bool ok = true;
    for (int n = 0; n < WICKET_TEXTURES; ++n) {
        // Over the frame's top band, fading out towards the right.
        Canvas shading(1600, 105);
        ShadingPattern(shading, n, 1.0, 1.0);
        for (int y = 0; y < shading.Height(); ++y)
            for (int x = 0; x < shading.Width(); ++x) {
                Colour p = shading.At(x, y);
                p.a *= std::clamp(1.6 - 1.4 * x / shading.Width(), 0.0, 1.0);
                shading.Set(x, y, p);
            }
        ok = shading.Save((folder / (std::to_string(n) + ".png")).string()) && ok;
    }
    return ok;
}

tagSkinPresets ShippedPresets()
{
    CIniFile skin;
    skin.Load(HUB_SKIN_INI);
    return ReadSkinPresets(skin);
}

// ---------------------------------------------------------------------------
// City popup: a veil over the main window, and a panel that lights up the
// place check box and asks whether to show the place; its two buttons.

constexpr int kPanelWidth = 336, kPanelHeight = 80;

// The panel stands 13 pixels left of the check box and 8 below its top, so
// the check box's lower edge meets the panel's top: the bubble begins below
// it and points up at it; the buttons go at (185, 44) and (257, 44).
Canvas CityPanel(TextPainter& text)
{
    Canvas c(kPanelWidth, kPanelHeight);
    const double top = 14;
    c.RoundRect(1, top + 2, kPanelWidth - 1, kPanelHeight, 6, Rgb(0, 0, 0, 0.18), Rgb(0, 0, 0, 0.18));
    c.RoundRect(0, top, kPanelWidth - 1, kPanelHeight - 2, 6, kWhite, Rgb(240, 246, 252));
    c.RoundFrame(0, top, kPanelWidth - 1, kPanelHeight - 2, 6, 1, kPrimary);
    // The point, up at the check box.
    for (int i = 0; i <= 7; ++i) c.RoundRect(30 - i, top - 7 + i, 31 + i, top - 6 + i, 0, kWhite, kWhite);
    c.Line(23, top + 0.5, 30.5, top - 7, 1, kPrimary);
    c.Line(30.5, top - 7, 38, top + 0.5, 1, kPrimary);
    text.At(c, u8"要向其他玩家显示您的位置吗？", 13, kInk, 14, 36, true);
    text.At(c, u8"可随时在“我的位置”中更改", 11, kGrey, 14, 61);
    return c;
}

// Four cells of a pill button (normal, hover, pressed, disabled): filled blue
// for the answer that shows the place, outlined for the other.
Canvas PillStrip(TextPainter& text, int cx, int cy, bool filled, const char8_t* label)
{
    Canvas strip(cx * 4, cy);
    for (int cell = 0; cell < 4; ++cell) {
        double x = cell * cx, lift = cell == 1 ? 0.12 : cell == 2 ? -0.12 : 0;
        Colour face = cell == 3 ? Rgb(226, 229, 232) : filled ? Lighter(kPrimary, std::max(lift, 0.0)) : kWhite;
        if (cell == 2) face = filled ? Darker(kPrimary, 0.12) : kPrimaryLight;
        strip.RoundRect(x + 0.5, 0.5, x + cx - 0.5, cy - 0.5, cy / 2.0 - 1, face, face);
        strip.RoundFrame(x + 0.5, 0.5, x + cx - 0.5, cy - 0.5, cy / 2.0 - 1, 1, cell == 3 ? kGrey : kPrimary);
        Colour ink = cell == 3 ? kGrey : filled ? kWhite : kPrimaryDark;
        text.Centered(strip, label, 12, ink, int(x), 0, int(x) + cx, cy, filled);
    }
    return strip;
}

bool DrawCityPopup(TextPainter& text, const fs::path& folder)
{
    fs::create_directories(folder);
    Canvas veil(8, 8, Rgb(10, 24, 44, 0.45));
    bool ok = veil.Save((folder / "feeble.png").string());
    ok = CityPanel(text).Save((folder / "ground.png").string()) && ok;
    ok = PillStrip(text, 64, 24, true, u8"显示").Save((folder / "enable.png").string()) && ok;
    ok = PillStrip(text, 64, 24, false, u8"不显示").Save((folder / "convet.png").string()) && ok;
    return ok;
}

// ---------------------------------------------------------------------------
// The main frame: its border in nine pieces (a blue band 103 high with the
// logo, the tabs at its foot; a light body; thin dark edges; the outer corner
// pixels in the key colour, which the window's region cuts away), its logo
// and its six portal buttons (white glyphs and labels on the band).

constexpr int kBandHeight = 103, kCornerWidth = 12, kSideWidth = 5, kBottomHeight = 5;
const Colour kBody = Rgb(246, 248, 251), kEdge = Darker(kPrimaryDark, 0.15);

Colour BandAt(int y)
{
    if (y == 0) return Lighter(kPrimary, 0.3);
    return Mix(Lighter(kPrimary, 0.06), kPrimaryDark, double(y) / (kBandHeight - 1));
}

// A piece of the border: `band` rows of the band on top (0 for the lower
// pieces), the body below, the dark edge on the given sides, the key colour
// in the corner's outer pixels.
Canvas BorderPiece(int cx, int cy, int band, bool left, bool right, bool bottom)
{
    Canvas c(cx, cy);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) c.Set(x, y, y < band ? BandAt(y) : kBody);
    for (int y = 0; y < cy; ++y) {
        if (left) c.Set(0, y, kEdge);
        if (right) c.Set(cx - 1, y, kEdge);
    }
    if (bottom)
        for (int x = 0; x < cx; ++x) c.Set(x, cy - 1, kEdge);
    return c;
}

void KeyCorner(Canvas& c, bool right, bool bottom)
{
    int x0 = right ? c.Width() - 1 : 0, dx = right ? -1 : 1;
    int y0 = bottom ? c.Height() - 1 : 0, dy = bottom ? -1 : 1;
    for (auto [x, y] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}}) c.Set(x0 + dx * x, y0 + dy * y, kMagenta);
}

bool DrawBorder(const fs::path& folder)
{
    fs::create_directories(folder);
    Canvas tl = BorderPiece(kCornerWidth, kBandHeight, kBandHeight, true, false, false);
    Canvas tr = BorderPiece(kCornerWidth, kBandHeight, kBandHeight, false, true, false);
    Canvas bl = BorderPiece(kCornerWidth, kBottomHeight, 0, true, false, true);
    Canvas br = BorderPiece(kCornerWidth, kBottomHeight, 0, false, true, true);
    KeyCorner(tl, false, false);
    KeyCorner(tr, true, false);
    KeyCorner(bl, false, true);
    KeyCorner(br, true, true);
    const struct {
        const char* name;
        Canvas piece;
    } pieces[] = {
        {"bordertl.bmp", tl},
        {"bordertm.bmp", BorderPiece(8, kBandHeight, kBandHeight, false, false, false)},
        {"bordertr.bmp", tr},
        {"borderl.bmp", BorderPiece(kSideWidth, 8, 0, true, false, false)},
        {"borderr.bmp", BorderPiece(kSideWidth, 8, 0, false, true, false)},
        {"borderbl.bmp", bl},
        {"borderbm.bmp", BorderPiece(8, kBottomHeight, 0, false, false, true)},
        {"borderbr.bmp", br},
        {"bg.bmp", BorderPiece(8, 8, 0, false, false, false)},
    };
    bool ok = true;
    for (const auto& p : pieces) ok = WriteBmp((folder / p.name).string(), p.piece) && ok;
    return ok;
}

void HomeIcon(Canvas& c, double x, double y, const Colour& ink)
{
    c.Line(x - 11, y + 1, x, y - 10, 2.4, ink);
    c.Line(x, y - 10, x + 11, y + 1, 2.4, ink);
    c.RoundRect(x - 7, y, x + 7, y + 10, 1, ink, ink);
    c.RoundRect(x - 2, y + 4, x + 2, y + 10, 0, BandAt(30), BandAt(30));
}

void SwordIcon(Canvas& c, double x, double y, const Colour& ink)
{
    c.Line(x - 8, y + 8, x + 9, y - 9, 2.6, ink);
    c.Line(x - 9, y + 2, x - 2, y + 9, 2.2, ink);
    c.Disc(x - 10, y + 10, 2.2, ink);
}

void ForumIcon(Canvas& c, double x, double y, const Colour& ink)
{
    c.RoundRect(x - 11, y - 9, x + 7, y + 4, 4, ink, ink);
    c.Line(x - 6, y + 3, x - 8, y + 9, 2, ink);
    c.RoundFrame(x - 3, y - 4, x + 12, y + 8, 4, 1.6, ink);
}

void ShopIcon(Canvas& c, double x, double y, const Colour& ink)
{
    c.RoundRect(x - 10, y - 4, x + 10, y + 10, 2, ink, ink);
    for (double side : {-5.0, 5.0}) c.Line(x + side, y - 4, x + side * 0.6, y - 10, 1.8, ink);
    c.Line(x - 3, y - 10, x + 3, y - 10, 1.8, ink);
}

void ShowIcon(Canvas& c, double x, double y, const Colour& ink)
{
    for (int i = 0; i < 5; ++i) {
        double a = -kPi / 2 + i * 2 * kPi / 5, b = a + 2 * kPi / 5 * 2;
        c.Line(x + 11 * std::cos(a), y + 11 * std::sin(a), x + 11 * std::cos(b), y + 11 * std::sin(b), 2.2, ink);
    }
}

void RefillIcon(Canvas& c, double x, double y, const Colour& ink)
{
    c.Disc(x, y, 11, ink);
    c.Disc(x, y, 8.4, BandAt(30));
    c.Line(x - 4, y - 5, x, y, 1.8, ink);
    c.Line(x + 4, y - 5, x, y, 1.8, ink);
    c.Line(x, y, x, y + 6, 1.8, ink);
    c.Line(x - 4, y + 1, x + 4, y + 1, 1.6, ink);
}

bool DrawPortalButtons(TextPainter& text, const fs::path& folder)
{
    fs::create_directories(folder);
    using Icon = void (*)(Canvas&, double, double, const Colour&);
    const struct {
        const char* name;
        Icon icon;
        const char8_t* label;
    } buttons[] = {{"homepage.png", HomeIcon, u8"首页"}, {"Swordsman.png", SwordIcon, u8"江湖"},
                   {"bbs.png", ForumIcon, u8"论坛"},     {"Mall.png", ShopIcon, u8"商城"},
                   {"show.png", ShowIcon, u8"秀场"},     {"refill.png", RefillIcon, u8"充值"}};
    const int cx = 64, cy = 56;
    bool ok = true;
    for (const auto& b : buttons) {
        Canvas strip(cx * 4, cy);
        for (int cell = 0; cell < 4; ++cell) {
            double x = cell * cx;
            if (cell == 1) strip.RoundRect(x + 2, 1, x + cx - 2, cy - 1, 6, Rgb(255, 255, 255, 0.2), Rgb(255, 255, 255, 0.1));
            if (cell == 2) strip.RoundRect(x + 2, 1, x + cx - 2, cy - 1, 6, Rgb(0, 0, 0, 0.18), Rgb(0, 0, 0, 0.1));
            Colour ink = cell == 3 ? Rgb(255, 255, 255, 0.45) : kWhite;
            double shift = cell == 2 ? 1 : 0;
            b.icon(strip, x + cx / 2.0 + shift, 20 + shift, ink);
            text.Centered(strip, b.label, 12, ink, int(x + shift), 36, int(x + cx + shift), 54, true);
        }
        ok = strip.Save((folder / b.name).string()) && ok;
    }
    return ok;
}

bool DrawFrameArt(TextPainter& text, const fs::path& mainWnd)
{
    bool ok = DrawBorder(mainWnd / "Border");
    ok = Logo(text, kWhite, Rgb(255, 255, 255, 0.7), 224).Save((mainWnd / "logo.png").string()) && ok;
    ok = DrawPortalButtons(text, mainWnd / "button") && ok;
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
    ok = DrawWindowButtons(res / "MainWnd" / "button") && ok;
    ok = DrawFrameArt(text, res / "MainWnd") && ok;
    ok = DrawSliderArt(res / "color") && ok;
    ok = DrawWebToolBar(res / "MainWnd" / "web") && ok;
    ok = DrawWicketTabs(res / "color") && ok;
    ok = DrawWicketSwatches(res / "color", ShippedPresets()) && ok;
    ok = DrawShadings(res / "MainWnd" / "Shading") && ok;
    ok = DrawCityPopup(text, res / "MainWnd" / "city") && ok;
    return ok;
}
