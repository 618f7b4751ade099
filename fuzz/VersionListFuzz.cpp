// Arbitrary bytes as the version list of the start-up check: every line it
// writes to update.dat is one the updater takes, and every installed file it
// asks about lies directly in the program folder or in its script folder.
#include "FuzzTarget.h"
#include "VersionCheckFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CVersionListCheck check = MakeFuzzCheck();
    std::string error;
    if (!check.CheckDocument(std::string_view(reinterpret_cast<const char*>(data), size), error)) {
        FUZZ_CHECK(!error.empty() && !check.HasStale());
        return 0;
    }
    CheckLines(check);
    return 0;
}

std::vector<std::string> FuzzSeeds()
{
    const std::string key = "0123456789abcdef0123456789abcdef";
    auto item = [&](const std::string& name, const std::string& size) {
        return "<item key=\"" + key + "\" name=\"" + name + "\" size=\"" + size + "\"/>";
    };
    const std::string head = "<?xml version=\"1.0\" encoding=\"gb2312\"?><manifest><gameplaza>";
    const std::string tail = "</gameplaza></manifest>";
    return {head + item("gamehub_7.exe", "100") + item("socket_3.lua", "9") + item("res_2.zip", "77") + tail,
            head + item("..\\evil.exe", "1") + item("con_2.txt", "1") + item("a.exe", "-1") + tail,
            head + "<!-- " + std::string(9000, '-') + " -->" + item("welcome.exe", "4294967295") + tail,
            head + tail, "<manifest><gameplaza><item", ""};
}
