/*
 * Encodes 8-bit RGBA pixel rows as a PNG byte stream and writes byte buffers to disk. EncodePng
 * builds the signature, an IHDR chunk, one IDAT chunk holding the zlib-compressed rows and an
 * empty IEND. Each chunk goes through Chunk, which frames it with its big-endian length and CRC.
 * For opaque pictures the alpha is folded into RGB over white, so the file carries three bytes per
 * pixel instead of four.
 */
#include "PngWriter.h"

#include <zlib.h>

#include <fstream>

namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    // Writes the value's bytes most significant first, as PNG requires: 504 (0x1F8) becomes 00 00
    // 01 F8.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    Put32(out, uint32_t(data.size()));
    // The CRC starts at the type bytes; the length written just before them is not covered.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba, bool opaque)
{
    std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    Put32(header, uint32_t(width));
    Put32(header, uint32_t(height));
    // 8 bits, RGBA (or RGB), deflate, no filter set, no interlace.
    header.insert(header.end(), {8, uint8_t(opaque ? 2 : 6), 0, 0, 0});
    Chunk(out, "IHDR", header);

    // Each row starts with filter 0 (none).
    std::vector<uint8_t> raw;
    // The reserve covers the RGBA case: one filter byte plus 4 bytes per pixel on each row. The
    // opaque case needs less.
    raw.reserve(size_t(height) * (size_t(width) * 4 + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        auto row = rgba.begin() + ptrdiff_t(y) * width * 4;
        if (!opaque) {
            raw.insert(raw.end(), row, row + ptrdiff_t(width) * 4);
            continue;
        }
        for (int x = 0; x < width; ++x, row += 4) {
            unsigned alpha = row[3];
            // The pixel is composited over white with rounding. For black with alpha 128: (0 + 255
            // * 127 + 127) / 255 = 127.
            for (int c = 0; c < 3; ++c) raw.push_back(uint8_t((row[c] * alpha + 255 * (255 - alpha) + 127) / 255));
        }
    }
    // compress2 needs the output capacity passed in through size; it then replaces size with the
    // compressed length, which the resize below keeps.
    uLongf size = compressBound(uLong(raw.size()));
    std::vector<uint8_t> packed(size);
    compress2(packed.data(), &size, raw.data(), uLong(raw.size()), 9);
    packed.resize(size);
    Chunk(out, "IDAT", packed);
    Chunk(out, "IEND", {});
    return out;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, bool opaque)
{
    return WriteFileBytes(path, EncodePng(width, height, rgba, opaque));
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Reports the stream's state after opening and writing, so it is false when either the open or
    // the write failed.
    return bool(file);
}
