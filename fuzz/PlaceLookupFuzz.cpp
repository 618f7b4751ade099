// Arbitrary bytes as citywry.dat: every look-up stays inside the file, gives
// two terminated texts of at most 63 bytes with zeros behind them, and the
// shown place is a beginning of the looked-up one without its suffixes.
#include "FuzzTarget.h"
#include "BoundedText.h"
#include "IPLocationWriter.h"
#include "IPLocator.h"
#include "ShellHelpers.h"

#include <cstring>

namespace {

void CheckField(const char* field)
{
    std::size_t length = strnlen(field, kLocationField);
    FUZZ_CHECK(length <= kLocationField - 1);
    for (std::size_t i = length; i < kLocationField; ++i) FUZZ_CHECK(field[i] == '\0');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CIPLocator locator;
    FUZZ_CHECK(locator.OpenLocationData(data, size) == (size > 0));
    // Addresses near the records' own values and a few fixed ones.
    DWORD addresses[] = {0, 1, 0x0100007F, 0xFFFFFFFE, 0x01020304, 0xFFFFFFFF, 0, 0};
    if (size >= 16) {
        std::memcpy(&addresses[6], data + 8, 4);
        std::memcpy(&addresses[7], data + size - 4, 4);
    }
    for (DWORD address : addresses) {
        char location[kLocationSize];
        bool found = locator.GetLocation(address, location);
        if (address == 0xFFFFFFFF) FUZZ_CHECK(!found);
        CheckField(location);
        CheckField(location + kLocationField);
        if (!found) FUZZ_CHECK(location[0] == '\0' && location[kLocationField] == '\0');
        std::string shown = TrimPlaceText(location);
        FUZZ_CHECK(shown.size() <= std::strlen(location));
        char cut[9];
        CopyGbkText(cut, sizeof(cut), shown);
        FUZZ_CHECK(gbk::CutLength(cut, std::strlen(cut)) == std::strlen(cut));
    }
    return 0;
}

std::vector<std::string> FuzzSeeds()
{
    using Form = CIPLocationWriter::Form;
    using AreaForm = CIPLocationWriter::AreaForm;
    CIPLocationWriter every;
    every.AddRange(0x01000000, 0x010000FF, "inline", "area");
    every.AddRange(0x02000000, 0x020000FF, "country", "area", Form::CountryRedirect);
    every.AddRange(0x03000000, 0x030000FF, "full", "area", Form::FullRedirect, AreaForm::Redirect);
    every.AddRange(0x04000000, 0x040000FF, "both", "", Form::FullRedirectCountry, AreaForm::None);
    every.AddRange(0x7F000000, 0x7FFFFFFF, std::string(70, 'c'), std::string(70, 'a'));
    CIPLocationWriter one;
    one.AddRange(0, 0xFFFFFFFE, "\xBD\xAD\xCB\xD5\xCA\xA1\xCE\xDE\xCE\xFD\xCA\xD0", "x");
    return {every.Build(), one.Build(), CIPLocationWriter().Build()};
}
