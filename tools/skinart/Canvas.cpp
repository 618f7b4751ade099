/*
 * Draws in software on a floating-point RGBA canvas whose colour channels run 0-255 and alpha 0-1,
 * stored row by row at index y * width + x. Each shape computes a per-pixel coverage from a signed
 * distance and composites through Blend, which is source-over. TextPainter renders FreeType glyphs
 * through the same Blend path. Rgba converts the pixels to 8-bit RGBA for the PNG writer.
 */
#include "Canvas.h"
#include "PngWriter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

// t is clamped to 0..1, so Mix never extrapolates: t=0.25 between r=0 and r=200 gives r=50.
Colour Mix(const Colour& from, const Colour& to, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

// Colour channels stay on the 0-255 scale while alpha is 0-1, matching the conversion in Rgba.
Colour Rgb(int r, int g, int b, double a)
{
    return {double(r), double(g), double(b), a};
}

Canvas::Canvas(int width, int height, Colour fill) : width_(width), height_(height), pixels_(size_t(width) * height, fill) {}

// Coordinates off the canvas are ignored.
void Canvas::Set(int x, int y, const Colour& colour)
{
    if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[size_t(y) * width_ + x] = colour;
}

Colour Canvas::At(int x, int y) const
{
    return pixels_[size_t(y) * width_ + x];
}

// Source-over with non-premultiplied channels: the result alpha is a + d.a(1-a), and each channel
// is the alpha-weighted mix divided by that alpha. For example, white at a=0.5 over opaque black
// gives alpha 1 and r=g=b=127.5. Zero coverage or a zero result alpha leaves the pixel unchanged.
void Canvas::Blend(int x, int y, const Colour& colour, double coverage)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    double a = std::clamp(colour.a * coverage, 0.0, 1.0);
    if (a <= 0) return;
    Colour& d = pixels_[size_t(y) * width_ + x];
    double out = a + d.a * (1 - a);
    if (out <= 0) return;
    auto channel = [&](double s, double t) { return (s * a + t * d.a * (1 - a)) / out; };
    d = {channel(colour.r, d.r), channel(colour.g, d.g), channel(colour.b, d.b), out};
}

namespace {

// Signed distance from a pixel centre to a rounded rectangle (negative inside).
double RoundRectDistance(double px, double py, double x0, double y0, double x1, double y1, double r)
{
    // The box is shrunk by r on each side, and the distance to that core minus r gives rounded
    // corners. Inside the core, the max(qx, qy) term makes the distance negative.
    double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    double hx = (x1 - x0) / 2 - r, hy = (y1 - y0) / 2 - r;
    double qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
    double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - r;
}

}  // namespace

void Canvas::RoundRect(double x0, double y0, double x1, double y1, double radius, const Colour& top,
                       const Colour& bottom)
{
    // The scan reaches one pixel beyond the rectangle so that partly covered edge pixels are
    // included.
    for (int y = std::max(0, int(y0) - 1); y < std::min(height_, int(y1) + 1); ++y)
        for (int x = std::max(0, int(x0) - 1); x < std::min(width_, int(x1) + 1); ++x) {
            double d = RoundRectDistance(x + 0.5, y + 0.5, x0, y0, x1, y1, radius);
            // Coverage falls from 1 to 0 across a one-pixel band centred on the edge (d from -0.5
            // to 0.5), which antialiases the outline.
            double coverage = std::clamp(0.5 - d, 0.0, 1.0);
            // The gradient follows the pixel centre's height within the rectangle, from top to
            // bottom. The max avoids dividing by zero for a flat rectangle.
            if (coverage > 0) Blend(x, y, Mix(top, bottom, (y + 0.5 - y0) / std::max(1.0, y1 - y0)), coverage);
        }
}

void Canvas::RoundFrame(double x0, double y0, double x1, double y1, double radius, double width, const Colour& colour)
{
    for (int y = std::max(0, int(y0) - 1); y < std::min(height_, int(y1) + 1); ++y)
        for (int x = std::max(0, int(x0) - 1); x < std::min(width_, int(x1) + 1); ++x) {
            double d = RoundRectDistance(x + 0.5, y + 0.5, x0, y0, x1, y1, radius);
            // The first factor keeps pixels inside the outer edge and the second keeps those
            // within width of it, leaving a border band of that thickness.
            double coverage = std::clamp(0.5 - d, 0.0, 1.0) * std::clamp(d + width + 0.5, 0.0, 1.0);
            if (coverage > 0) Blend(x, y, colour, coverage);
        }
}

void Canvas::Disc(double cx, double cy, double radius, const Colour& colour)
{
    // The bounds reach one pixel before and two past the disc, since the end is exclusive, so the
    // antialiased rim falls inside the scan.
    for (int y = std::max(0, int(cy - radius) - 1); y < std::min(height_, int(cy + radius) + 2); ++y)
        for (int x = std::max(0, int(cx - radius) - 1); x < std::min(width_, int(cx + radius) + 2); ++x) {
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) - radius;
            double coverage = std::clamp(0.5 - d, 0.0, 1.0);
            if (coverage > 0) Blend(x, y, colour, coverage);
        }
}

void Canvas::Line(double x0, double y0, double x1, double y1, double width, const Colour& colour)
{
    double dx = x1 - x0, dy = y1 - y0, length2 = dx * dx + dy * dy;
    int left = std::max(0, int(std::min(x0, x1) - width) - 1), right = std::min(width_, int(std::max(x0, x1) + width) + 2);
    int top = std::max(0, int(std::min(y0, y1) - width) - 1), bottom = std::min(height_, int(std::max(y0, y1) + width) + 2);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            double px = x + 0.5 - x0, py = y + 0.5 - y0;
            // t projects the pixel centre onto the segment, clamped to its ends, which gives round
            // caps. A zero-length line becomes a disc of diameter width.
            double t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0;
            double d = std::hypot(px - t * dx, py - t * dy) - width / 2;
            double coverage = std::clamp(0.5 - d, 0.0, 1.0);
            if (coverage > 0) Blend(x, y, colour, coverage);
        }
}

void Canvas::KeyCorners(int size)
{
    // A pixel of the corner square lies outside the rounding when its centre
    // is further than `size` from the square's inner corner.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // For size 4, pixel (0,0) lies hypot(3.5, 3.5) = 4.95 from the inner corner, more than
            // 3.5, so it is keyed. Pixel (3,3) lies 0.71 away and is kept.
            if (std::hypot(size - (x + 0.5), size - (y + 0.5)) <= size - 0.5) continue;
            Colour key{255, 0, 255, 1};
            // Set overwrites rather than blends, so the key colour replaces the pixel outright in
            // all four mirrored corners.
            Set(x, y, key);
            Set(width_ - 1 - x, y, key);
            Set(x, height_ - 1 - y, key);
            Set(width_ - 1 - x, height_ - 1 - y, key);
        }
}

// Composites every pixel of other at offset (x, y) with full coverage, so its own alpha decides
// the mix. Pixels that land off this canvas are dropped by Blend.
void Canvas::Draw(const Canvas& other, int x, int y)
{
    for (int row = 0; row < other.height_; ++row)
        for (int col = 0; col < other.width_; ++col) Blend(x + col, y + row, other.At(col, row), 1.0);
}

std::vector<uint8_t> Canvas::Rgba() const
{
    std::vector<uint8_t> out;
    out.reserve(pixels_.size() * 4);
    for (const Colour& c : pixels_) {
        // Rounds to the nearest integer and clamps, so channel values outside 0-255 cannot wrap.
        auto byte = [](double v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); };
        // Fully transparent pixels carry no colour: keeps the files small and
        // stops a stray colour from showing through a careless blit.
        bool clear = c.a * 255 < 0.5;
        out.insert(out.end(), {clear ? uint8_t(0) : byte(c.r), clear ? uint8_t(0) : byte(c.g),
                               clear ? uint8_t(0) : byte(c.b), byte(c.a * 255)});
    }
    return out;
}

bool Canvas::Save(const std::string& path) const
{
    return WritePng(path, width_, height_, Rgba());
}

bool Canvas::SaveOpaque(const std::string& path) const
{
    return WritePng(path, width_, height_, Rgba(), true);
}

namespace {

// A minimal UTF-8 decoder. The lead byte sets how many continuation bytes follow and which payload
// bits it keeps, then each 10xxxxxx byte adds six bits. A missing continuation byte ends the
// character early without consuming the next byte. Example: C3 A9 gives 0x03 << 6 | 0x29 = 0xE9.
std::u32string Decode(const char8_t* text)
{
    std::u32string out;
    for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p != 0;) {
        char32_t c = *p;
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        c &= extra == 0 ? 0x7F : extra == 1 ? 0x1F : extra == 2 ? 0x0F : 0x07;
        ++p;
        for (int i = 0; i < extra && (*p & 0xC0) == 0x80; ++i, ++p) c = (c << 6) | (*p & 0x3F);
        out.push_back(c);
    }
    return out;
}

}  // namespace

// Each handle is stored only once its FreeType call succeeds, so the destructor releases exactly
// what was created.
TextPainter::TextPainter(const std::string& fontFile)
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0) return;
    library_ = library;
    if (FT_New_Face(library, fontFile.c_str(), 0, &face) == 0) face_ = face;
}

TextPainter::~TextPainter()
{
    if (face_ != nullptr) FT_Done_Face(static_cast<FT_Face>(face_));
    if (library_ != nullptr) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

// Sums glyph advances in 26.6 fixed point and drops the fraction at the end, giving whole pixels.
// Characters the face cannot load add nothing, and no kerning is applied.
int TextPainter::Measure(const char8_t* text, int size)
{
    auto face = static_cast<FT_Face>(face_);
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(size));
    long width = 0;
    for (char32_t c : Decode(text)) {
        if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) == 0) width += face->glyph->advance.x;
    }
    return int(width >> 6);
}

void TextPainter::At(Canvas& canvas, const char8_t* text, int size, const Colour& colour, int x, int baseline, bool bold)
{
    auto face = static_cast<FT_Face>(face_);
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(size));
    // The pen is kept in 26.6 fixed point like FreeType's advances, so fractional advances
    // accumulate without rounding at each glyph.
    long pen = long(x) << 6;
    for (char32_t c : Decode(text)) {
        if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) continue;
        FT_GlyphSlot glyph = face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        // bitmap_left and bitmap_top place the glyph bitmap relative to the pen and the baseline.
        int left = int(pen >> 6) + glyph->bitmap_left, top = baseline - glyph->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row)
            for (unsigned col = 0; col < bitmap.width; ++col) {
                // Rows are pitch bytes apart, and each 8-bit grey value becomes a coverage from 0
                // to 1.
                double coverage = bitmap.buffer[row * unsigned(bitmap.pitch) + col] / 255.0;
                canvas.Blend(left + int(col), top + int(row), colour, coverage);
                // Bold is imitated by a second, lighter pass one pixel to the right.
                if (bold) canvas.Blend(left + int(col) + 1, top + int(row), colour, coverage * 0.6);
            }
        pen += glyph->advance.x;
    }
}

void TextPainter::Centered(Canvas& canvas, const char8_t* text, int size, const Colour& colour, int x0, int y0, int x1,
                           int y1, bool bold)
{
    int width = Measure(text, size);
    // The face's ascent and descent at this size place the line's box.
    auto face = static_cast<FT_Face>(face_);
    // These metrics are read after Measure has set the pixel size, so they match size.
    double ascent = face->size->metrics.ascender / 64.0, descent = -face->size->metrics.descender / 64.0;
    // Puts the midpoint of ascent and descent at the box centre, one pixel higher. For a box from
    // 0 to 20 with ascent 12 and descent 4, the baseline is round(10 + 4 - 1) = 13.
    int baseline = int(std::lround((y0 + y1) / 2.0 + (ascent - descent) / 2.0 - 1));
    // Horizontal centring uses integer division, so an odd leftover pixel goes to the right: 5
    // spare pixels put 2 on the left and 3 on the right.
    At(canvas, text, size, colour, x0 + (x1 - x0 - width) / 2, baseline, bold);
}
