/*
 * Draws the uninstaller's two pictures. The first is a 380 × 50 progress background, encoded by a
 * local writer as a 24-bit bottom-up BMP that drops alpha. The second is an icon drawn from one
 * layout struct at 32 and 16 pixels. DrawUninstallArt creates the folder, then writes the bitmap
 * and the icon, and returns true only when both writes succeed.
 */
#include "UninstallArt.h"

#include "Canvas.h"
#include "IcoWriter.h"
#include "PngWriter.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace {

// The login window's palette: its blues, white body and warning red.
const Colour kPrimary = Rgb(38, 132, 214), kPrimaryDark = Rgb(18, 92, 170), kPrimaryLight = Rgb(224, 239, 252);
const Colour kWhite = Rgb(255, 255, 255), kRed = Rgb(226, 68, 56);

// Where the progress window draws: its text from (4, 6), its bar inside
// (6, 24) to (374, 44).
constexpr int kWidth = 380, kHeight = 50;
constexpr int kTrackLeft = 6, kTrackTop = 24, kTrackRight = 374, kTrackBottom = 44;

Canvas ProgressGround()
{
    Canvas c(kWidth, kHeight, kWhite);
    // A light vertical gradient fills the whole ground, then a 3-pixel blue band is laid along the
    // top.
    c.RoundRect(0, 0, kWidth, kHeight, 0, kWhite, Rgb(236, 241, 246));
    c.RoundRect(0, 0, kWidth, 3, 0, kPrimary, kPrimaryDark);
    // The groove the bar fills, framed one pixel outside it.
    c.RoundRect(kTrackLeft - 1, kTrackTop - 1, kTrackRight + 1, kTrackBottom + 1, 0, Rgb(160, 190, 220),
                Rgb(160, 190, 220));
    // The groove is filled after its one-pixel-larger rectangle, so that rectangle shows only as
    // the frame.
    c.RoundRect(kTrackLeft, kTrackTop, kTrackRight, kTrackBottom, 0, kWhite, kPrimaryLight);
    // Light ticks along the groove mark the quarters.
    for (int quarter = 1; quarter < 4; ++quarter) {
        // With the track spanning 6 to 374, the ticks fall at x = 98, 190 and 282.
        double x = kTrackLeft + (kTrackRight - kTrackLeft) * quarter / 4.0;
        c.Line(x, kTrackTop + 3, x, kTrackBottom - 3, 1, Rgb(160, 190, 220, 0.5));
    }
    c.RoundFrame(0, 0, kWidth, kHeight, 0, 1, kPrimaryDark);
    return c;
}

// A 24-bit bottom-up BMP file; the canvas is opaque.
std::vector<uint8_t> EncodeBmp(const Canvas& canvas)
{
    const int width = canvas.Width(), height = canvas.Height();
    // BMP rows are padded to a multiple of 4 bytes: a width of 5 gives 15 bytes, rounded up to 16.
    // Width 380 gives 1140 bytes, which needs no padding.
    const uint32_t stride = uint32_t(width * 3 + 3) / 4 * 4;
    // The pixels start after the 14-byte file header and the 40-byte info header, at offset 54.
    const uint32_t dataSize = stride * uint32_t(height), offset = 14 + 40;
    std::vector<uint8_t> out;
    auto put = [&out](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
    };
    out.push_back('B');
    out.push_back('M');
    // The file size field counts the headers plus the padded pixel rows.
    put(offset + dataSize, 4);
    put(0, 4);
    put(offset, 4);
    put(40, 4);
    put(uint32_t(width), 4);
    put(uint32_t(height), 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);  // BI_RGB
    put(dataSize, 4);
    put(2835, 4);  // 72 dots per inch
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    std::vector<uint8_t> rgba = canvas.Rgba();
    // The height is written as positive, so rows go bottom-up: the canvas's last row is written
    // first. Only blue, green and red are kept, in that order.
    for (int y = height - 1; y >= 0; --y) {
        size_t row = out.size();
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
            out.push_back(p[2]);
            out.push_back(p[1]);
            out.push_back(p[0]);
        }
        // Zero-fills the rest of the row up to the padded stride.
        out.resize(row + stride, 0);
    }
    return out;
}

// The uninstaller's icon: the lobby's blue tile holding a white program
// window, with a red badge that takes it away.
struct UninstallIconLayout {
    int size;
    double tile[5];
    double window[5];
    double caption;  // height of the window's title band
    double badgeX, badgeY, badgeRadius, minusHalf, minusWidth;
};

// The tile and window arrays hold left, top, right, bottom and corner radius in the order
// RoundRect takes them.
const UninstallIconLayout kIcon32{32, {1, 0.5, 31, 30.5, 7}, {6, 6, 24, 22, 2.5}, 4, 23.5, 23.5, 7, 3.6, 2.2};
const UninstallIconLayout kIcon16{16, {0.5, 0, 15.5, 15, 3.5}, {3, 3, 12, 11, 1}, 2, 11.5, 11.5, 4, 2, 1.4};

Canvas UninstallIcon(const UninstallIconLayout& l)
{
    Canvas c(l.size, l.size);
    const double* t = l.tile;
    // The shadow is the tile shifted one pixel down and drawn first, so the tile covers all of it
    // but its lower edge.
    c.RoundRect(t[0], t[1] + 1, t[2], t[3] + 1, t[4], Rgb(0, 0, 0, 0.18), Rgb(0, 0, 0, 0.18));
    c.RoundRect(t[0], t[1], t[2], t[3], t[4], Mix(kPrimary, kWhite, 0.15), kPrimaryDark);
    c.RoundFrame(t[0], t[1], t[2], t[3], t[4], 1, Mix(kPrimaryDark, Rgb(0, 0, 0), 0.1));
    const double* w = l.window;
    c.RoundRect(w[0], w[1], w[2], w[3], w[4], kWhite, Rgb(232, 239, 246));
    // The caption band runs from the window's top edge down by the caption height, with square
    // corners.
    c.RoundRect(w[0], w[1], w[2], w[1] + l.caption, 0, kPrimaryLight, kPrimaryLight);
    // The badge's shadow is drawn 0.6 pixels lower, before the red disc that covers most of it.
    c.Disc(l.badgeX, l.badgeY + 0.6, l.badgeRadius, Rgb(0, 0, 0, 0.2));
    c.Disc(l.badgeX, l.badgeY, l.badgeRadius, kRed);
    c.Line(l.badgeX - l.minusHalf, l.badgeY, l.badgeX + l.minusHalf, l.badgeY, l.minusWidth, kWhite);
    return c;
}

}  // namespace

bool DrawUninstallArt(const std::string& folder)
{
    std::filesystem::path out(folder);
    std::error_code error;
    // The error_code overload does not throw. If the folder cannot be made, the file writes below
    // fail and the result is false.
    std::filesystem::create_directories(out, error);
    std::vector<IconImage> images;
    for (const UninstallIconLayout* layout : {&kIcon32, &kIcon16})
        images.push_back({layout->size, UninstallIcon(*layout).Rgba()});
    // The bitmap is written into a variable first, so the icon is still attempted even when the
    // bitmap fails.
    bool bitmap = WriteFileBytes((out / "uninstall.bmp").string(), EncodeBmp(ProgressGround()));
    return WriteIco((out / "uninstall.ico").string(), images) && bitmap;
}
