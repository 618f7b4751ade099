#include "AniWriter.h"

#include "PngWriter.h"

namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

void Tag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// A chunk: its tag, its size, its data, padded to an even length.
void Chunk(std::vector<uint8_t>& out, const char* tag, const std::vector<uint8_t>& data)
{
    Tag(out, tag);
    Put32(out, uint32_t(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    if (data.size() % 2 != 0) out.push_back(0);
}

}  // namespace

std::vector<uint8_t> EncodeAni(const std::vector<IconImage>& frames, int hotX, int hotY, int jiffies)
{
    std::vector<uint8_t> header;
    Put32(header, 36);                     // the header's size
    Put32(header, uint32_t(frames.size())); // frames
    Put32(header, uint32_t(frames.size())); // steps
    for (int i = 0; i < 4; ++i) Put32(header, 0);  // width, height, bits, planes: given by each frame
    Put32(header, uint32_t(jiffies));
    Put32(header, 1);                      // the frames are icon or cursor files

    std::vector<uint8_t> list;
    Tag(list, "fram");
    for (const IconImage& frame : frames) Chunk(list, "icon", EncodeCur({frame}, hotX, hotY));

    std::vector<uint8_t> body;
    Tag(body, "ACON");
    Chunk(body, "anih", header);
    Chunk(body, "LIST", list);

    std::vector<uint8_t> out;
    Chunk(out, "RIFF", body);
    return out;
}

bool WriteAni(const std::string& path, const std::vector<IconImage>& frames, int hotX, int hotY, int jiffies)
{
    return WriteFileBytes(path, EncodeAni(frames, hotX, hotY, jiffies));
}
