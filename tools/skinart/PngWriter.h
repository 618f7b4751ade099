#pragma once
// Writes 8-bit RGBA pictures as PNG files (zlib for the data, CRC-32 for the
// chunks).

#include <cstdint>
#include <string>
#include <vector>

// Rows top to bottom, 4 bytes per pixel: R, G, B, A (not premultiplied).
// Opaque: a 24-bit picture without alpha (the pixels over white).
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba, bool opaque = false);
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, bool opaque = false);

// The whole file at once; false when it cannot be written.
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
