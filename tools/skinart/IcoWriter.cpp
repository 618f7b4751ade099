#include "IcoWriter.h"

#include "Canvas.h"
#include "PngWriter.h"

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

size_t MaskStride(int size) { return size_t((size + 31) / 32) * 4; }

size_t ImageBytes(int size) { return 40 + size_t(size) * size * 4 + MaskStride(size) * size; }

void PutImage(std::vector<uint8_t>& out, const IconImage& image)
{
    const int n = image.size;
    const size_t stride = MaskStride(n);
    Put32(out, 40);
    Put32(out, uint32_t(n));
    Put32(out, uint32_t(n) * 2);  // the colour rows and the mask rows
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 0);  // uncompressed
    Put32(out, uint32_t(ImageBytes(n) - 40));
    for (int i = 0; i < 4; ++i) Put32(out, 0);

    std::vector<uint8_t> mask(stride * n, 0);
    for (int row = n - 1; row >= 0; --row)
        for (int x = 0; x < n; ++x) {
            const uint8_t* p = &image.rgba[(size_t(row) * n + x) * 4];
            // A masked pixel is XORed onto the screen by loaders that ignore
            // alpha, so it must carry no colour.
            bool clear = p[3] == 0;
            if (clear) mask[size_t(n - 1 - row) * stride + x / 8] |= uint8_t(0x80 >> (x % 8));
            out.insert(out.end(), {clear ? uint8_t(0) : p[2], clear ? uint8_t(0) : p[1], clear ? uint8_t(0) : p[0], p[3]});
        }
    out.insert(out.end(), mask.begin(), mask.end());
}

}  // namespace

namespace {

// An icon (type 1) or, with a hot spot, a cursor (type 2): in a cursor's
// directory the planes and bit count give the hot spot.
std::vector<uint8_t> EncodeIconFile(const std::vector<IconImage>& images, bool cursor, int hotX, int hotY)
{
    std::vector<uint8_t> out;
    Put16(out, 0);
    Put16(out, cursor ? 2 : 1);
    Put16(out, uint32_t(images.size()));
    uint32_t offset = uint32_t(6 + 16 * images.size());
    for (const IconImage& image : images) {
        out.push_back(uint8_t(image.size));  // 256 is written as 0
        out.push_back(uint8_t(image.size));
        out.push_back(0);  // no palette
        out.push_back(0);
        Put16(out, cursor ? uint32_t(hotX) : 1);
        Put16(out, cursor ? uint32_t(hotY) : 32);
        Put32(out, uint32_t(ImageBytes(image.size)));
        Put32(out, offset);
        offset += uint32_t(ImageBytes(image.size));
    }
    for (const IconImage& image : images) PutImage(out, image);
    return out;
}

}  // namespace

std::vector<uint8_t> EncodeIco(const std::vector<IconImage>& images)
{
    return EncodeIconFile(images, false, 0, 0);
}

std::vector<uint8_t> EncodeCur(const std::vector<IconImage>& images, int hotX, int hotY)
{
    return EncodeIconFile(images, true, hotX, hotY);
}

bool WriteIco(const std::string& path, const std::vector<IconImage>& images)
{
    return WriteFileBytes(path, EncodeIco(images));
}

bool WriteDrawnIcon(const std::string& path, const std::function<void(Canvas&, double scale)>& draw)
{
    std::vector<IconImage> images;
    for (int size : {32, 16}) {
        Canvas c(size, size);
        draw(c, size / 16.0);
        images.push_back({size, c.Rgba()});
    }
    return WriteIco(path, images);
}
