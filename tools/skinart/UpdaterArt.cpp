#include "UpdaterArt.h"
#include "ArtCommand.h"
#include "Canvas.h"
#include "IcoWriter.h"

#include <cmath>
#include <filesystem>
#include <string>

namespace {

const Colour kDeep = Rgb(16, 70, 132), kBlue = Rgb(38, 132, 214), kSky = Rgb(120, 196, 250);
const Colour kWhite = Rgb(255, 255, 255), kTrack = Rgb(12, 44, 86);

// The window: a rounded panel with a title band (the drag band, y 12 to 84),
// a body whose white status lines stand at y 95 and 115, and the bar's
// filled look at (28, 138, 318, 156), which the progress picture covers
// where the bar is not yet filled.
Canvas Background(TextPainter& text)
{
    const int cx = 420, cy = 194;
    Canvas g(cx, cy);
    g.RoundRect(1, 3, cx - 1, cy, 10, Rgb(0, 0, 0, 0.25), Rgb(0, 0, 0, 0.25));  // shadow
    g.RoundRect(0, 0, cx - 2, cy - 3, 10, Mix(kBlue, kWhite, 0.1), kDeep);
    g.RoundFrame(0, 0, cx - 2, cy - 3, 10, 1, Mix(kDeep, Rgb(0, 0, 0), 0.3));
    // Title band.
    g.RoundRect(8, 12, cx - 10, 84, 8, Rgb(255, 255, 255, 0.16), Rgb(255, 255, 255, 0.04));
    g.Disc(48, 48, 24, Rgb(255, 255, 255, 0.9));
    g.Disc(48, 48, 17, kBlue);
    // A turning arrow in the badge: the update's mark.
    for (int i = 0; i < 28; ++i) {
        double a = -0.6 + i * 0.17;
        g.Disc(48 + 10 * std::cos(a), 48 + 10 * std::sin(a), 2.2, kWhite);
    }
    g.Disc(48 + 10 * std::cos(-0.6) + 3, 48 + 10 * std::sin(-0.6) - 4, 3.2, kWhite);
    text.At(g, u8"澄岚更新", 26, kWhite, 88, 50, true);
    text.At(g, u8"正在为您更新到最新版本，请稍候…", 13, Rgb(255, 255, 255, 0.85), 90, 72);
    // The bar's filled look.
    g.RoundRect(28, 138, 318, 156, 4, kSky, kBlue);
    g.Line(31, 139.5, 315, 139.5, 1, Rgb(255, 255, 255, 0.45));
    return g;
}

// The unfilled bar, drawn over the background from the filled width on.
Canvas Progress()
{
    Canvas p(290, 18);
    p.RoundRect(0, 0, 290, 18, 4, kTrack, Mix(kTrack, kDeep, 0.5));
    p.RoundFrame(0, 0, 290, 18, 4, 1, Rgb(0, 0, 0, 0.3));
    return p;
}

// Normal, hover, pressed, disabled.
Canvas CloseStrip(TextPainter& text)
{
    const int cx = 65, cy = 24;
    Canvas strip(cx * 4, cy);
    for (int cell = 0; cell < 4; ++cell) {
        Canvas c(cx, cy);
        bool hover = cell == 1, pressed = cell == 2, disabled = cell == 3;
        Colour top = disabled ? Rgb(150, 160, 172) : pressed ? Mix(kDeep, Rgb(0, 0, 0), 0.2) : hover ? Mix(kBlue, kWhite, 0.3) : Mix(kBlue, kWhite, 0.15);
        Colour bottom = disabled ? Rgb(120, 130, 142) : pressed ? kDeep : hover ? kBlue : Mix(kBlue, kDeep, 0.4);
        c.RoundRect(0.5, 0.5, cx - 0.5, cy - 0.5, 5, top, bottom);
        c.RoundFrame(0.5, 0.5, cx - 0.5, cy - 0.5, 5, 1, Rgb(255, 255, 255, pressed ? 0.3 : 0.6));
        int shift = pressed ? 1 : 0;
        text.Centered(c, u8"取  消", 13, disabled ? Rgb(220, 224, 228) : kWhite, shift, shift, cx + shift, cy + shift, true);
        strip.Draw(c, cell * cx, 0);
    }
    return strip;
}

Canvas Icon(int size)
{
    Canvas c(size, size);
    double s = size / 32.0;
    c.RoundRect(1 * s, 1 * s, 31 * s, 31 * s, 7 * s, Mix(kBlue, kWhite, 0.15), kDeep);
    for (int i = 0; i < 30; ++i) {
        double a = -0.6 + i * 0.16;
        c.Disc(16 * s + 8 * s * std::cos(a), 16 * s + 8 * s * std::sin(a), 1.8 * s, kWhite);
    }
    c.Disc(16 * s + 8 * s * std::cos(-0.6) + 2.5 * s, 16 * s + 8 * s * std::sin(-0.6) - 3 * s, 2.6 * s, kWhite);
    return c;
}

}  // namespace

int UpdaterArtMain(int argc, char** argv)
{
    return RunFolderArtCommand(argc, argv, "--updater", "the updater's pictures",
                               [](TextPainter& text, const std::filesystem::path& folder) {
                                   return Background(text).Save((folder / "background.png").string()) &&
                                          Progress().Save((folder / "progress.png").string()) &&
                                          CloseStrip(text).Save((folder / "close.png").string()) &&
                                          WriteIco((folder / "update.ico").string(),
                                                   {{32, Icon(32).Rgba()}, {16, Icon(16).Rgba()}});
                               });
}
