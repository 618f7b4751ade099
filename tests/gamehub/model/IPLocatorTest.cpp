/*
 * Tests the lookup that turns an address into a country text and an area text. A writer builds
 * location data in every record form, and the locator opens that data from memory or from a file.
 * Look passes a dotted address through GetLocation and returns whether it was found along with
 * both texts, so each case is a single comparison. The cases cover ranges and their edges, texts
 * cut at 63 bytes, files with bad offsets or missing parts, the rules for opening a file, and
 * place names trimmed by whole characters.
 */
#include "IPLocationWriter.h"
#include "IPLocator.h"
#include "ShellHelpers.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using Form = CIPLocationWriter::Form;
using AreaForm = CIPLocationWriter::AreaForm;

// Parses into a host-order value. A bad address fails the test but does not stop it, and the
// function returns 0.
std::uint32_t Address(const char* dotted)
{
    std::uint32_t address = 0;
    EXPECT_TRUE(CIPLocationWriter::ParseAddress(dotted, address)) << dotted;
    return address;
}

// The address as GetLocation takes it: network byte order in memory.
DWORD Network(const char* dotted)
{
    std::uint32_t host = Address(dotted);
    DWORD network;
    auto* bytes = reinterpret_cast<BYTE*>(&network);
    for (int i = 0; i < 4; ++i) bytes[i] = BYTE(host >> (24 - 8 * i));
    return network;
}

struct tagPlace {
    bool found;
    std::string country;
    std::string area;
    // The defaulted comparison, with the printer below, lets each case be checked with one
    // EXPECT_EQ that prints both places.
    bool operator==(const tagPlace&) const = default;
};

std::ostream& operator<<(std::ostream& out, const tagPlace& place)
{
    return out << (place.found ? "found " : "none ") << "[" << place.country << "] [" << place.area << "]";
}

tagPlace Look(const CIPLocator& locator, const char* dotted)
{
    char location[kLocationSize];
    // The buffer is filled with 'x' so that any text GetLocation leaves unwritten or unterminated
    // shows up. The country starts at 0 and the area at kLocationField.
    std::memset(location, 'x', sizeof(location));
    bool found = locator.GetLocation(Network(dotted), location);
    return {found, std::string(location), std::string(location + kLocationField)};
}

// One /24 range for each record form. Ranges 5 and 7 both reach the text "pointed" through an area
// redirect.
CIPLocationWriter EveryForm()
{
    CIPLocationWriter writer;
    writer.AddRange(Address("1.0.0.0"), Address("1.0.0.255"), "inline", "area1");
    writer.AddRange(Address("2.0.0.0"), Address("2.0.0.255"), "country2", "area2", Form::CountryRedirect);
    writer.AddRange(Address("3.0.0.0"), Address("3.0.0.255"), "full1", "area3", Form::FullRedirect);
    writer.AddRange(Address("4.0.0.0"), Address("4.0.0.255"), "full2", "area4", Form::FullRedirectCountry);
    writer.AddRange(Address("5.0.0.0"), Address("5.0.0.255"), "shared", "pointed", Form::Inline, AreaForm::Redirect);
    writer.AddRange(Address("6.0.0.0"), Address("6.0.0.255"), "noarea", "", Form::CountryRedirect, AreaForm::None);
    writer.AddRange(Address("7.0.0.0"), Address("7.0.0.255"), "both", "pointed", Form::FullRedirectCountry,
                    AreaForm::Redirect);
    return writer;
}

TEST(IPLocator, EveryFormOfPlaceDataReadsBack)
{
    CIPLocator locator;
    std::string file = EveryForm().Build();
    ASSERT_TRUE(locator.OpenLocationData(file.data(), file.size()));
    struct Case {
        const char* address;
        tagPlace place;
    } cases[] = {
        {"1.0.0.0", {true, "inline", "area1"}},      {"1.0.0.255", {true, "inline", "area1"}},
        {"2.0.0.7", {true, "country2", "area2"}},    {"3.0.0.7", {true, "full1", "area3"}},
        {"4.0.0.7", {true, "full2", "area4"}},       {"5.0.0.7", {true, "shared", "pointed"}},
        {"6.0.0.7", {true, "noarea", ""}},           {"7.0.0.255", {true, "both", "pointed"}},
        {"0.255.255.255", {false, "", ""}},          {"1.0.1.0", {false, "", ""}},
        {"7.0.1.0", {false, "", ""}},                {"255.255.255.255", {false, "", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(Look(locator, c.address), c.place) << c.address;
}

TEST(IPLocator, TextsAreCutAt63Bytes)
{
    CIPLocationWriter writer;
    // An inline country of 70 bytes is cut to 63. The area is read from byte 64 of the country,
    // which leaves 70 - 64 = 6 'c's.
    writer.AddRange(Address("9.0.0.0"), Address("9.0.0.0"), std::string(70, 'c'), std::string(64, 'a'));
    // At exactly 63 bytes nothing is cut, so both texts come back whole.
    writer.AddRange(Address("9.0.0.1"), Address("9.0.0.1"), std::string(63, 'c'), std::string(63, 'a'),
                    Form::FullRedirect);
    std::string file = writer.Build();
    CIPLocator locator;
    locator.OpenLocationData(file.data(), file.size());
    // The area is read from one byte after the country's cut, not from after its NUL.
    EXPECT_EQ(Look(locator, "9.0.0.0").country, std::string(63, 'c'));
    EXPECT_EQ(Look(locator, "9.0.0.0").area, std::string(6, 'c'));
    EXPECT_EQ(Look(locator, "9.0.0.1").country, std::string(63, 'c'));
    EXPECT_EQ(Look(locator, "9.0.0.1").area, std::string(63, 'a'));
}

// Patches a little-endian value into a built file.
void Patch(std::string& file, size_t at, std::uint32_t value, int width)
{
    // Writes width bytes, least significant first; the file must already hold at + width bytes.
    for (int i = 0; i < width; ++i) file[at + size_t(i)] = char((value >> (8 * i)) & 0xFF);
}

TEST(IPLocator, DamagedFilesGiveEmptyTextsOrNothing)
{
    CIPLocationWriter writer;
    writer.AddRange(Address("1.0.0.0"), Address("1.0.0.255"), "one", "area", Form::CountryRedirect);
    writer.AddRange(Address("2.0.0.0"), Address("2.0.0.255"), "two", "area", Form::Inline, AreaForm::Redirect);
    const std::string good = writer.Build();
    // Reads a 3-byte little-endian offset.
    auto u24 = [](const std::string& file, size_t at) {
        return size_t(BYTE(file[at])) | size_t(BYTE(file[at + 1])) << 8 | size_t(BYTE(file[at + 2])) << 16;
    };
    // The header starts with the first index offset. Bytes 4 to 7 hold the last index offset,
    // which the cases patch.
    auto firstIndex = [&](const std::string& file) { return u24(file, 0); };
    // The address record of the n-th index record.
    auto recordOf = [&](const std::string& file, size_t n) { return u24(file, firstIndex(file) + 7 * n + 4); };
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        const char* address;
        tagPlace place;
    } cases[] = {
        {"a record offset past the end", [&](std::string& f) { Patch(f, firstIndex(f) + 4, 0xFFFFF0, 3); },
         "1.0.0.1", {false, "", ""}},
        // Record: end (4), 2, country offset (3), area.
        {"a country redirect past the end", [&](std::string& f) { Patch(f, recordOf(f, 0) + 5, 0xFFFFFF, 3); },
         "1.0.0.1", {true, "", "area"}},
        // Record: end (4), "two" and NUL, 2, area offset (3).
        {"an area redirect past the end", [&](std::string& f) { Patch(f, recordOf(f, 1) + 9, 0xFFFFFF, 3); },
         "2.0.0.1", {true, "two", ""}},
        {"the index cut off", [&](std::string& f) { f.resize(firstIndex(f) + 7 + 3); }, "2.0.0.1", {false, "", ""}},
        {"the last index below the first", [&](std::string& f) { Patch(f, 4, 8, 4); }, "0.0.0.5", {false, "", ""}},
        {"the last index below the first, a listed address", [&](std::string& f) { Patch(f, 4, 8, 4); },
         "1.0.0.1", {false, "", ""}},
        {"the first index past the end", [&](std::string& f) { Patch(f, 0, 0xFFFFFF00, 4); }, "1.0.0.1",
         {false, "", ""}},
        {"a header alone", [&](std::string& f) { f.resize(8); }, "1.0.0.1", {false, "", ""}},
        // Every read gives 0: the one record covers address 0, with empty texts.
        {"three bytes", [&](std::string& f) { f.resize(3); }, "0.0.0.0", {true, "", ""}},
        {"three bytes, another address", [&](std::string& f) { f.resize(3); }, "0.0.0.1", {false, "", ""}},
    };
    // Each case damages a fresh copy of the good file. All of them open, so any failure shows only
    // in the lookup.
    for (Case& c : cases) {
        std::string file = good;
        c.damage(file);
        CIPLocator locator;
        ASSERT_TRUE(locator.OpenLocationData(file.data(), file.size())) << c.what;
        EXPECT_EQ(Look(locator, c.address), c.place) << c.what;
    }
}

TEST(IPLocator, OpeningTheFile)
{
    TempFolder folder;
    std::string good = EveryForm().Build();
    // Write returns the path of the file it created.
    std::string goodPath = folder.Write("citywry.dat", good);
    std::string emptyPath = folder.Write("empty.dat", "");
    struct Case {
        const char* what;
        std::string path;
        bool opens;
    } cases[] = {{"missing", folder.File("none.dat"), false},
                 {"empty", emptyPath, false},
                 {"no path", "", false},
                 {"a folder", folder.File(""), false},
                 {"whole", goodPath, true}};
    for (const Case& c : cases) {
        CIPLocator locator;
        EXPECT_EQ(locator.OpenLocationFile(c.path.c_str()), c.opens) << c.what;
        // A lookup succeeds only when the open succeeded.
        EXPECT_EQ(Look(locator, "1.0.0.1").found, c.opens) << c.what;
    }
    CIPLocator locator;
    ASSERT_TRUE(locator.OpenLocationFile(goodPath.c_str()));
    // The data an empty writer builds is refused, and the locator keeps the data it opened first.
    std::string other = folder.Write("other.dat", CIPLocationWriter().Build());
    EXPECT_FALSE(locator.OpenLocationFile(other.c_str()));  // the first file stays
    EXPECT_EQ(Look(locator, "3.0.0.1").country, "full1");
}

TEST(IPLocator, PlaceTextsAreTrimmedByCharacter)
{
    struct Case {
        const char* place;
        const char* shown;
    } cases[] = {
        {"江苏省无锡市", "江苏无锡"},
        {"浙江省杭州市", "浙江"},
        {"北京市", "北京市"},
        {"江苏", "江苏"},
        {"江苏无锡市", "江苏无锡"},
        {"", ""},
        // 笆 is B0 CA and 、 A1 A2: the bytes CA A1 of 省 stand across them.
        {"笆、", "笆、"},
        // 笆 and 新 (D0 C2): the bytes CA D0 of 市 stand across them.
        {"江苏笆新", "江苏笆新"},
        {"江苏笆新市", "江苏笆新"},
    };
    // Matching goes by whole double-byte characters, so a byte pair that straddles two characters
    // is never taken for the trimmed ones.
    for (const Case& c : cases) EXPECT_EQ(TrimPlaceText(c.place), c.shown) << c.place;
}

}  // namespace
