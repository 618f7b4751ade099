/*
 * Draws the chat's faces and system mark and writes them as GIF, PNG and BMP files. ChatFace
 * builds each 24-pixel face from its index alone: the index chooses the eyes, the mouth, the
 * head's colour and the extras through remainder tests, all over one shared head. DrawChatArt
 * draws each face into a cell of the picker's sheet, writes the face on its own with WriteGif,
 * saves the sheet as a PNG, then draws the 16-pixel system mark for WriteBmp. Every write result
 * goes into a running flag, so a failed file does not stop the files after it.
 */
#include "ChatArt.h"

#include "PngWriter.h"

#include <gif_lib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace {

constexpr double kPi = 3.14159265358979;
const Colour kOutline = Rgb(120, 72, 20);

// The faces differ by eyes, mouth and a few extras; they share their round
// golden head, outline and light, so they read as one set.
enum class Eyes { Dots, Happy, Wink, Closed, Wide, Hearts, Stars, Cross, Sleepy, Glasses };
enum class Mouth { Smile, Grin, Open, Flat, Frown, Tongue };

// Approximates a circular arc with 16 straight segments from angle `from` to `to`, in radians.
// Because y grows downward, angles between 0 and pi fall below the centre. For example, Smile's
// arc from 0.2 pi to 0.8 pi curves under its centre.
void Arc(Canvas& c, double cx, double cy, double r, double from, double to, double width, const Colour& colour)
{
    const int steps = 16;
    for (int i = 0; i < steps; ++i) {
        double a0 = from + (to - from) * i / steps, a1 = from + (to - from) * (i + 1) / steps;
        c.Line(cx + r * std::cos(a0), cy + r * std::sin(a0), cx + r * std::cos(a1), cy + r * std::sin(a1), width, colour);
    }
}

// Two discs form the lobes. Six lines then fan from the lobes' row down to the point at (x, y +
// 0.9 s) to fill in the lower part.
void Heart(Canvas& c, double x, double y, double s, const Colour& colour)
{
    c.Disc(x - s * 0.45, y - s * 0.2, s * 0.5, colour);
    c.Disc(x + s * 0.45, y - s * 0.2, s * 0.5, colour);
    for (int i = 0; i < 6; ++i) c.Line(x - s * 0.85 + i * 0.28 * s, y, x, y + s * 0.9, 1.2, colour);
}

// Draws the same eye at x 8.5 and 15.5 on row 9.5. Wink tells the left eye from the right one by
// testing x < 12.
void DrawEyes(Canvas& c, Eyes eyes)
{
    const double y = 9.5;
    for (double x : {8.5, 15.5}) {
        switch (eyes) {
        case Eyes::Dots: c.Disc(x, y, 1.6, kOutline); break;
        // An arc from 1.1 pi to 1.9 pi lies above its centre, so it bows upward. Its centre sits
        // 1.2 below the eye row, which keeps the curve on the row. Closed mirrors this, with an
        // arc below a centre raised by 1.2.
        case Eyes::Happy: Arc(c, x, y + 1.2, 2.2, kPi * 1.1, kPi * 1.9, 1.2, kOutline); break;
        case Eyes::Wink:
            if (x < 12) c.Disc(x, y, 1.6, kOutline);
            else c.Line(x - 2, y, x + 2, y, 1.2, kOutline);
            break;
        case Eyes::Closed: Arc(c, x, y - 1.2, 2.2, kPi * 0.1, kPi * 0.9, 1.2, kOutline); break;
        case Eyes::Wide:
            c.Disc(x, y, 2.6, Rgb(255, 255, 255));
            c.Disc(x, y, 1.3, kOutline);
            break;
        case Eyes::Hearts: Heart(c, x, y, 2.2, Rgb(226, 48, 72)); break;
        case Eyes::Stars:
            for (int k = 0; k < 5; ++k) {
                // Five rays, 72 degrees apart, with the first pointing straight up (-pi/2).
                double a = -kPi / 2 + k * 2 * kPi / 5;
                c.Line(x, y, x + 2.6 * std::cos(a), y + 2.6 * std::sin(a), 1.1, Rgb(240, 140, 20));
            }
            break;
        case Eyes::Cross:
            c.Line(x - 1.8, y - 1.8, x + 1.8, y + 1.8, 1.2, kOutline);
            c.Line(x - 1.8, y + 1.8, x + 1.8, y - 1.8, 1.2, kOutline);
            break;
        case Eyes::Sleepy: c.Line(x - 2.2, y + 0.5, x + 2.2, y + 0.5, 1.3, kOutline); break;
        case Eyes::Glasses:
            c.RoundFrame(x - 3.2, y - 2.6, x + 3.2, y + 2.6, 1.5, 1.1, Rgb(40, 40, 48));
            c.Disc(x, y, 1.2, kOutline);
            break;
        }
    }
    // The bridge of the glasses: the frames end at 8.5 + 3.2 = 11.7 and 15.5 - 3.2 = 12.3, so this
    // line joins them.
    if (eyes == Eyes::Glasses) c.Line(11.7, 9.5, 12.3, 9.5, 1.1, Rgb(40, 40, 48));
}

void DrawMouth(Canvas& c, Mouth mouth)
{
    switch (mouth) {
    case Mouth::Smile: Arc(c, 12, 12.5, 5, kPi * 0.2, kPi * 0.8, 1.3, kOutline); break;
    case Mouth::Grin:
        c.RoundRect(7, 14, 17, 18.5, 2.2, Rgb(255, 255, 255), Rgb(236, 236, 236));
        c.RoundFrame(7, 14, 17, 18.5, 2.2, 1.0, kOutline);
        break;
    case Mouth::Open:
        c.Disc(12, 16.5, 2.6, kOutline);
        c.Disc(12, 17.3, 1.4, Rgb(226, 90, 90));
        break;
    case Mouth::Flat: c.Line(8.5, 16.5, 15.5, 16.5, 1.3, kOutline); break;
    case Mouth::Frown: Arc(c, 12, 20.5, 4.5, kPi * 1.2, kPi * 1.8, 1.3, kOutline); break;
    case Mouth::Tongue:
        Arc(c, 12, 12.5, 5, kPi * 0.2, kPi * 0.8, 1.3, kOutline);
        c.Disc(13.5, 18.2, 1.9, Rgb(236, 96, 110));
        break;
    }
}

}  // namespace

// Picks features from residues of `index`. For example, index 17 gives eyes 17 % 10 = 7 (Cross)
// and mouth (1 + 17) % 6 = 0 (Smile). It is red because 17 % 20 == 17, and it blushes because 17 %
// 7 == 3. If two colour tests ever matched, the later one would win.
Canvas ChatFace(int index)
{
    Canvas face(24, 24);
    // A few faces change colour with their mood: red anger, blue chill, green sickness.
    Colour top = Rgb(255, 226, 92), bottom = Rgb(246, 178, 40);
    if (index % 20 == 17) top = Rgb(255, 150, 120), bottom = Rgb(226, 70, 56);
    if (index % 20 == 11) top = Rgb(178, 214, 255), bottom = Rgb(92, 150, 226);
    if (index % 30 == 23) top = Rgb(206, 236, 150), bottom = Rgb(130, 190, 80);
    face.RoundRect(1.5, 1.5, 22.5, 22.5, 10.5, top, bottom);
    face.RoundFrame(1.5, 1.5, 22.5, 22.5, 10.5, 1.2, kOutline);
    face.Disc(8, 6, 2.2, Rgb(255, 255, 255, 0.55));  // the light on the head
    // The mouth adds the tens digit, which shifts the mouth cycle from row to row. The same eyes
    // therefore meet different mouths: index 5 is Wide with Tongue (5), while index 15 is Wide
    // with Frown ((1 + 15) % 6 = 4).
    DrawEyes(face, Eyes(index % 10));
    DrawMouth(face, Mouth((index / 10 + index) % 6));
    if (index % 7 == 3) {  // blush
        face.Disc(5.5, 13.5, 1.8, Rgb(240, 110, 110, 0.55));
        face.Disc(18.5, 13.5, 1.8, Rgb(240, 110, 110, 0.55));
    }
    if (index % 9 == 5) face.Disc(20, 6, 1.7, Rgb(90, 170, 240));  // a drop of sweat
    if (index % 11 == 8) face.Line(17, 12, 17, 16, 1.4, Rgb(90, 170, 240));  // a tear
    return face;
}

// Entries 0..215 form a cube, laid out as r * 36 + g * 6 + b with levels 0, 51, ..., 255. Entries
// 216..255 are white, and 216 serves both as the transparent index and as the screen background.
bool WriteGif(const std::string& path, const Canvas& canvas)
{
    // Index 216 is transparent; the cube holds every other pixel.
    ColorMapObject* palette = GifMakeMapObject(256, nullptr);
    if (palette == nullptr) return false;
    for (int i = 0; i < 256; ++i) {
        int r = i / 36 % 6, g = i / 6 % 6, b = i % 6;
        palette->Colors[i] = i < 216 ? GifColorType{GifByteType(r * 51), GifByteType(g * 51), GifByteType(b * 51)}
                                     : GifColorType{255, 255, 255};
    }
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    if (gif == nullptr) {
        GifFreeMapObject(palette);
        return false;
    }
    // The graphics control extension that carries transparency needs the GIF89 version.
    EGifSetGifVersion(gif, true);
    bool ok = EGifPutScreenDesc(gif, canvas.Width(), canvas.Height(), 8, 216, palette) == GIF_OK;
    // No disposal, no user input and zero delay, with transparent index 216.
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, 216};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof(extension), extension) == GIF_OK;
    ok = ok && EGifPutImageDesc(gif, 0, 0, canvas.Width(), canvas.Height(), false, nullptr) == GIF_OK;
    std::vector<GifPixelType> line(size_t(canvas.Width()));
    for (int y = 0; ok && y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            Colour p = canvas.At(x, y);
            // A pixel less than half covered becomes transparent. Any other pixel is laid over
            // white and each channel is rounded to the nearest of six levels. For example, (255,
            // 200, 0) fully opaque gives levels 5, 4 (200 / 51 = 3.92) and 0, so index 5 * 36 + 4
            // * 6 = 204.
            if (p.a < 0.5) {
                line[size_t(x)] = 216;
                continue;
            }
            // Over white, then to the nearest level of the cube.
            auto level = [&](double v) { return int(std::lround((v * p.a + 255 * (1 - p.a)) / 51)); };
            line[size_t(x)] = GifPixelType(level(p.r) * 36 + level(p.g) * 6 + level(p.b));
        }
        // Rows are written one at a time, and the loop stops at the first failed row.
        ok = EGifPutLine(gif, line.data(), canvas.Width()) == GIF_OK;
    }
    // The file is closed even after a failure, so the handle is released. Its result joins the
    // earlier one.
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    GifFreeMapObject(palette);
    return ok;
}

// Builds a 54-byte header (14 bytes for the file, 40 for the info block) followed by 24-bit BGR
// rows. Each row is padded to a multiple of 4 bytes: width 15 gives 45 bytes, padded to 48. Header
// fields left at zero mean no compression and no resolution.
bool WriteBmp(const std::string& path, const Canvas& canvas)
{
    const int w = canvas.Width(), h = canvas.Height(), stride = (w * 3 + 3) / 4 * 4;
    std::vector<uint8_t> file(54 + size_t(stride) * h, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) file[at + i] = uint8_t(v >> (8 * i));
    };
    file[0] = 'B', file[1] = 'M';
    put32(2, uint32_t(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(w));
    // A positive height declares the rows bottom-up, hence the h - 1 - y below.
    put32(22, uint32_t(h));
    file[26] = 1, file[28] = 24;
    put32(34, uint32_t(stride * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Colour p = canvas.At(x, y);
            uint8_t* out = &file[54 + size_t(h - 1 - y) * stride + size_t(x) * 3];
            // Each pixel is laid over white, in blue, green, red byte order, so transparent pixels
            // come out white.
            out[0] = uint8_t(std::lround(p.b * p.a + 255 * (1 - p.a)));
            out[1] = uint8_t(std::lround(p.g * p.a + 255 * (1 - p.a)));
            out[2] = uint8_t(std::lround(p.r * p.a + 255 * (1 - p.a)));
        }
    return WriteFileBytes(path, file);
}

// The 10 x 6 grid lines sit at 6.5 + k * 27, which puts each 1-pixel line on whole pixels 6, 33,
// and so on. A face drawn at 7 + col * 27 + 1 therefore covers pixels 8..31 of a 26-pixel
// interior, leaving one pixel free on each side.
bool DrawChatArt(const std::string& resFolder)
{
    namespace fs = std::filesystem;
    fs::path faces = fs::path(resFolder) / "Face", messages = fs::path(resFolder) / "Msg";
    fs::create_directories(faces);
    fs::create_directories(messages);
    bool ok = true;

    // The picker's sheet: a pale panel with a faint grid, one face a cell.
    Canvas sheet(284, 176);
    sheet.RoundRect(0, 0, 284, 176, 5, Rgb(252, 253, 255), Rgb(236, 243, 250));
    sheet.RoundFrame(0, 0, 284, 176, 5, 1, Rgb(150, 180, 214));
    for (int col = 0; col <= 10; ++col) sheet.Line(6.5 + col * 27, 6.5, 6.5 + col * 27, 6.5 + 6 * 27, 1, Rgb(214, 226, 240));
    for (int row = 0; row <= 6; ++row) sheet.Line(6.5, 6.5 + row * 27, 6.5 + 10 * 27, 6.5 + row * 27, 1, Rgb(214, 226, 240));
    for (int i = 0; i < 60; ++i) {
        Canvas face = ChatFace(i);
        sheet.Draw(face, 7 + (i % 10) * 27 + 1, 7 + (i / 10) * 27 + 1);
        // The write comes before `&& ok`, so it still runs after an earlier failure.
        ok = WriteGif((faces / (std::to_string(i) + ".gif")).string(), face) && ok;
    }
    ok = sheet.Save((faces / "face.png").string()) && ok;

    // The system line's mark: a speaker in the skin's blue.
    Canvas system(16, 16);
    system.RoundRect(0.5, 0.5, 15.5, 15.5, 3, Rgb(92, 172, 238), Rgb(38, 132, 214));
    system.RoundRect(3.5, 6, 6.5, 10, 0.8, Rgb(255, 255, 255), Rgb(255, 255, 255));
    // The speaker's cone: each of the four lines moves 0.5 right and grows 0.8 at both ends. The
    // two arcs to its right, from -pi/3 to pi/3, are the sound waves.
    for (int i = 0; i < 4; ++i) system.Line(6 + i * 0.5, 6 - i * 0.8, 6 + i * 0.5, 10 + i * 0.8, 1.2, Rgb(255, 255, 255));
    Arc(system, 9.5, 8, 2.5, -kPi / 3, kPi / 3, 1.0, Rgb(255, 255, 255));
    Arc(system, 9.5, 8, 4.5, -kPi / 3, kPi / 3, 1.0, Rgb(255, 255, 255));
    ok = WriteBmp((messages / "system.bmp").string(), system) && ok;
    return ok;
}
