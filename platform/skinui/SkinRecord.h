#pragma once
// The skin record: what a skin adds to the library's built-in look, read by
// CSkinAttribute::LoadSkinAttribute through the application's
// CSkinRecordFile. Portable: the skin generator (tools/skinart) writes the
// shipped record with it, the host's tests and the fuzz target read it.
//
// Place: "Skin\SkinRecord.dat" in the resource folder, unless the record
// object is given another path.
//
// Layout (little-endian):
//
//   offset  size  field
//   0       4     "TSKR"
//   4       2     format version, 1
//   6       2     number of entries, 1 to 64
//   8       4     FNV-1a (32-bit) of every byte from offset 12 to the end
//   12      ...   the entries, back to back, nothing after the last:
//                 u16 tag, u16 length, `length` bytes
//
// Entries (each known tag at most once; unknown tags are passed over, so a
// later skin may add its own):
//
//   tag  content                                              required
//   1    default font: i16 character height in pixels (8..72),  yes
//        u16 weight (100..900), the face name (1..31 bytes,
//        no terminator)
//   2    scroll-bar picture (the layout of the skinned scroll   yes
//        bars: cells of 19-pixel pitch, at least 92 × 111)
//   3    menu hot entry, left end                               3, 4 and 5
//   4    menu hot entry, middle (stretched)                     together
//   5    menu hot entry, right end                              or none
//   6    splitter button: four cells side by side, each the    no
//        button's size: collapse normal, collapse hot, expand
//        normal, expand hot
//
// A picture entry holds a name below the resource folder ("\Skin\x.png"):
// 1..127 bytes of letters, digits, '_', '-', '.', separated by '\' or '/';
// no part empty, "." or "..". Anything else makes the record damaged.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CSkinRecord {
public:
    static constexpr size_t kHeaderSize = 12;
    static constexpr uint16_t kVersion = 1;
    static constexpr size_t kMaxEntries = 64;
    static constexpr size_t kMaxFileSize = 64 * 1024;
    // The least size of the scroll-bar picture that holds every cell.
    static constexpr int kMinScrollWidth = 92;
    static constexpr int kMinScrollHeight = 111;
    // Where the record lies below the resource folder.
    static constexpr const char* kDefaultPlace = "\\Skin\\SkinRecord.dat";

    enum Tag : uint16_t {
        TAG_FONT = 1,
        TAG_SCROLL = 2,
        TAG_MENU_LEFT = 3,
        TAG_MENU_MIDDLE = 4,
        TAG_MENU_RIGHT = 5,
        TAG_SPLITTER = 6,
    };

    int m_FontHeight = 0;
    int m_FontWeight = 0;
    std::string m_FontFace;
    std::string m_ScrollPicture;
    // Empty, all three, when the skin has no pictures for the hot entry.
    std::string m_MenuItemLeft, m_MenuItemMiddle, m_MenuItemRight;
    std::string m_SplitterButton;

    // Takes the record from its bytes. False when they are not a whole,
    // sound record; the object is then left as it was.
    bool Parse(const void* data, size_t size);
    // The file's bytes through Parse. False when the file is missing, empty,
    // larger than kMaxFileSize or damaged.
    bool Load(const char* path);
    // The record's bytes, for a content that Parse would take; empty when it
    // would not (the writer makes no damaged record).
    std::vector<uint8_t> Serialize() const;

    static bool IsPictureName(const std::string& name);
    static uint32_t Checksum(const uint8_t* data, size_t size);
};
