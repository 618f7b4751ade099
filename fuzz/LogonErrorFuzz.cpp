// Arbitrary bytes as the failure reply's payload: the code needs four bytes,
// the text comes only from byte 8 on and stops at its first NUL or the end.
#include "FuzzTarget.h"
#include "LogonPackets.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 0xFFFF) size = 0xFFFF;
    // An exact-size copy, so that a read past the payload is caught.
    std::vector<std::uint8_t> payload(data, data + size);
    auto error = ReadLogonError(payload.empty() ? nullptr : payload.data(), WORD(size));
    FUZZ_CHECK(error.has_value() == (size >= 4));
    if (!error) return 0;
    FUZZ_CHECK(std::memcmp(&error->code, data, 4) == 0);
    FUZZ_CHECK(size > 8 ? error->text.size() <= size - 8 : error->text.empty());
    FUZZ_CHECK(error->text.find('\0') == std::string::npos);
    if (!error->text.empty()) FUZZ_CHECK(std::memcmp(error->text.data(), data + 8, error->text.size()) == 0);
    return 0;
}

std::vector<std::string> FuzzSeeds()
{
    // The peer's reply: code, four reserved bytes, the text and its NUL.
    auto reply = [](DWORD code, const std::string& text) {
        std::string bytes(8, '\0');
        std::memcpy(bytes.data(), &code, 4);
        return bytes + text + std::string(1, '\0');
    };
    return {reply(2, "帐号不存在"), reply(4, "密码错误"), reply(7, ""), std::string("\x03\0\0\0", 4),
            std::string("\x09\0\0\0\0\0\0\0no end", 14)};
}
