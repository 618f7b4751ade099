// Arbitrary bytes as a decoded solarEx.dat. A refused calendar leaves the
// reader as it was; a taken one finds, for every day of the year, either that
// day's own entry or the default flags with no date.
#include "FuzzTarget.h"
#include "LogonSeeds.h"
#include "SolarCalendar.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CSolarCalendar calendar;
    bool taken = calendar.Parse(std::vector<BYTE>(data, data + size));
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= 31; ++day) {
            WORD today = CSolarCalendar::MakeDate(month, day);
            BYTE out[3] = {0xEE, 0xEE, 0xEE};
            calendar.FindEntry(today, out);
            WORD found = WORD(out[1] | out[2] << 8);
            if (!taken) FUZZ_CHECK(out[0] == 0 && found == 0);
            else FUZZ_CHECK(found == 0 ? out[0] == data[2] : found == today);
        }
    }
    return 0;
}

std::vector<std::string> FuzzSeeds()
{
    return CompiledSeeds(RecordKind::Calendar, {
        u8"default 0\nentry 01-01 1\nentry 02-14 3\nentry 10-01 7\n",
        u8"default 5\nentry 12-25 2\n",
    });
}
