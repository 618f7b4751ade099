#include "IPLocator.h"

#include "ShellFiles.h"

#include <algorithm>

#include <cstring>

namespace {

constexpr std::size_t kIndexRecordSize = 7;
constexpr std::size_t kMaxFileSize = 64u << 20;
constexpr BYTE kFullRedirect = 1;
constexpr BYTE kCountryRedirect = 2;

DWORD HostOrder(DWORD networkOrder)
{
    const auto* b = reinterpret_cast<const BYTE*>(&networkOrder);
    return (DWORD(b[0]) << 24) | (DWORD(b[1]) << 16) | (DWORD(b[2]) << 8) | DWORD(b[3]);
}

}  // namespace

CIPLocator::CIPLocator() = default;

CIPLocator::~CIPLocator()
{
    delete[] m_pcbBuffer;
}

bool CIPLocator::OpenLocationFile(const char* path)
{
    if (path == nullptr || *path == '\0' || m_pcbBuffer != nullptr) return false;
    std::string bytes;
    if (!ReadFileBytes(path, bytes, kMaxFileSize)) return false;
    return OpenLocationData(bytes.data(), bytes.size());
}

bool CIPLocator::OpenLocationData(const void* data, std::size_t size)
{
    if (m_pcbBuffer != nullptr || size == 0) return false;
    m_pcbBuffer = new BYTE[size];
    std::memcpy(m_pcbBuffer, data, size);
    m_nBufferSize = size;
    m_dwFirstIndex = ReadU32(0);
    m_dwLastIndex = ReadU32(4);
    return true;
}

// Offsets come from the file itself: one past its end gives a failed reader,
// whose every read gives 0, and the lookup finds nothing there.
CByteReader CIPLocator::At(std::size_t at) const
{
    CByteReader reader(m_pcbBuffer, m_nBufferSize);
    static_cast<void>(reader.Skip(at));
    return reader;
}

BYTE CIPLocator::ReadByte(std::size_t at) const
{
    BYTE value = 0;
    return At(at).ReadU8(value) ? value : 0;
}

DWORD CIPLocator::ReadU32(std::size_t at) const
{
    DWORD value = 0;
    return At(at).ReadU32(value) ? value : 0;
}

// Three bytes, not the four of a u32 read: the last index record's offset
// ends the file, and a four-byte read there would lose the last range.
DWORD CIPLocator::ReadU24(std::size_t at) const
{
    CByteReader reader = At(at);
    WORD low = 0;
    BYTE high = 0;
    return reader.ReadU16(low) && reader.ReadU8(high) ? DWORD(low) | (DWORD(high) << 16) : 0;
}

// A text of at most 63 bytes up to its NUL, which the end of the file also
// ends; returns the offset after its NUL.
std::size_t CIPLocator::ReadText(std::size_t at, char* target) const
{
    CByteReader reader = At(at);
    std::string_view text;
    const std::size_t width = std::min(kLocationField - 1, reader.GetRemaining());
    if (!reader.ReadText(width, text)) text = {};
    if (!text.empty()) std::memcpy(target, text.data(), text.size());
    target[text.size()] = '\0';
    return at + text.size() + 1;
}

void CIPLocator::ReadArea(std::size_t at, char* target) const
{
    BYTE mode = ReadByte(at);
    if (mode == 0) {
        target[0] = '\0';
    } else if (mode == kFullRedirect || mode == kCountryRedirect) {
        ReadText(ReadU24(at + 1), target);
    } else {
        ReadText(at, target);
    }
}

void CIPLocator::ReadPlace(std::size_t at, char* location) const
{
    char* country = location;
    char* area = location + kLocationField;
    BYTE mode = ReadByte(at);
    if (mode == kFullRedirect) {
        std::size_t to = ReadU24(at + 1);
        if (ReadByte(to) == kCountryRedirect) {
            ReadText(ReadU24(to + 1), country);
            ReadArea(to + 4, area);
        } else {
            ReadArea(ReadText(to, country), area);
        }
    } else if (mode == kCountryRedirect) {
        ReadText(ReadU24(at + 1), country);
        ReadArea(at + 4, area);
    } else {
        ReadArea(ReadText(at, country), area);
    }
}

bool CIPLocator::GetLocation(DWORD address, char* location) const
{
    std::memset(location, 0, kLocationSize);
    if (m_pcbBuffer == nullptr || address == 0xFFFFFFFF) return false;
    DWORD wanted = HostOrder(address);
    // Index records 0 ... last, both ends included; a last offset below the
    // first (a damaged header) leaves no records rather than wrapping round.
    if (m_dwLastIndex < m_dwFirstIndex) return false;
    long long low = 0, high = (m_dwLastIndex - m_dwFirstIndex) / kIndexRecordSize;
    while (low <= high) {
        long long middle = (low + high) / 2;
        std::size_t record = std::size_t(m_dwFirstIndex) + kIndexRecordSize * std::size_t(middle);
        if (wanted < ReadU32(record)) {
            high = middle - 1;
            continue;
        }
        std::size_t addressRecord = ReadU24(record + 4);
        if (wanted <= ReadU32(addressRecord)) {
            ReadPlace(addressRecord + 4, location);
            return true;
        }
        low = middle + 1;
    }
    return false;
}
