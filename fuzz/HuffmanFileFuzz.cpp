// Arbitrary bytes as a Huffman-coded file. The reader either refuses them,
// leaving nothing to read, or hands out at most 65535 bytes which the writer
// codes again into a file that the reader decodes to the same bytes.
#include "FuzzTarget.h"
#include "Huffman.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CHuffman reader;
    DWORD length = 0;
    if (!reader.DecryptImage(data, size, length)) {
        BYTE byte;
        FUZZ_CHECK(reader.GetDecodedCount() == 0 && !reader.Achieve(&byte, 1));
        return 0;
    }
    FUZZ_CHECK(length <= CHuffman::kMaxDecoded);
    std::vector<BYTE> decoded(length + 1);  // never a null buffer, even for no bytes
    FUZZ_CHECK(reader.Achieve(decoded.data(), WORD(length)));
    decoded.resize(length);

    std::vector<BYTE> image;
    FUZZ_CHECK(CHuffman::EncryptImage(decoded.data(), decoded.size(), image));
    CHuffman again;
    DWORD againLength = 0;
    FUZZ_CHECK(again.DecryptImage(image.data(), image.size(), againLength) && againLength == length);
    std::vector<BYTE> redecoded(length + 1);
    FUZZ_CHECK(again.Achieve(redecoded.data(), WORD(length)));
    redecoded.resize(length);
    FUZZ_CHECK(redecoded == decoded);
    return 0;
}

std::vector<std::string> FuzzSeeds()
{
    std::vector<std::string> plain = {"", "a", "zzzzzzzz", "abracadabra", "\xD6\xD0\xCE\xC4\x95\x5C", std::string(300, '\0')};
    std::string all;
    for (int i = 0; i < 512; ++i) all += char(i * 37 + i / 256);
    plain.push_back(all);
    std::string skewed;
    for (int i = 0; i < 2000; ++i) skewed += char("aaaaaaaabbbbccd"[i % 15] + (i % 97 == 0 ? 9 : 0));
    plain.push_back(skewed);

    std::vector<std::string> seeds;
    for (const std::string& bytes : plain) {
        std::vector<BYTE> image;
        if (CHuffman::EncryptImage(bytes.data(), bytes.size(), image)) seeds.emplace_back(image.begin(), image.end());
    }
    return seeds;
}
