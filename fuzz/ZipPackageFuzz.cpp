// Arbitrary bytes as an archive opened from memory: every item is described
// and extracted into memory. An item that the layer takes has a plain
// relative name, is written whole or not at all, and no archive writes past
// the limit its caller set.
#include "FuzzTarget.h"
#include "MemoryZipFileSystem.h"
#include "ZipItemName.h"
#include "ZipPackage.h"
#include "ZipWriter.h"

#include <cstring>

namespace {
constexpr std::uint64_t kLimit = 1 << 20;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CMemoryZipFileSystem files;
    HZIPPACKAGE zip = CZipPackage::Open(data, size, nullptr, &files);
    if (zip == nullptr) return 0;
    FUZZ_CHECK(CZipPackage::SetWriteLimit(zip, kLimit) == kZipOk);
    tagZipItem count{};
    FUZZ_CHECK(CZipPackage::GetItem(zip, -1, count) == kZipOk && count.index >= 0);
    std::uint64_t written = 0;
    for (int i = 0; i < count.index && i < 256; ++i) {
        tagZipItem item{};
        DWORD described = CZipPackage::GetItem(zip, i, item);
        FUZZ_CHECK(item.name[sizeof(item.name) - 1] == '\0');
        if (described != kZipOk) continue;
        FUZZ_CHECK(IsPlainRelativeZipName(item.name));
        std::string target = std::string("out/") + item.name;
        DWORD code = CZipPackage::ExtractItem(zip, i, target.c_str());
        FUZZ_CHECK(files.m_nOpen == 0);
        auto file = files.m_Files.find(CMemoryZipFileSystem::Normal("/work/" + target));
        if (code == kZipOk && file != files.m_Files.end()) {
            FUZZ_CHECK(file->second.bytes.size() == std::size_t(item.uncompressedSize));
            written += file->second.bytes.size();
        } else if (code != kZipOk && !(item.attributes & 0x10)) {
            FUZZ_CHECK(file == files.m_Files.end());
        }
    }
    FUZZ_CHECK(written <= kLimit);
    FUZZ_CHECK(CZipPackage::Close(zip) == kZipOk);
    return 0;
}

std::vector<std::string> FuzzSeeds()
{
    std::vector<std::vector<tagZipEntrySource>> sets = {
        {},
        {{"a.txt", "alpha"}},
        {{"res/logon/bg.png", std::string(3000, 'p')}, {"res/face/1.gif", "GIF89a"}, {"readme", ""}},
        {{"dup.txt", "1"}, {"DUP.TXT", "2"}, {"../up", "3"}, {"con.txt", "4"}},
    };
    std::vector<std::string> seeds;
    for (const auto& entries : sets) {
        std::string archive;
        if (CZipWriter::Build(entries, archive)) seeds.push_back(archive);
    }
    return seeds;
}
