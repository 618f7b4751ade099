/*
 * Draws the lobby's start-up splash and its program icon and writes them into one folder chosen on
 * the command line. Splash paints the 480 x 300 picture in layers: a fading shadow, the rounded
 * sky, the sun, two rows of hills, the status band and the text. Icon draws the mark on a 32-unit
 * grid scaled to the requested size. LobbyArtMain runs both through RunFolderArtCommand for the
 * --lobby switch.
 */
#include "LobbyArt.h"
#include "ArtCommand.h"
#include "Canvas.h"
#include "IcoWriter.h"

#include <cmath>
#include <filesystem>

namespace {

const Colour kDeep = Rgb(18, 92, 170), kBlue = Rgb(38, 132, 214), kSky = Rgb(204, 232, 252);
const Colour kWhite = Rgb(255, 255, 255), kTeal = Rgb(34, 128, 128), kOrange = Rgb(246, 135, 40);

// A sky with hills and the brand: the corners and an 8-pixel margin are
// transparent, so the layered window shows its rounded shape and shadow.
Canvas Splash(TextPainter& text)
{
    const int cx = 480, cy = 300, m = 8;
    Canvas g(cx, cy);
    for (int i = 0; i < m; ++i) {
        // The fade falls from 0.05 at the frame nearest the card (i = 0, inset 8) to 0.05 / 8 at
        // the outermost (i = 7, inset 1). Each frame sits 2 pixels lower, so the shadow is heavier
        // below.
        double fade = 0.05 * (m - i) / m;
        g.RoundFrame(m - i, m - i + 2, cx - m + i, cy - m + i + 2, 14 + i, 1, Rgb(0, 0, 0, fade));
    }
    g.RoundRect(m, m, cx - m, cy - m, 14, Mix(kBlue, kWhite, 0.15), kSky);
    g.Disc(392, 78, 34, Rgb(255, 252, 230, 0.85));
    for (int x = m; x < cx - m; ++x) {
        // Each column draws two vertical strokes from a sine-shaped hill top down to y = 252. The
        // back hill's top varies between 178 and 214 and the front hill's between 212 and 240.
        double back = 196 + 18 * std::sin((x + 40) / 70.0);
        double front = 226 + 14 * std::sin((x - 10) / 48.0);
        g.Line(x + 0.5, back, x + 0.5, cy - m - 40, 1, Rgb(64, 160, 150, 0.75));
        g.Line(x + 0.5, front, x + 0.5, cy - m - 40, 1, kTeal);
    }
    // The status band at the bottom.
    g.RoundRect(m, cy - m - 44, cx - m, cy - m, 14, Mix(kDeep, kBlue, 0.3), kDeep);
    // The status band above has rounded corners on all four sides. This square-cornered strip, 14
    // pixels tall, is painted over the band's top so only its bottom corners stay round, matching
    // the card.
    g.RoundRect(m, cy - m - 44, cx - m, cy - m - 30, 0, Mix(kDeep, kBlue, 0.3), Mix(kDeep, kBlue, 0.3));
    text.At(g, u8"澄岚世界", 44, kWhite, 40, 112, true);
    text.At(g, u8"澄岚游戏 · 快乐相伴", 18, Rgb(255, 255, 255, 0.92), 44, 146);
    text.At(g, u8"正在检查游戏版本，请稍候…", 14, kWhite, 40, cy - m - 16);
    // Three dots at x = 420, 434 and 448 on y = 271; only the first is orange.
    for (int i = 0; i < 3; ++i) g.Disc(cx - 60 + i * 14, cy - m - 21, 4, i == 0 ? kOrange : Rgb(255, 255, 255, 0.7));
    g.RoundFrame(m + 0.5, m + 0.5, cx - m - 0.5, cy - m - 0.5, 14, 1, Mix(kDeep, Rgb(0, 0, 0), 0.2));
    return g;
}

// A game pad on a blue tile with an orange spark: the lobby's mark.
Canvas Icon(int size)
{
    Canvas c(size, size);
    // Every coordinate is on a 32-unit grid times s, so Icon(32) uses s = 1 and Icon(16) uses s =
    // 0.5.
    double s = size / 32.0;
    c.RoundRect(1 * s, 1 * s, 31 * s, 31 * s, 7 * s, Mix(kBlue, kWhite, 0.15), kDeep);
    c.RoundRect(5 * s, 11 * s, 27 * s, 23 * s, 5 * s, kWhite, kWhite);
    c.Disc(9.5 * s, 22 * s, 4 * s, kWhite);
    c.Disc(22.5 * s, 22 * s, 4 * s, kWhite);
    // These two rectangles cross to form the pad's direction cross, centred near (10, 17).
    c.RoundRect(7 * s, 16 * s, 13 * s, 18 * s, 0.5 * s, kDeep, kDeep);
    c.RoundRect(9 * s, 14 * s, 11 * s, 20 * s, 0.5 * s, kDeep, kDeep);
    c.Disc(22 * s, 15 * s, 1.7 * s, kOrange);
    c.Disc(19 * s, 18 * s, 1.7 * s, kTeal);
    c.Disc(25 * s, 6 * s, 2.6 * s, kOrange);
    return c;
}

}  // namespace

int LobbyArtMain(int argc, char** argv)
{
    return RunFolderArtCommand(argc, argv, "--lobby", "the lobby's splash and icon",
                               [](TextPainter& text, const std::filesystem::path& folder) {
                                   // Because of &&, the icon file is not written when the splash
                                   // cannot be saved.
                                   return Splash(text).Save((folder / "Loading_bg.png").string()) &&
                                          WriteIco((folder / "gamehub.ico").string(),
                                                   {{32, Icon(32).Rgba()}, {16, Icon(16).Rgba()}});
                               });
}
