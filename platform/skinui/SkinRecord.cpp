#include "SkinRecord.h"
#include "FileAccess.h"

#include <cstring>

namespace {

constexpr char kMagic[4] = {'T', 'S', 'K', 'R'};
constexpr size_t kMaxNameLength = 127;
constexpr size_t kMaxFaceLength = 31;

uint16_t Read16(const uint8_t* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

uint32_t Read32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

void Put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void Put32At(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out[at + size_t(i)] = uint8_t(v >> (8 * i));
}

bool SoundFont(int height, int weight, const std::string& face)
{
    return height >= 8 && height <= 72 && weight >= 100 && weight <= 900 && !face.empty() &&
           face.size() <= kMaxFaceLength && face.find('\0') == std::string::npos;
}

// The three hot-entry pictures come together or not at all.
bool SoundMenu(const CSkinRecord& r)
{
    int named = !r.m_MenuItemLeft.empty() + !r.m_MenuItemMiddle.empty() + !r.m_MenuItemRight.empty();
    return named == 0 || named == 3;
}

std::string* PictureOf(CSkinRecord& record, uint16_t tag)
{
    switch (tag) {
    case CSkinRecord::TAG_SCROLL: return &record.m_ScrollPicture;
    case CSkinRecord::TAG_MENU_LEFT: return &record.m_MenuItemLeft;
    case CSkinRecord::TAG_MENU_MIDDLE: return &record.m_MenuItemMiddle;
    case CSkinRecord::TAG_MENU_RIGHT: return &record.m_MenuItemRight;
    case CSkinRecord::TAG_SPLITTER: return &record.m_SplitterButton;
    default: return nullptr;
    }
}

}  // namespace

uint32_t CSkinRecord::Checksum(const uint8_t* data, size_t size)
{
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
    return hash;
}

bool CSkinRecord::IsPictureName(const std::string& name)
{
    if (name.empty() || name.size() > kMaxNameLength) return false;
    size_t start = name[0] == '\\' || name[0] == '/' ? 1 : 0;
    std::string part;
    for (size_t i = start; i <= name.size(); ++i) {
        char c = i < name.size() ? name[i] : '\\';
        if (c == '\\' || c == '/') {
            if (part.empty() || part == "." || part == "..") return false;
            part.clear();
            continue;
        }
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                     c == '-' || c == '.';
        if (!plain) return false;
        part += c;
    }
    return true;
}

bool CSkinRecord::Parse(const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (bytes == nullptr || size < kHeaderSize || size > kMaxFileSize) return false;
    if (std::memcmp(bytes, kMagic, 4) != 0 || Read16(bytes + 4) != kVersion) return false;
    size_t count = Read16(bytes + 6);
    if (count == 0 || count > kMaxEntries) return false;
    if (Read32(bytes + 8) != Checksum(bytes + kHeaderSize, size - kHeaderSize)) return false;

    CSkinRecord record;
    bool seen[TAG_SPLITTER + 1] = {};
    size_t at = kHeaderSize;
    for (size_t entry = 0; entry < count; ++entry) {
        if (size - at < 4) return false;
        uint16_t tag = Read16(bytes + at), length = Read16(bytes + at + 2);
        at += 4;
        if (size - at < length) return false;
        const uint8_t* content = bytes + at;
        at += length;
        if (tag > TAG_SPLITTER || tag == 0) continue;  // a later skin's entry
        if (seen[tag]) return false;
        seen[tag] = true;
        if (tag == TAG_FONT) {
            if (length < 5) return false;
            record.m_FontHeight = int16_t(Read16(content));
            record.m_FontWeight = Read16(content + 2);
            record.m_FontFace.assign(reinterpret_cast<const char*>(content + 4), length - 4u);
            if (!SoundFont(record.m_FontHeight, record.m_FontWeight, record.m_FontFace)) return false;
            continue;
        }
        std::string* picture = PictureOf(record, tag);
        picture->assign(reinterpret_cast<const char*>(content), length);
        if (!IsPictureName(*picture)) return false;
    }
    if (at != size || !seen[TAG_FONT] || !seen[TAG_SCROLL] || !SoundMenu(record)) return false;
    *this = record;
    return true;
}

bool CSkinRecord::Load(const char* path)
{
    std::string bytes;
    if (path == nullptr || !common::ReadWholeFile(path, bytes, kMaxFileSize)) return false;
    return Parse(bytes.data(), bytes.size());
}

std::vector<uint8_t> CSkinRecord::Serialize() const
{
    if (!SoundFont(m_FontHeight, m_FontWeight, m_FontFace) || !IsPictureName(m_ScrollPicture) || !SoundMenu(*this))
        return {};
    std::vector<uint8_t> out(kMagic, kMagic + 4);
    Put16(out, kVersion);
    Put16(out, 0);  // the count, below
    Put16(out, 0), Put16(out, 0);  // the checksum, below
    uint16_t count = 0;
    auto entry = [&](uint16_t tag, const std::string& content, const std::vector<uint8_t>& head = {}) {
        Put16(out, tag);
        Put16(out, uint16_t(head.size() + content.size()));
        out.insert(out.end(), head.begin(), head.end());
        out.insert(out.end(), content.begin(), content.end());
        ++count;
    };
    std::vector<uint8_t> font;
    Put16(font, uint16_t(int16_t(m_FontHeight)));
    Put16(font, uint16_t(m_FontWeight));
    entry(TAG_FONT, m_FontFace, font);
    entry(TAG_SCROLL, m_ScrollPicture);
    const std::pair<uint16_t, const std::string*> optional[] = {{TAG_MENU_LEFT, &m_MenuItemLeft},
                                                                {TAG_MENU_MIDDLE, &m_MenuItemMiddle},
                                                                {TAG_MENU_RIGHT, &m_MenuItemRight},
                                                                {TAG_SPLITTER, &m_SplitterButton}};
    for (const auto& [tag, name] : optional) {
        if (name->empty()) continue;
        if (!IsPictureName(*name)) return {};
        entry(tag, *name);
    }
    out[6] = uint8_t(count), out[7] = uint8_t(count >> 8);
    Put32At(out, 8, Checksum(out.data() + kHeaderSize, out.size() - kHeaderSize));
    return out;
}
