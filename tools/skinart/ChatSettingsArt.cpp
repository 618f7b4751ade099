/*
 * Draws the chat settings dialogs' pictures. Three icons pass a Drawing callback to
 * WriteDrawnIcon, which calls it on a 32-pixel canvas at scale 2 and a 16-pixel canvas at scale 1,
 * so every coordinate is written on a 16-unit grid. The command list's strip is built from two
 * pictures keyed onto magenta by OnKey. The four font toggles come from ToggleStrip, which calls a
 * glyph callback once for each button state. Bitmaps go through WriteBmp, and every result goes
 * into a running flag.
 */
#include "ChatSettingsArt.h"

#include "ChatArt.h"
#include "IcoWriter.h"

#include <cmath>
#include <functional>
#include <vector>

namespace {

const Colour kBlue = Rgb(38, 132, 214), kBlueDark = Rgb(18, 92, 170), kBlueLight = Rgb(224, 239, 252);
const Colour kWhite = Rgb(255, 255, 255), kInk = Rgb(51, 56, 64), kGrey = Rgb(170, 176, 184);
const Colour kOrange = Rgb(246, 135, 40), kGreen = Rgb(46, 160, 90), kMagenta = Rgb(255, 0, 255);

// A picture drawn at a size, for the icons' 16 and 32 pixel images.
using Drawing = std::function<void(Canvas&, double scale)>;

bool WriteIcon(const std::filesystem::path& path, const Drawing& draw)
{
    return WriteDrawnIcon(path.string(), draw);
}

// A speech bubble with a tail at the lower left.
void Bubble(Canvas& c, double s, const Colour& top, const Colour& bottom)
{
    // The tail is four lines from points along x = 4 down to points along y = 11. Together they
    // fill a triangle below the body's left end.
    c.RoundRect(1 * s, 2 * s, 15 * s, 11.5 * s, 3 * s, top, bottom);
    for (int i = 0; i < 4; ++i) c.Line(4 * s, (11 + i * 0.8) * s, (4 + i * 0.9) * s, 11 * s, 1.2 * s, bottom);
}

void CommandIcon(Canvas& c, double s)
{
    Bubble(c, s, Rgb(92, 172, 238), kBlueDark);
    // Three dots at x 5, 8 and 11 on row 6.8.
    for (int i = 0; i < 3; ++i) c.Disc((5 + i * 3) * s, 6.8 * s, 1.05 * s, kWhite);
}

// A price tag: the prefix put in front of a line.
void PrefixIcon(Canvas& c, double s)
{
    c.RoundRect(4.5 * s, 3 * s, 15 * s, 13 * s, 2 * s, Rgb(255, 176, 88), kOrange);
    // The tag's point: lines run from (4.5 - reach, 8) to the body's edge at each y. `reach` is
    // 4.5 at y = 8 and 0 at y = 3 and y = 13, so the tip lands at (0, 8). The colour follows (y -
    // 3) / 10, matching the body's gradient.
    for (double y = 3; y <= 13; y += 0.5) {
        double reach = 4.5 - std::abs(y - 8) * 0.9;
        c.Line((4.5 - reach) * s, 8 * s, 4.6 * s, y * s, 0.8 * s, Mix(Rgb(255, 176, 88), kOrange, (y - 3) / 10));
    }
    c.Disc(4.2 * s, 8 * s, 1.3 * s, kWhite);
    c.Line(7.5 * s, 6 * s, 13 * s, 6 * s, 1.1 * s, kWhite);
    c.Line(7.5 * s, 9.5 * s, 11.5 * s, 9.5 * s, 1.1 * s, kWhite);
}

// Three sliders: the settings.
void OptionIcon(Canvas& c, double s)
{
    c.RoundRect(0.5 * s, 0.5 * s, 15.5 * s, 15.5 * s, 3 * s, Rgb(92, 172, 238), kBlueDark);
    // Knob x positions for the sliders on rows 4, 8 and 12.
    const double knobs[] = {10, 5, 8};
    for (int i = 0; i < 3; ++i) {
        double y = (4 + i * 4) * s;
        c.Line(3 * s, y, 13 * s, y, 1.1 * s, Rgb(255, 255, 255, 0.7));
        c.Disc(knobs[i] * s, y, 1.7 * s, kWhite);
    }
}

// Keyed pictures: a pixel at least half covered keeps its colour, fully
// opaque; every other pixel is the key, so no pink fringe survives the mask.
Canvas OnKey(const Canvas& picture)
{
    // Starts from solid magenta. A covered pixel is then mixed with white by its coverage: at
    // coverage 0.6 the colour takes 60% and white 40%. Rgb sets alpha to 1, so every pixel of the
    // result is opaque.
    Canvas keyed(picture.Width(), picture.Height(), kMagenta);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            Colour p = picture.At(x, y);
            if (p.a < 0.5) continue;
            keyed.Set(x, y, Mix(kWhite, Rgb(int(p.r), int(p.g), int(p.b)), p.a));
        }
    return keyed;
}

// Image 0 a default command (a blue bubble with a star), image 1 the
// player's own (an orange bubble with a pen).
Canvas CommandImages()
{
    // Each 15 x 16 picture is keyed on its own and then drawn at x 0 and 15. The keyed pictures
    // are opaque, so drawing them copies them unchanged.
    Canvas strip(30, 16);
    Canvas standard(15, 16), own(15, 16);
    standard.RoundRect(0.5, 1.5, 14.5, 11.5, 2.5, Rgb(92, 172, 238), kBlueDark);
    standard.Line(3, 11, 3, 15, 1.6, kBlueDark);
    standard.Line(3, 15, 6.5, 11, 1.6, kBlueDark);
    for (int k = 0; k < 5; ++k) {
        // Five rays of length 3.6 from (7.5, 6.5), starting straight up.
        double a = -3.14159265 / 2 + k * 2 * 3.14159265 / 5;
        standard.Line(7.5, 6.5, 7.5 + 3.6 * std::cos(a), 6.5 + 3.6 * std::sin(a), 1.6, kWhite);
    }
    own.RoundRect(0.5, 1.5, 14.5, 11.5, 2.5, Rgb(255, 176, 88), kOrange);
    own.Line(3, 11, 3, 15, 1.6, kOrange);
    own.Line(3, 15, 6.5, 11, 1.6, kOrange);
    // The pen: a thick white shaft with a short dark nib at its lower-left end.
    own.Line(4, 9, 10.5, 3.5, 2.2, kWhite);
    own.Line(3.5, 9.5, 4.5, 8.5, 1.2, kInk);
    strip.Draw(OnKey(standard), 0, 0);
    strip.Draw(OnKey(own), 15, 0);
    return strip;
}

// Four cells of a square toggle: a flat plate with a one-pixel border, the
// glyph drawn by `glyph` in the cell's ink.
constexpr int kToggleCx = 22, kToggleCy = 21;

// Cells 0 to 3 are normal, hover, pressed and disabled. Each is a square-cornered 22 x 21 plate
// drawn at x = cell * 22. The ternaries test `disabled` first, so that state decides the colours
// before pressed or hover.
Canvas ToggleStrip(const std::function<void(Canvas&, const Colour&)>& glyph)
{
    Canvas strip(kToggleCx * 4, kToggleCy);
    for (int cell = 0; cell < 4; ++cell) {
        bool hover = cell == 1, pressed = cell == 2, disabled = cell == 3;
        Canvas c(kToggleCx, kToggleCy, kWhite);
        Colour top = disabled ? Rgb(240, 241, 243) : pressed ? Rgb(196, 220, 244) : hover ? kWhite : Rgb(248, 250, 252);
        Colour bottom = disabled ? Rgb(230, 232, 235) : pressed ? Rgb(176, 206, 238) : hover ? kBlueLight : Rgb(230, 237, 245);
        c.RoundRect(0, 0, kToggleCx, kToggleCy, 0, top, bottom);
        c.RoundFrame(0, 0, kToggleCx, kToggleCy, 0, 1, disabled ? kGrey : pressed || hover ? kBlue : Rgb(160, 190, 220));
        glyph(c, disabled ? kGrey : pressed ? kBlueDark : kInk);
        strip.Draw(c, cell * kToggleCx, 0);
    }
    return strip;
}

}  // namespace

bool DrawChatSettingsArt(TextPainter& text, const std::filesystem::path& res)
{
    std::filesystem::path room = res / "room", icons = room / "Icon";
    std::filesystem::create_directories(icons);
    bool ok = true;
    ok = WriteIcon(icons / "command.ico", CommandIcon) && ok;
    ok = WriteIcon(icons / "prefix.ico", PrefixIcon) && ok;
    ok = WriteIcon(icons / "option.ico", OptionIcon) && ok;
    ok = WriteBmp((room / "ChatCommand.bmp").string(), CommandImages()) && ok;

    // Returns a glyph callback that holds `text` by reference. It is called only inside this
    // function, while `text` is alive. The letter is centred in a box one pixel shorter than the
    // cell, which lifts it slightly.
    auto letter = [&text](const char8_t* glyph, bool bold) {
        return [&text, glyph, bold](Canvas& c, const Colour& ink) {
            text.Centered(c, glyph, 14, ink, 0, 0, kToggleCx, kToggleCy - 1, bold);
        };
    };
    ok = WriteBmp((room / "bold.bmp").string(), ToggleStrip(letter(u8"B", true))) && ok;
    ok = WriteBmp((room / "italics.bmp").string(), ToggleStrip([](Canvas& c, const Colour& ink) {
                      // A slanted stem with its serifs.
                      c.Line(12.5, 5, 9.5, 15, 1.6, ink);
                      c.Line(10.5, 5, 15, 5, 1.3, ink);
                      c.Line(7, 15, 11.5, 15, 1.3, ink);
                  })) &&
         ok;
    ok = WriteBmp((room / "underline.bmp").string(), ToggleStrip([&](Canvas& c, const Colour& ink) {
                      // The letter's box runs from y -2 to 18, which raises it and leaves room for
                      // the underline at 16.5.
                      text.Centered(c, u8"U", 13, ink, 0, -2, kToggleCx, kToggleCy - 3);
                      c.Line(6, 16.5, 16, 16.5, 1.2, ink);
                  })) &&
         ok;
    ok = WriteBmp((room / "color.bmp").string(), ToggleStrip([&](Canvas& c, const Colour& ink) {
                      text.Centered(c, u8"A", 13, ink, 0, -2, kToggleCx, kToggleCy - 3, true);
                      // Three 4-pixel bands at x 5..9, 9..13 and 13..17, on rows 15..18 under the
                      // letter.
                      const Colour bands[] = {Rgb(226, 68, 56), kGreen, kBlue};
                      for (int i = 0; i < 3; ++i)
                          c.RoundRect(5 + i * 4, 15, 9 + i * 4, 18, 0, bands[i], bands[i]);
                  })) &&
         ok;
    return ok;
}
