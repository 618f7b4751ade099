#pragma once
// Writes icon files of 32-bit images with alpha. Every entry is a classic DIB
// (a BITMAPINFOHEADER, the BGRA rows bottom to top, then the 1-bit AND mask),
// never PNG: older loaders, Wine's among them, read only DIB entries.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct IconImage {
    int size;                   // width and height in pixels, 1 to 256
    std::vector<uint8_t> rgba;  // rows top to bottom, R, G, B, A as for EncodePng
};

std::vector<uint8_t> EncodeIco(const std::vector<IconImage>& images);
bool WriteIco(const std::string& path, const std::vector<IconImage>& images);
// An icon of a 32 and a 16 pixel image, each drawn at its scale (size / 16).
class Canvas;
bool WriteDrawnIcon(const std::string& path, const std::function<void(Canvas&, double scale)>& draw);
// A cursor file: the same entries, with the hot spot (x, y) of each.
std::vector<uint8_t> EncodeCur(const std::vector<IconImage>& images, int hotX, int hotY);
