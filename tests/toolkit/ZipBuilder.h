/*
 * Writes ZIP archives byte by byte from tagZipPlan records, so that every header field can be made
 * to disagree with the data. Add queues plans in order, and Build walks them once. For each plan
 * it writes the local header, name, extra field and stored bytes, and it collects a
 * central-directory record that repeats those fields along with the local header's offset. After
 * the last item it appends the directory and then an end record holding the entry count, the
 * directory's size and its offset. Deflate and Crc supply the real values wherever a plan leaves
 * an optional empty.
 */
#pragma once
// Writes ZIP archives byte by byte, so that a test can make every header say
// what it likes: names, sizes, CRCs, attributes and extra fields may lie.

#include <zlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Each empty optional takes the real value: the CRC and size of data, and the size of whatever is
// actually stored.
struct tagZipPlan {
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
    // Window bits -15 give a raw deflate stream with no zlib header or trailer, which is the form
    // ZIP method 8 holds.
    deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    // deflateBound covers the whole input, so the single Z_FINISH call has room to finish.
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
    // The size counts the flag byte and four bytes per time, and sizeAdjust lets it lie: one time
    // with flags 1 gives size 5 and a 9-byte block.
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
    CZipBuilder& Add(const tagZipPlan& plan)
    {
        m_Plans.push_back(plan);
        return *this;
    }

    std::string Build() const
    {
        std::string out, central;
        for (const tagZipPlan& plan : m_Plans) {
            // A payload is written as is; otherwise method 8 deflates, and every other method
            // stores data raw.
            std::string stored = plan.payload ? *plan.payload : plan.method == 8 ? Deflate(plan.data) : plan.data;
            std::uint32_t crc = plan.crc.value_or(Crc(plan.data));
            std::uint32_t csize = plan.compressedSize.value_or(std::uint32_t(stored.size()));
            std::uint32_t usize = plan.uncompressedSize.value_or(std::uint32_t(plan.data.size()));
            std::uint32_t offset = std::uint32_t(out.size());
            out += U32(0x04034b50) + U16(20) + U16(plan.flag) + U16(std::uint16_t(plan.method)) + U16(plan.dosTime) +
                   U16(plan.dosDate) + U32(crc) + U32(csize) + U32(usize) + U16(std::uint16_t(plan.name.size())) +
                   U16(std::uint16_t(plan.extra.size())) + plan.name + plan.extra + stored;
            // The three zero fields after the extra length are the comment length, the starting
            // disk and the internal attributes.
            central += U32(0x02014b50) + U16(plan.madeBy) + U16(20) + U16(plan.flag) + U16(std::uint16_t(plan.method)) +
                       U16(plan.dosTime) + U16(plan.dosDate) + U32(crc) + U32(csize) + U32(usize) +
                       U16(std::uint16_t(plan.name.size())) + U16(std::uint16_t(plan.extra.size())) + U16(0) + U16(0) +
                       U16(0) + U32(plan.external) + U32(offset) + plan.name + plan.extra;
        }
        std::uint32_t centralOffset = std::uint32_t(out.size());
        out += central;
        // The record is 22 bytes with no comment: both disk numbers are 0, followed by the entry
        // count twice.
        out += U32(0x06054b50) + U16(0) + U16(0) + U16(std::uint16_t(m_Plans.size())) +
               U16(std::uint16_t(m_Plans.size())) + U32(std::uint32_t(central.size())) + U32(centralOffset) + U16(0);
        return out;
    }

private:
    // Little-endian, as ZIP headers are.
    static std::string U16(std::uint16_t v) { return std::string{char(v & 0xFF), char(v >> 8)}; }
    static std::string U32(std::uint32_t v) { return U16(std::uint16_t(v)) + U16(std::uint16_t(v >> 16)); }

    std::vector<tagZipPlan> m_Plans;
};

inline tagZipPlan ZipFile(std::string name, std::string data, int method = 8)
{
    tagZipPlan plan;
    plan.name = std::move(name);
    plan.data = std::move(data);
    plan.method = method;
    return plan;
}
