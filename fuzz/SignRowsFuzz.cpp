// Arbitrary bytes as a user's data block for the sign picker: the first two
// bytes are his current sign, the rest the block. The rows are exactly the
// known signs among the block's entries before the first 0 (at most 256),
// in order; the current sign's row is selected, else row 0; names stay in
// 31 bytes.
#include "FuzzTarget.h"
#include "SignPickerRows.h"

#include <cstdio>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static std::vector<tagSignItem> items = [] {
        std::vector<tagSignItem> made;
        for (WORD number = 1; number <= 12; ++number) {
            tagSignItem item{};
            item.wSignID = number;
            item.wKind = kSignKind;
            if (number == 12) {
                std::memset(item.szName, 'Z', sizeof(item.szName));
            } else if (number != 11) {  // sign 11 has no name
                std::snprintf(item.szName, sizeof(item.szName), "标志%u", unsigned(number));
            }
            made.push_back(item);
        }
        return made;
    }();
    static SignItemMap signs = [] {
        SignItemMap map;
        for (const tagSignItem& item : items) map[SignItemKey(item)] = &item;
        return map;
    }();

    const WORD current = size >= 2 ? WORD(data[0] | data[1] << 8) : 0;
    const std::uint8_t* block = size >= 2 ? data + 2 : data;
    const std::size_t length = size >= 2 ? size - 2 : 0;
    const tagSignRows rows = WalkSignBlock(block, length, current, signs);

    std::vector<WORD> expected;
    int expectedSelected = -1;
    for (std::size_t at = 0; at + 4 <= length && at / 4 < 256; at += 4) {
        DWORD entry = 0;
        std::memcpy(&entry, block + at, 4);  // the hosts under test are little-endian
        if (entry == 0) break;
        auto found = signs.find(entry);
        if (found == signs.end() || (entry >> 16) != kSignKind || found->second->szName[0] == '\0') continue;
        if (WORD(entry) == current && expectedSelected < 0) expectedSelected = int(expected.size());
        expected.push_back(WORD(entry));
    }
    if (expectedSelected < 0 && !expected.empty()) expectedSelected = 0;

    FUZZ_CHECK(rows.Rows.size() == expected.size());
    FUZZ_CHECK(rows.nSelected == expectedSelected);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        FUZZ_CHECK(SignNumberOfRow(rows, int(i)) == expected[i]);
        FUZZ_CHECK(rows.Rows[i].pSign != nullptr && rows.Rows[i].pSign->wSignID == expected[i]);
        FUZZ_CHECK(!rows.Rows[i].strName.empty() && rows.Rows[i].strName.size() <= 31);
    }
    return 0;
}

std::vector<std::string> FuzzSeeds()
{
    auto seed = [](WORD current, std::initializer_list<DWORD> entries) {
        std::string bytes{char(current), char(current >> 8)};
        for (DWORD entry : entries)
            for (int i = 0; i < 4; ++i) bytes.push_back(char(entry >> (8 * i)));
        return bytes;
    };
    std::string full = seed(3, {});
    for (int i = 0; i < 300; ++i)
        for (DWORD entry = 0x00010001 + DWORD(i % 12), b = 0; b < 4; ++b) full.push_back(char(entry >> (8 * b)));
    return {seed(4, {0x00020001, 0x00030004, 0x00010002, 0x00010004}), seed(3, {0x00010009, 0x00010003}),
            seed(1, {0x00010001, 0, 0x00010002}), seed(12, {0x0001000C, 0x0001000B}), seed(0, {}), full};
}
