#pragma once
// A small anti-aliased painter for the skin's pictures: rounded rectangles,
// discs, lines and gradients composited source-over, and text through
// FreeType.

#include <cstdint>
#include <string>
#include <vector>

struct Colour {
    double r, g, b, a = 1.0;  // 0..255 for r, g, b; 0..1 for a
};

Colour Mix(const Colour& from, const Colour& to, double t);
Colour Rgb(int r, int g, int b, double a = 1.0);

class Canvas {
public:
    Canvas(int width, int height, Colour fill = {0, 0, 0, 0});

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Paints `colour` over the pixel with `coverage` (0..1).
    void Blend(int x, int y, const Colour& colour, double coverage);
    void Set(int x, int y, const Colour& colour);
    Colour At(int x, int y) const;

    // A rounded rectangle [x0, x1) × [y0, y1), filled with a vertical
    // gradient from `top` to `bottom`.
    void RoundRect(double x0, double y0, double x1, double y1, double radius, const Colour& top, const Colour& bottom);
    // Its outline, `width` pixels wide, inside the rectangle.
    void RoundFrame(double x0, double y0, double x1, double y1, double radius, double width, const Colour& colour);
    void Disc(double cx, double cy, double radius, const Colour& colour);
    void Line(double x0, double y0, double x1, double y1, double width, const Colour& colour);
    // Marks the corners outside a rounded rectangle of this radius with the
    // key colour (magenta), fully opaque, for callers that cut regions.
    void KeyCorners(int size);
    // Copies another canvas at (x, y), source-over.
    void Draw(const Canvas& other, int x, int y);

    std::vector<uint8_t> Rgba() const;
    bool Save(const std::string& path) const;
    // A 24-bit PNG without alpha, the pixels over white.
    bool SaveOpaque(const std::string& path) const;

private:
    int width_, height_;
    std::vector<Colour> pixels_;
};

// Text in one face (the font file is given once).
class TextPainter {
public:
    explicit TextPainter(const std::string& fontFile);
    ~TextPainter();
    bool Ok() const { return face_ != nullptr; }
    // Width in pixels of UTF-8 text at `size` pixels.
    int Measure(const char8_t* text, int size);
    // Draws text with its baseline box centred in the rectangle.
    void Centered(Canvas& canvas, const char8_t* text, int size, const Colour& colour, int x0, int y0, int x1, int y1,
                  bool bold = false);
    void At(Canvas& canvas, const char8_t* text, int size, const Colour& colour, int x, int baseline, bool bold = false);

private:
    void* library_ = nullptr;
    void* face_ = nullptr;
};
