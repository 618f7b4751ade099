/*
 * Reads and writes the skin record's binary form. Parse checks the header and the FNV-1a checksum
 * of the body, then walks the tagged entries into a local record. That record is copied into the
 * object only when every rule holds, so a failed Parse leaves the object as it was. Serialize
 * checks the same rules first, writes the entries in tag order, and fills in the checksum last,
 * because the checksum covers the bytes after the header. Load reads a whole file and passes it to
 * Parse.
 */
#include "SkinRecord.h"
#include "ByteReader.h"
#include "ByteWriter.h"
#include "FileAccess.h"

#include <cstring>

namespace {

constexpr char kMagic[4] = {'T', 'S', 'K', 'R'};
constexpr size_t kMaxNameLength = 127;
constexpr size_t kMaxFaceLength = 31;

bool SoundFont(int height, int weight, const std::string& face)
{
    return height >= 8 && height <= 72 && weight >= 100 && weight <= 900 && !face.empty() &&
           face.size() <= kMaxFaceLength && face.find('\0') == std::string::npos;
}

// The three hot-entry pictures come together or not at all.
bool SoundMenu(const CSkinRecord& r)
{
    // Each non-empty name counts 1, so named is 0 to 3.
    int named = !r.m_MenuItemLeft.empty() + !r.m_MenuItemMiddle.empty() + !r.m_MenuItemRight.empty();
    return named == 0 || named == 3;
}

// Returns null for the font tag and unknown tags. Parse calls this only for tags 2 to 6.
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
    // FNV-1a: xor in each byte, then multiply by the 32-bit prime. Empty data gives the offset
    // basis 2166136261.
    for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
    return hash;
}

bool CSkinRecord::IsPictureName(const std::string& name)
{
    if (name.empty() || name.size() > kMaxNameLength) return false;
    // A single leading separator is allowed. It does not start an empty part.
    size_t start = name[0] == '\\' || name[0] == '/' ? 1 : 0;
    std::string part;
    for (size_t i = start; i <= name.size(); ++i) {
        // Past the end, a separator is supplied so the last part is checked like the others. For
        // example, "a/" ends with an empty part and fails, while "\Skin\x.png" gives the parts
        // "Skin" and "x.png" and passes.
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
    if (data == nullptr || size > kMaxFileSize) return false;
    CByteReader file(data, size);
    char magic[4];
    uint16_t version = 0, count = 0;
    uint32_t checksum = 0;
    if (!file.Copy(sizeof(magic), magic) || std::memcmp(magic, kMagic, 4) != 0 || !file.ReadU16(version) ||
        version != kVersion || !file.ReadU16(count) || count == 0 || count > kMaxEntries || !file.ReadU32(checksum))
        return false;
    const size_t bodySize = file.GetRemaining();
    const BYTE* body = nullptr;
    // The checksum covers everything after the 12-byte header. A mismatch rejects the record
    // before any entry is read.
    if (!file.View(bodySize, body) || checksum != Checksum(body, bodySize)) return false;

    CSkinRecord record;
    // The array is indexed by tag, 1 to 6. A known tag that appears twice rejects the record.
    bool seen[TAG_SPLITTER + 1] = {};
    CByteReader entries(body, bodySize);
    for (size_t entry = 0; entry < count; ++entry) {
        uint16_t tag = 0, length = 0;
        CByteReader content(nullptr, 0);
        if (!entries.ReadU16(tag) || !entries.ReadU16(length) || !entries.ReadBlock(length, content)) return false;
        // Tag 0 is passed over too.
        if (tag > TAG_SPLITTER || tag == 0) continue;  // a later skin's entry
        if (seen[tag]) return false;
        seen[tag] = true;
        if (tag == TAG_FONT) {
            int16_t height = 0;
            uint16_t weight = 0;
            const BYTE* face = nullptr;
            if (!content.ReadI16(height) || !content.ReadU16(weight)) return false;
            // The rest of the content after height and weight is the face name, which has no
            // terminator.
            const size_t faceLength = content.GetRemaining();
            if (!content.View(faceLength, face)) return false;
            record.m_FontHeight = height;
            record.m_FontWeight = weight;
            record.m_FontFace.assign(reinterpret_cast<const char*>(face), faceLength);
            if (!SoundFont(record.m_FontHeight, record.m_FontWeight, record.m_FontFace)) return false;
            continue;
        }
        const BYTE* name = nullptr;
        // A picture entry is nothing but its name, so the whole content is viewed.
        if (!content.View(length, name)) return false;
        std::string* picture = PictureOf(record, tag);
        picture->assign(reinterpret_cast<const char*>(name), length);
        if (!IsPictureName(*picture)) return false;
    }
    // The body must be used up exactly. The font and scroll entries are required, and the three
    // menu pictures must come together or not at all.
    if (!entries.IsComplete() || !seen[TAG_FONT] || !seen[TAG_SCROLL] || !SoundMenu(record)) return false;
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
    // The scroll picture is required, so an empty one fails here.
    if (!SoundFont(m_FontHeight, m_FontWeight, m_FontFace) || !IsPictureName(m_ScrollPicture) || !SoundMenu(*this))
        return {};
    struct tagEntry {
        uint16_t tag;
        const std::string* content;
    };
    std::vector<tagEntry> entries{{TAG_FONT, &m_FontFace}, {TAG_SCROLL, &m_ScrollPicture}};
    const tagEntry optional[] = {{TAG_MENU_LEFT, &m_MenuItemLeft},
                                 {TAG_MENU_MIDDLE, &m_MenuItemMiddle},
                                 {TAG_MENU_RIGHT, &m_MenuItemRight},
                                 {TAG_SPLITTER, &m_SplitterButton}};
    for (const tagEntry& entry : optional) {
        if (entry.content->empty()) continue;
        if (!IsPictureName(*entry.content)) return {};
        entries.push_back(entry);
    }
    constexpr size_t kFontHead = 4;  // height and weight before the face
    // The size matches the writes below exactly. For face "Arial" and scroll "\Skin\s.png", it is
    // 12 + 4 + (4 + 5) + (4 + 11) = 40.
    size_t size = kHeaderSize + kFontHead;
    for (const tagEntry& entry : entries) size += 4 + entry.content->size();

    std::vector<uint8_t> out(size);
    CByteWriter writer(out.data(), out.size());
    writer.Write(kMagic, sizeof(kMagic));
    writer.WriteU16(kVersion);
    writer.WriteU16(uint16_t(entries.size()));
    writer.WriteU32(0);  // the checksum, below
    for (const tagEntry& entry : entries) {
        const bool font = entry.tag == TAG_FONT;
        writer.WriteU16(entry.tag);
        // The font entry's length includes the 4 bytes of height and weight ahead of the face.
        writer.WriteU16(uint16_t((font ? kFontHead : 0) + entry.content->size()));
        if (font) writer.WriteI16(int16_t(m_FontHeight)), writer.WriteU16(uint16_t(m_FontWeight));
        writer.Write(entry.content->data(), entry.content->size());
    }
    // A second writer fills the checksum field at offset 8 now that the body is complete.
    CByteWriter(out.data() + 8, 4).WriteU32(Checksum(out.data() + kHeaderSize, out.size() - kHeaderSize));
    // A failed write, or any size left unwritten, gives an empty result instead of a partial
    // record.
    return writer.IsFailed() || writer.GetRemaining() != 0 ? std::vector<uint8_t>() : out;
}
