// Arbitrary bytes as a decoded nexusEx.dat: the head is needed, only the
// records the bytes hold are read, and each line comes out as a short name and
// a dotted address that fit the line box's fields.
#include "FuzzTarget.h"
#include "LogonRecords.h"
#include "LogonSeeds.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto lines = ParseLoginLines(std::vector<BYTE>(data, data + size));
    FUZZ_CHECK(lines.has_value() == (size >= kNexusLinesOffset));
    if (!lines) return 0;
    WORD count;
    std::memcpy(&count, data, sizeof(count));
    FUZZ_CHECK(lines->size() <= count && lines->size() <= (size - kNexusLinesOffset) / sizeof(tagLoginLineRecord));
    for (const LoginLine& line : *lines) {
        FUZZ_CHECK(line.name.size() <= 31 && line.name.find('\0') == std::string::npos);
        unsigned a, b, c, d;
        char tail;
        FUZZ_CHECK(std::sscanf(line.address.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &tail) == 4);
    }
    return 0;
}

std::vector<std::string> FuzzSeeds()
{
    return CompiledSeeds(RecordKind::Nexus, {
        u8"udp 9000 127.0.0.1\nhttp 127.0.0.1 127.0.0.2 a.example b.example\nline 127.0.0.1 电信一\nline 10.1.2.3 \"net two\"\n",
        u8"udp 1 1.2.3.4\nhttp 1.1.1.1 2.2.2.2 h g\n",
    });
}
