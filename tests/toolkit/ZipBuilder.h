#pragma once
// Writes ZIP archives byte by byte, so that a test can make every header say
// what it likes: names, sizes, CRCs, attributes and extra fields may lie.

#include <zlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct tagZipSpec {
    std::string name;
    std::string data;  // the item's real content
    int method = 8;    // 0 stored, 8 deflated
    std::uint16_t madeBy = 0x0014;  // host byte 0 (MS-DOS), version 2.0
    std::uint32_t external = 0x20;
    std::uint16_t flag = 0;
    std::uint16_t dosTime = 0x6000;  // 12:00:00
    std::uint16_t dosDate = 0x5A21;  // 2025-01-01
    std::string extra;               // central and local extra field
    std::optional<std::uint32_t> crc, compressedSize, uncompressedSize;
    std::optional<std::string> payload;  // the stored bytes instead of the compressed data
};

inline std::string Deflate(const std::string& data)
{
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, uLong(data.size())) + 16, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

inline std::uint32_t Crc(const std::string& data)
{
    return std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(data.data()), uInt(data.size())));
}

// An extended-timestamp block ("UT") with the flags and the times given.
inline std::string TimestampBlock(std::uint8_t flags, const std::vector<std::uint32_t>& times, int sizeAdjust = 0)
{
    std::string block = "UT";
    int size = int(1 + 4 * times.size()) + sizeAdjust;
    block += char(size & 0xFF);
    block += char(size >> 8);
    block += char(flags);
    for (std::uint32_t t : times)
        for (int i = 0; i < 4; ++i) block += char(t >> (8 * i));
    return block;
}

class CZipBuilder {
public:
    CZipBuilder& Add(const tagZipSpec& spec)
    {
        m_Specs.push_back(spec);
        return *this;
    }

    std::string Build() const
    {
        std::string out, central;
        for (const tagZipSpec& spec : m_Specs) {
            std::string stored = spec.payload ? *spec.payload : spec.method == 8 ? Deflate(spec.data) : spec.data;
            std::uint32_t crc = spec.crc.value_or(Crc(spec.data));
            std::uint32_t csize = spec.compressedSize.value_or(std::uint32_t(stored.size()));
            std::uint32_t usize = spec.uncompressedSize.value_or(std::uint32_t(spec.data.size()));
            std::uint32_t offset = std::uint32_t(out.size());
            out += U32(0x04034b50) + U16(20) + U16(spec.flag) + U16(std::uint16_t(spec.method)) + U16(spec.dosTime) +
                   U16(spec.dosDate) + U32(crc) + U32(csize) + U32(usize) + U16(std::uint16_t(spec.name.size())) +
                   U16(std::uint16_t(spec.extra.size())) + spec.name + spec.extra + stored;
            central += U32(0x02014b50) + U16(spec.madeBy) + U16(20) + U16(spec.flag) + U16(std::uint16_t(spec.method)) +
                       U16(spec.dosTime) + U16(spec.dosDate) + U32(crc) + U32(csize) + U32(usize) +
                       U16(std::uint16_t(spec.name.size())) + U16(std::uint16_t(spec.extra.size())) + U16(0) + U16(0) +
                       U16(0) + U32(spec.external) + U32(offset) + spec.name + spec.extra;
        }
        std::uint32_t centralOffset = std::uint32_t(out.size());
        out += central;
        out += U32(0x06054b50) + U16(0) + U16(0) + U16(std::uint16_t(m_Specs.size())) +
               U16(std::uint16_t(m_Specs.size())) + U32(std::uint32_t(central.size())) + U32(centralOffset) + U16(0);
        return out;
    }

private:
    static std::string U16(std::uint16_t v) { return std::string{char(v & 0xFF), char(v >> 8)}; }
    static std::string U32(std::uint32_t v) { return U16(std::uint16_t(v)) + U16(std::uint16_t(v >> 16)); }

    std::vector<tagZipSpec> m_Specs;
};

inline tagZipSpec ZipFile(std::string name, std::string data, int method = 8)
{
    tagZipSpec spec;
    spec.name = std::move(name);
    spec.data = std::move(data);
    spec.method = method;
    return spec;
}
