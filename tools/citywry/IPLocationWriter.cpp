/*
 * Lays out the database in one byte string: Build sorts a copy of the ranges added with AddRange,
 * appends for each range the texts that are pointed at and then its record, and last the 7-byte
 * index entries, whose first and last offsets it writes into the 8-byte header. Every number is
 * little-endian and every offset is 3 bytes. Each range writes its own copy of the texts it points
 * at; nothing is shared between ranges.
 */
#include "IPLocationWriter.h"

#include <algorithm>
#include <cstdio>

namespace {

void PutU32(std::string& bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) bytes += char((value >> (8 * i)) & 0xFF);
}

void PutU24(std::string& bytes, std::uint32_t value)
{
    // Only the low three bytes are kept, least significant first.
    for (int i = 0; i < 3; ++i) bytes += char((value >> (8 * i)) & 0xFF);
}

// Appends text and its NUL; where it starts.
std::uint32_t PutText(std::string& bytes, const std::string& text)
{
    std::uint32_t at = std::uint32_t(bytes.size());
    bytes += text;
    bytes += '\0';
    return at;
}

}  // namespace

void CIPLocationWriter::AddRange(std::uint32_t start, std::uint32_t end, const std::string& country,
                                 const std::string& area, Form form, AreaForm areaForm)
{
    m_Ranges.push_back({start, end, country, area, form, areaForm});
}

std::string CIPLocationWriter::Build() const
{
    std::vector<tagRange> ranges = m_Ranges;
    // The sort is stable, so ranges with the same start keep the order they were added in; sorting
    // a copy leaves m_Ranges as it was, so Build can run again.
    std::stable_sort(ranges.begin(), ranges.end(),
                     [](const tagRange& a, const tagRange& b) { return a.start < b.start; });
    // Eight zero bytes hold the header's place until the index offsets are known.
    std::string bytes(8, '\0');
    std::vector<std::pair<std::uint32_t, std::uint32_t>> index;
    for (const tagRange& range : ranges) {
        // Texts that are pointed at go before the record that points.
        std::uint32_t areaAt = range.areaForm == AreaForm::Redirect ? PutText(bytes, range.area) : 0;
        auto areaData = [&]() {
            std::string data;
            if (range.areaForm == AreaForm::Inline) PutText(data, range.area);
            if (range.areaForm == AreaForm::None) data += '\0';
            if (range.areaForm == AreaForm::Redirect) {
                data += '\2';
                PutU24(data, areaAt);
            }
            return data;
        };
        std::string place;
        switch (range.form) {
        case Form::Inline:
            PutText(place, range.country);
            place += areaData();
            break;
        case Form::CountryRedirect: {
            std::uint32_t countryAt = PutText(bytes, range.country);
            place += '\2';
            PutU24(place, countryAt);
            place += areaData();
            break;
        }
        case Form::FullRedirect: {
            std::uint32_t target = PutText(bytes, range.country);
            // The country text is followed directly by the area data, and the record holds only 1
            // and the offset of that country text.
            bytes += areaData();
            place += '\1';
            PutU24(place, target);
            break;
        }
        case Form::FullRedirectCountry: {
            std::uint32_t countryAt = PutText(bytes, range.country);
            std::uint32_t target = std::uint32_t(bytes.size());
            bytes += '\2';
            PutU24(bytes, countryAt);
            bytes += areaData();
            place += '\1';
            PutU24(place, target);
            break;
        }
        }
        std::uint32_t record = std::uint32_t(bytes.size());
        PutU32(bytes, range.end);
        bytes += place;
        index.emplace_back(range.start, record);
    }
    std::uint32_t first = std::uint32_t(bytes.size());
    for (const auto& [start, record] : index) {
        PutU32(bytes, start);
        PutU24(bytes, record);
    }
    // The offset of the last index entry: with three ranges and first at 100, last is 100 + 7 * 2
    // = 114; with no ranges both name the end of the file.
    std::uint32_t last = index.empty() ? first : std::uint32_t(first + 7 * (index.size() - 1));
    std::string header;
    PutU32(header, first);
    PutU32(header, last);
    bytes.replace(0, 8, header);
    return bytes;
}

bool CIPLocationWriter::ParseAddress(const std::string& text, std::uint32_t& address)
{
    unsigned parts[4];
    char tail;
    if (std::sscanf(text.c_str(), "%u.%u.%u.%u%c", &parts[0], &parts[1], &parts[2], &parts[3], &tail) != 4)
        return false;
    address = 0;
    for (unsigned part : parts) {
        if (part > 255) return false;
        address = (address << 8) | part;
    }
    return true;
}
