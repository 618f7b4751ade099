// Arbitrary bytes as an INI file: its text is written back as it reads, a
// value written is read back, and writing one key changes no other.
#include "FuzzTarget.h"
#include "IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CIniFile ini;
    ini.SetText(std::string(reinterpret_cast<const char*>(data), size));
    const std::string text = ini.GetText();
    CIniFile again;
    again.SetText(text);
    FUZZ_CHECK(again.GetText() == text);

    const char* sections[] = {"ChatFormat", "chatformat", "", "EnterLeave"};
    const char* keys[] = {"FaceName", "Height", "k", ""};
    std::vector<std::string> before;
    for (const char* section : sections)
        for (const char* key : keys) {
            before.push_back(ini.GetString(section, key, "\x01missing"));
            (void)ini.GetInt(section, key, 7);
        }
    again.WriteString("EnterLeave", "ShowMsg", "12");
    FUZZ_CHECK(again.GetInt("enterleave", " showmsg ", 0) == 12);
    // None of the probed keys is the one written.
    std::size_t probe = 0;
    for (const char* section : sections)
        for (const char* key : keys) FUZZ_CHECK(again.GetString(section, key, "\x01missing") == before[probe++]);
    return 0;
}

std::vector<std::string> FuzzSeeds()
{
    return {"[ChatFormat]\r\nFaceName=宋体\r\nHeight=180\r\n[EnterLeave]\r\nShowMsg=1\r\n",
            "k=1\n[ChatFormat\nHeight = \"0x10\"\r[chatformat]\nHeight=2", "", "\r\n\r\n[]\n=\n"};
}
