// Walks arbitrary bytes as a run of packet items. Every item the reader hands
// out must lie inside the input, and writing the delivered items again must
// give back exactly the bytes they were read from.
#include "FuzzTarget.h"
#include "PacketItem.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 0xFFFF) size = 0xFFFF;
    CRecvPacketHelper reader(data, WORD(size));
    std::vector<BYTE> rewritten(size + 1);
    CSendPacketHelper writer(rewritten.data(), WORD(size));
    for (;;) {
        tagPackItem head;
        const void* item = reader.GetData(head);
        if (head.wDataDescribe == 0) break;
        if (item != nullptr) {
            const auto* bytes = static_cast<const BYTE*>(item);
            FUZZ_CHECK(bytes >= data && bytes + head.wDataSize <= data + size);
        }
        FUZZ_CHECK(writer.AddPacket(item, head.wDataSize, head.wDataDescribe));
    }
    FUZZ_CHECK(std::memcmp(rewritten.data(), data, writer.GetDataSize()) == 0);
    return 0;
}

std::vector<std::string> FuzzSeeds()
{
    std::vector<std::string> seeds;
    auto add = [&](std::initializer_list<std::pair<WORD, std::string>> items, std::string tail = {}) {
        BYTE buffer[4096];
        CSendPacketHelper writer(buffer, sizeof(buffer));
        for (const auto& [type, text] : items) writer.AddPacket(text.data(), WORD(text.size()), type);
        seeds.emplace_back(reinterpret_cast<const char*>(buffer), writer.GetDataSize());
        seeds.back() += tail;
    };
    add({{200, std::string("0123456789abcdef0123456789abcdef\0", 33)}});
    add({{2, "nick"}, {3, "群组"}, {400, ""}, {401, std::string(255, 'u')}});
    add({{2, "a"}}, std::string("\x01\x00\x07", 3));
    add({{3, "b"}}, std::string("\x09\x00\x05\x00xy", 6));
    add({{0, ""}, {5, "after an end"}});
    return seeds;
}
