// The skin library's portable part: the tint as a shift of the artwork's
// colours with its ranges, and the skin record's reader and writer.
#include "SkinRecord.h"
#include "SkinTint.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Packs the channels red in the low byte, green next, blue third, so Rgb(255, 0, 0) is 0x0000FF
// and Rgb(0, 0, 255) is 0xFF0000.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b)
{
    return r | (g << 8) | (b << 16);
}

// A default tint must report neutral and give back every colour unchanged.
TEST(SkinTint, NeutralShiftKeepsEveryColourAsDrawn)
{
    CSkinTint tint;
    EXPECT_TRUE(tint.IsNeutral());
    // Steps of 15, 17 and 51 each land on both 0 and 255 (255 = 15·17 = 17·15 = 51·5), so every
    // channel's ends are tried.
    for (uint32_t r = 0; r < 256; r += 15)
        for (uint32_t g = 0; g < 256; g += 17)
            for (uint32_t b = 0; b < 256; b += 51) ASSERT_EQ(tint.Apply(Rgb(r, g, b)), Rgb(r, g, b)) << r << "," << g << "," << b;
    EXPECT_EQ(tint.Apply(0xFF123456), 0x123456u);  // whatever rides in the top byte is dropped
}

TEST(SkinTint, ShiftTurnsHueAndMovesSaturationAndLightness)
{
    struct Case {
        int hue, saturation, lightness;
        uint32_t colour, expected;
    };
    // Each expected value follows from HSL. Red is hue 0, saturation 100%, lightness 50%. Halving
    // its saturation gives max 0.75·255 ≈ 191 and min 0.25·255 ≈ 64. Lightness -20 takes white to
    // 0.8·255 = 204, and +20 takes black to 0.2·255 = 51. The colour (96, 32, 32) has lightness
    // 64/255 and saturation 64/128 = 50%, and doubling that gives (128, 0, 0). Magenta is hue 300,
    // so +60 wraps it to red.
    const Case cases[] = {
        {120, 0, 0, Rgb(255, 0, 0), Rgb(0, 255, 0)},
        {-120, 0, 0, Rgb(255, 0, 0), Rgb(0, 0, 255)},
        {180, 0, 0, Rgb(0, 255, 255), Rgb(255, 0, 0)},
        {0, -100, 0, Rgb(255, 0, 0), Rgb(128, 128, 128)},           // no saturation left: grey
        {0, -50, 0, Rgb(255, 0, 0), Rgb(191, 64, 64)},              // half of it
        {0, 100, 0, Rgb(128, 128, 128), Rgb(128, 128, 128)},        // grey has none to raise
        {0, 100, 0, Rgb(96, 32, 32), Rgb(128, 0, 0)},               // doubled: 50% to 100%
        {0, 0, -20, Rgb(255, 255, 255), Rgb(204, 204, 204)},        // a fifth of the way to black
        {0, 0, 20, Rgb(0, 0, 0), Rgb(51, 51, 51)},                  // a fifth of the way to white
        {0, 0, 20, Rgb(255, 255, 255), Rgb(255, 255, 255)},
        {60, 0, 0, Rgb(255, 0, 255), Rgb(255, 0, 0)},               // the key colour too: keying is the caller's
    };
    for (const Case& c : cases) {
        CSkinTint tint;
        // These are the widest ranges the next test accepts, so no shift in the table gets
        // clamped.
        ASSERT_TRUE(tint.SetRanges(-180, 180, -100, 100, -100, 100));
        tint.SetShift(c.hue, c.saturation, c.lightness);
        // The shift's ranges were already set, so any failure here lies in Apply's colour
        // arithmetic and not in clamping.
        EXPECT_EQ(tint.Apply(c.colour), c.expected)
            << std::hex << c.colour << " by " << std::dec << c.hue << "," << c.saturation << "," << c.lightness;
    }
}

// SetRanges either takes all six bounds or refuses and keeps everything, and SetShift clamps each
// part into its range.
TEST(SkinTint, RangesAreSignedAndAMinimumAboveItsMaximumIsRefused)
{
    CSkinTint tint;
    // The bounds come back in the order hue, saturation, lightness, minimum before maximum.
    auto ranges = [&] {
        return std::vector<int>{tint.GetHueRange().minimum,        tint.GetHueRange().maximum,
                                tint.GetSaturationRange().minimum, tint.GetSaturationRange().maximum,
                                tint.GetLightnessRange().minimum,  tint.GetLightnessRange().maximum};
    };
    auto shift = [&] { return std::vector<int>{tint.GetHue(), tint.GetSaturation(), tint.GetLightness()}; };
    // A new tint allows hue ±180 and saturation ±100 but lightness only ±20.
    EXPECT_EQ(ranges(), (std::vector<int>{-180, 180, -100, 100, -20, 20}));

    // Each shift is kept inside its range; the answer says whether it moved.
    EXPECT_TRUE(tint.SetShift(-200, 150, 35));
    // Each part is clamped on its own: -200 becomes -180, 150 becomes 100 and 35 becomes 20.
    EXPECT_EQ(shift(), (std::vector<int>{-180, 100, 20}));
    // -181 clamps to -180 and the other two equal the current shift, so nothing moves and the
    // answer is false.
    EXPECT_FALSE(tint.SetShift(-181, 100, 20));

    // The first three rows put a minimum above its maximum. Each of the others passes an outer
    // limit (±180, ±100, ±100) by one, so lightness may widen to ±100 even though it starts at
    // ±20.
    const std::vector<int> refused[] = {
        {10, 5, -100, 100, -20, 20},  {-180, 180, 1, 0, -20, 20},   {-180, 180, -100, 100, 20, -20},
        {-181, 180, -100, 100, -20, 20}, {-180, 181, -100, 100, -20, 20}, {-180, 180, -101, 100, -20, 20},
        {-180, 180, -100, 101, -20, 20}, {-180, 180, -100, 100, -101, 20}, {-180, 180, -100, 100, -20, 101},
    };
    for (const std::vector<int>& r : refused) {
        EXPECT_FALSE(tint.SetRanges(r[0], r[1], r[2], r[3], r[4], r[5])) << ::testing::PrintToString(r);
        // A refused call leaves the ranges as they were, and the shift too on the next line.
        EXPECT_EQ(ranges(), (std::vector<int>{-180, 180, -100, 100, -20, 20}));
        EXPECT_EQ(shift(), (std::vector<int>{-180, 100, 20}));
    }
    // A minimum equal to its maximum pins the shift; taking new ranges pulls
    // the shift into them.
    EXPECT_TRUE(tint.SetRanges(-30, 40, 5, 5, -10, 0));
    EXPECT_EQ(ranges(), (std::vector<int>{-30, 40, 5, 5, -10, 0}));
    // The old shift (-180, 100, 20) is pulled into the new ranges, giving -30, 5 and 0.
    EXPECT_EQ(shift(), (std::vector<int>{-30, 5, 0}));
}

// A record's bytes written by hand: header, then the entries as given, the
// count and checksum as given or, by default, right.
struct RawEntry {
    // Written low byte first, like every two-byte field in the record.
    uint16_t tag;
    // Copied byte for byte with no terminator; its size is the entry's length unless
    // declaredLength says otherwise.
    std::string content;
    int declaredLength = -1;  // the content's size unless given
};

// Height and weight go in as two-byte little-endian values ahead of the face bytes. For example,
// 12 and 400 give 0C 00 90 01 and then the face.
std::string FontContent(int height, int weight, const std::string& face)
{
    std::string c;
    c += char(height & 0xFF), c += char((height >> 8) & 0xFF), c += char(weight & 0xFF), c += char(weight >> 8);
    return c + face;
}

// Layout: four marker bytes, a version byte, a zero byte, a two-byte entry count, a four-byte
// checksum at offsets 8 to 11, and from offset 12 the entries as tag, length and content.
std::vector<uint8_t> RawRecord(const std::vector<RawEntry>& entries, int count = -1, int version = 1)
{
    std::vector<uint8_t> out{'T', 'S', 'K', 'R', uint8_t(version), 0};
    // With count below zero the real number of entries is written; otherwise the given count goes
    // in even when it is wrong, cut to 16 bits.
    uint16_t n = uint16_t(count < 0 ? entries.size() : size_t(count));
    out.push_back(uint8_t(n)), out.push_back(uint8_t(n >> 8));
    // These four zero bytes hold the checksum's place until it is written in at the end.
    out.insert(out.end(), 4, 0);
    for (const RawEntry& e : entries) {
        out.push_back(uint8_t(e.tag)), out.push_back(uint8_t(e.tag >> 8));
        // A declared length may disagree with the content, as in {2, "x.png", 6}, which claims six
        // bytes where five follow.
        size_t length = e.declaredLength < 0 ? e.content.size() : size_t(e.declaredLength);
        out.push_back(uint8_t(length)), out.push_back(uint8_t(length >> 8));
        out.insert(out.end(), e.content.begin(), e.content.end());
    }
    // The checksum covers only the bytes after the 12-byte header, so it is taken once every entry
    // is in place.
    uint32_t sum = CSkinRecord::Checksum(out.data() + 12, out.size() - 12);
    for (int i = 0; i < 4; ++i) out[8 + size_t(i)] = uint8_t(sum >> (8 * i));
    return out;
}

const RawEntry kFont{CSkinRecord::TAG_FONT, FontContent(12, 400, "SimSun")};
const RawEntry kScroll{CSkinRecord::TAG_SCROLL, "\\Skin\\ScrollBar.png"};

// Fills every field. The middle menu picture uses forward slashes and the others backslashes,
// since the reader accepts both.
CSkinRecord GoodRecord()
{
    CSkinRecord r;
    r.m_FontHeight = 14, r.m_FontWeight = 700, r.m_FontFace = "\xCE\xA2\xC8\xED\xD1\xC5\xBA\xDA";  // GBK face name
    r.m_ScrollPicture = "\\Skin\\ScrollBar.png";
    r.m_MenuItemLeft = "\\Skin\\MenuItemLeft.png", r.m_MenuItemMiddle = "Skin/MenuItemMiddle.png";
    r.m_MenuItemRight = "\\Skin\\MenuItemRight.png";
    r.m_SplitterButton = "\\Skin\\SplitterButton.png";
    return r;
}

TEST(SkinRecord, ChecksumIsFnv1a)
{
    // FNV-1a starts from the offset basis 0x811C9DC5, which is what empty input returns.
    EXPECT_EQ(CSkinRecord::Checksum(nullptr, 0), 0x811C9DC5u);
    EXPECT_EQ(CSkinRecord::Checksum(reinterpret_cast<const uint8_t*>("a"), 1), 0xE40C292Cu);
    EXPECT_EQ(CSkinRecord::Checksum(reinterpret_cast<const uint8_t*>("foobar"), 6), 0xBF9CF968u);
}

TEST(SkinRecord, WrittenRecordReadsBackWhole)
{
    CSkinRecord written = GoodRecord();
    std::vector<uint8_t> bytes = written.Serialize();
    // Serialize answers an empty vector when it refuses a record, which the last checks of this
    // test rely on.
    ASSERT_FALSE(bytes.empty());
    CSkinRecord read;
    ASSERT_TRUE(read.Parse(bytes.data(), bytes.size()));
    EXPECT_EQ(read.m_FontHeight, 14);
    EXPECT_EQ(read.m_FontWeight, 700);
    EXPECT_EQ(read.m_FontFace, written.m_FontFace);
    EXPECT_EQ(read.m_ScrollPicture, written.m_ScrollPicture);
    // The separators come back as written; the reader does not change them.
    EXPECT_EQ(read.m_MenuItemMiddle, "Skin/MenuItemMiddle.png");
    EXPECT_EQ(read.m_MenuItemRight, written.m_MenuItemRight);
    EXPECT_EQ(read.m_SplitterButton, written.m_SplitterButton);

    // The optional pictures may be left out.
    CSkinRecord plain;
    plain.m_FontHeight = 12, plain.m_FontWeight = 400, plain.m_FontFace = "SimSun";
    plain.m_ScrollPicture = "Skin\\ScrollBar.png";
    bytes = plain.Serialize();
    ASSERT_TRUE(read.Parse(bytes.data(), bytes.size()));
    // The same object that earlier held every picture now reads these back empty, so Parse clears
    // the fields a record leaves out.
    EXPECT_TRUE(read.m_MenuItemLeft.empty());
    EXPECT_TRUE(read.m_SplitterButton.empty());

    // The writer refuses what the reader would refuse.
    CSkinRecord bad = GoodRecord();
    // Clearing only the middle picture leaves two of the menu's three, which the reader refuses,
    // so the writer does too.
    bad.m_MenuItemMiddle.clear();
    EXPECT_TRUE(bad.Serialize().empty());
    bad = GoodRecord();
    bad.m_SplitterButton = "..\\x.png";
    EXPECT_TRUE(bad.Serialize().empty());
}

TEST(SkinRecord, DamagedRecordsAreRefusedAndChangeNothing)
{
    std::vector<uint8_t> good = GoodRecord().Serialize();
    // Copies the sound record's bytes and applies a single change to the copy.
    auto with = [&](const std::function<void(std::vector<uint8_t>&)>& change) {
        std::vector<uint8_t> bytes = good;
        change(bytes);
        return bytes;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // The limits follow from the numbers tried. Height 7 and 73, weight 99 and 901, and a 32-byte
    // face are refused, and so is a count of 65 entries. Eleven bytes is short of the 12-byte
    // header. b[size-3] falls in the last entry's content and b[9] in the checksum. Trailing bytes
    // are covered by the checksum, so they are refused for not being counted.
    const Case cases[] = {
        {"empty", {}},
        {"header cut short", std::vector<uint8_t>(good.begin(), good.begin() + 11)},
        {"last byte cut off", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"not a record", with([](auto& b) { b[0] = 'X'; })},
        {"another version", RawRecord({kFont, kScroll}, -1, 2)},
        {"no entries", RawRecord({}, 0)},
        {"65 entries", RawRecord(std::vector<RawEntry>(65, RawEntry{77, ""}))},
        {"more entries counted than held", RawRecord({kFont, kScroll}, 3)},
        {"bytes after the last counted entry", RawRecord({kFont, kScroll, {77, "x"}}, 2)},
        {"a flipped byte", with([](auto& b) { b[b.size() - 3] ^= 0x20; })},
        {"a flipped checksum", with([](auto& b) { b[9] ^= 1; })},
        {"an entry longer than the file", RawRecord({kFont, {2, "x.png", 6}})},
        {"no font", RawRecord({kScroll})},
        {"no scroll bars", RawRecord({kFont})},
        {"two fonts", RawRecord({kFont, kScroll, kFont})},
        {"font too small", RawRecord({{1, FontContent(7, 400, "SimSun")}, kScroll})},
        {"font too large", RawRecord({{1, FontContent(73, 400, "SimSun")}, kScroll})},
        {"weight too low", RawRecord({{1, FontContent(12, 99, "SimSun")}, kScroll})},
        {"weight too high", RawRecord({{1, FontContent(12, 901, "SimSun")}, kScroll})},
        {"no face", RawRecord({{1, FontContent(12, 400, "")}, kScroll})},
        {"face of 32 bytes", RawRecord({{1, FontContent(12, 400, std::string(32, 'F'))}, kScroll})},
        {"face with a NUL", RawRecord({{1, FontContent(12, 400, std::string("Sim\0Sun", 7))}, kScroll})},
        {"font entry cut short", RawRecord({{1, "\x0c\x00\x90"}, kScroll})},
        {"two of the menu's three", RawRecord({kFont, kScroll, {3, "a.png"}, {4, "b.png"}})},
        {"picture up a folder", RawRecord({kFont, {2, "\\Skin\\..\\..\\x.png"}})},
        {"picture on a drive", RawRecord({kFont, {2, "C:\\x.png"}})},
        {"picture on a share", RawRecord({kFont, {2, "\\\\server\\x.png"}})},
        {"empty picture name", RawRecord({kFont, {2, ""}})},
    };
    // Each record starts filled with a marker face, and a refused Parse must leave that marker in
    // place.
    for (const Case& c : cases) {
        CSkinRecord record = GoodRecord();
        record.m_FontFace = "untouched";
        EXPECT_FALSE(record.Parse(c.bytes.data(), c.bytes.size())) << c.name;
        EXPECT_EQ(record.m_FontFace, "untouched") << c.name;
    }
    // A later skin's entry is passed over.
    std::vector<uint8_t> later = RawRecord({{99, "anything"}, kFont, kScroll});
    CSkinRecord record;
    EXPECT_TRUE(record.Parse(later.data(), later.size()));
    EXPECT_EQ(record.m_FontFace, "SimSun");
}

// These cases show the rule for a picture name. It may have one leading separator of either kind.
// It may not be empty or a lone separator, hold "." or ".." parts, end in or double a separator,
// or start a share or drive. Spaces, '*' and bytes above 127 are refused, and 127 characters pass
// where 128 fail.
TEST(SkinRecord, PictureNamesStayBelowTheResourceFolder)
{
    struct Case {
        std::string name;
        bool plain;
    };
    const Case cases[] = {
        {"\\Skin\\ScrollBar.png", true}, {"Skin/Menu/left-end_1.png", true}, {"x.bmp", true},
        {"/x.png", true},                {"", false},                         {"\\", false},
        {"..\\x.png", false},            {"Skin\\..\\x.png", false},          {".\\x.png", false},
        {"Skin\\\\x.png", false},        {"Skin\\", false},                   {"\\\\host\\x.png", false},
        {"C:x.png", false},              {"a b.png", false},                  {"x*.png", false},
        {"\xC6\xA4\xB7\xF4.png", false}, {std::string(127, 'a'), true},       {std::string(128, 'a'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(CSkinRecord::IsPictureName(c.name), c.plain) << c.name;
}

TEST(SkinRecord, FileMissingEmptyOversizedOrDamagedIsRefused)
{
    // Other builds run this test beside us: a folder of our own.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("skinrecord-" + std::to_string(std::random_device{}()));
    // The folder gets a random suffix so separate runs do not share files.
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so it is closed and the file complete before the path is
    // returned.
    auto write = [&](const char* name, const std::vector<uint8_t>& bytes) {
        std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    };
    std::vector<uint8_t> good = GoodRecord().Serialize();
    std::vector<uint8_t> oversized = good;
    // The sound bytes padded with zeros to one byte past kMaxFileSize.
    oversized.resize(CSkinRecord::kMaxFileSize + 1);
    std::vector<uint8_t> damaged = good;
    // Byte 20 lies past the header, inside the checksummed bytes, so the checksum no longer
    // matches.
    damaged[20] ^= 1;
    struct Case {
        std::string path;
        bool loaded;
    };
    const Case cases[] = {
        {(folder / "missing.dat").string(), false},
        {write("empty.dat", {}), false},
        {write("oversized.dat", oversized), false},
        {write("damaged.dat", damaged), false},
        {write("good.dat", good), true},
    };
    for (const Case& c : cases) {
        CSkinRecord record;
        EXPECT_EQ(record.Load(c.path.c_str()), c.loaded) << c.path;
        // Each record is fresh, so a scroll picture name appears only when Load succeeded.
        EXPECT_EQ(record.m_ScrollPicture.empty(), !c.loaded) << c.path;
    }
    EXPECT_FALSE(CSkinRecord().Load(nullptr));
    std::filesystem::remove_all(folder);
}

}  // namespace
