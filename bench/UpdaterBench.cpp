// The updater against references measured in the same run: extracting a
// package through the archive layer against zlib's inflate of the same
// deflate streams (and inflate plus crc32, the work the layer must do),
// opening an archive of many items against the unzip reader's own walk of
// its directory, and the check of a downloaded file's MD5 against OpenSSL's
// MD5 of the same file.
#include "MD5Checksum.h"
#include "ZipPackage.h"
#include "ZipWriter.h"

#include <benchmark/benchmark.h>
#include <unzip.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// Picture-like bytes: runs and noise, so that deflate works but not too well.
std::string Content(std::size_t size, unsigned seed)
{
    std::string bytes(size, '\0');
    unsigned state = seed;
    for (std::size_t i = 0; i < size; ++i) {
        state = state * 1103515245 + 12345;
        bytes[i] = char((i / 64) % 7 == 0 ? (state >> 16) : (i & 0xFF) ^ (i >> 9));
    }
    return bytes;
}

const std::string& Package()
{
    static const std::string archive = [] {
        std::vector<tagZipEntrySource> entries;
        for (unsigned i = 0; i < 8; ++i) entries.push_back({"res/file" + std::to_string(i) + ".bin", Content(1 << 20, i + 1)});
        std::string bytes;
        CZipWriter::Build(entries, bytes);
        return bytes;
    }();
    return archive;
}

// The raw deflate streams of the package's items, read from its local headers.
struct tagStream {
    const Bytef* data;
    uLong compressed;
    uLong uncompressed;
};

std::vector<tagStream> Streams()
{
    const std::string& zip = Package();
    auto u16 = [&](std::size_t at) { return unsigned(BYTE(zip[at])) | (unsigned(BYTE(zip[at + 1])) << 8); };
    auto u32 = [&](std::size_t at) { return u16(at) | (uLong(u16(at + 2)) << 16); };
    std::vector<tagStream> streams;
    for (std::size_t at = 0; at + 30 <= zip.size() && u32(at) == 0x04034b50;) {
        std::size_t data = at + 30 + u16(at + 26) + u16(at + 28);
        streams.push_back({reinterpret_cast<const Bytef*>(zip.data() + data), u32(at + 18), u32(at + 22)});
        at = data + u32(at + 18);
    }
    return streams;
}

// Counts what it is given and keeps nothing.
class CNullFiles : public IZipFileSystem {
public:
    class COutput : public IZipOutputFile {
    public:
        explicit COutput(std::size_t& total) : m_Total(total) {}
        bool Write(const void*, std::size_t size) override
        {
            m_Total += size;
            return true;
        }
        bool Commit(const tagZipFileTimes&) override { return true; }

    private:
        std::size_t& m_Total;
    };
    std::string CurrentFolder() override { return "/"; }
    bool MakeFolder(const std::string&) override { return true; }
    std::unique_ptr<IZipOutputFile> CreateOutput(const std::string&, DWORD) override
    {
        return std::make_unique<COutput>(total);
    }
    std::size_t total = 0;
};

void BM_Extract(benchmark::State& state)
{
    const std::string& zip = Package();
    CNullFiles files;
    for (auto _ : state) {
        HZIPPACKAGE handle = CZipPackage::Open(zip.data(), zip.size(), nullptr, &files);
        tagZipItem count{};
        CZipPackage::GetItem(handle, -1, count);
        for (int i = 0; i < count.index; ++i)
            if (CZipPackage::ExtractItem(handle, i, "out") != kZipOk) state.SkipWithError("extraction failed");
        CZipPackage::Close(handle);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 8 * (1 << 20));
}
BENCHMARK(BM_Extract)->Unit(benchmark::kMillisecond);

void Inflate(benchmark::State& state, bool withCrc)
{
    std::vector<tagStream> streams = Streams();
    std::vector<Bytef> out(16384);
    for (auto _ : state) {
        for (const tagStream& s : streams) {
            z_stream z{};
            inflateInit2(&z, -MAX_WBITS);
            z.next_in = const_cast<Bytef*>(s.data);
            z.avail_in = uInt(s.compressed);
            uLong crc = 0;
            int status = Z_OK;
            while (status == Z_OK) {
                z.next_out = out.data();
                z.avail_out = uInt(out.size());
                status = inflate(&z, Z_NO_FLUSH);
                if (withCrc) crc = crc32(crc, out.data(), uInt(out.size() - z.avail_out));
            }
            if (status != Z_STREAM_END || z.total_out != s.uncompressed) state.SkipWithError("inflate failed");
            inflateEnd(&z);
            benchmark::DoNotOptimize(crc);
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 8 * (1 << 20));
}

void BM_Extract_InflateReference(benchmark::State& state)
{
    Inflate(state, false);
}
BENCHMARK(BM_Extract_InflateReference)->Unit(benchmark::kMillisecond);

void BM_Extract_InflateCrcReference(benchmark::State& state)
{
    Inflate(state, true);
}
BENCHMARK(BM_Extract_InflateCrcReference)->Unit(benchmark::kMillisecond);

// An archive of count empty items with short names in a few folders: a
// package of many small pictures, or an archive that declares more items
// than it is worth. Opening it checks every name against the ones before it.
struct tagManyItems {
    std::string bytes;
    std::string path;  // the same bytes in a file, for the reference
};

const tagManyItems& ManyItems(int count)
{
    static std::map<int, tagManyItems> archives;
    tagManyItems& archive = archives[count];
    if (!archive.bytes.empty()) return archive;
    std::vector<tagZipEntrySource> entries;
    for (int i = 0; i < count; ++i) entries.push_back({"res/" + std::to_string(i % 16) + "/p" + std::to_string(i) + ".png", ""});
    CZipWriter::Build(entries, archive.bytes);
    archive.path = (std::filesystem::temp_directory_path() / ("updater-bench-items-" + std::to_string(count) + ".zip")).string();
    std::ofstream(archive.path, std::ios::binary) << archive.bytes;
    return archive;
}

// From memory, as the installer opens its payload.
void BM_OpenManyItems(benchmark::State& state)
{
    const tagManyItems& archive = ManyItems(int(state.range(0)));
    CNullFiles files;
    for (auto _ : state) {
        HZIPPACKAGE handle = CZipPackage::Open(archive.bytes.data(), archive.bytes.size(), nullptr, &files);
        if (handle == nullptr) return state.SkipWithError("the archive did not open");
        CZipPackage::Close(handle);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OpenManyItems)->RangeMultiplier(4)->Range(1 << 10, 1 << 14)->Unit(benchmark::kMillisecond)->Complexity();

// The reference: the unzip reader walks the same directory from the file
// (which the system caches), reading each item's header and name as the
// layer does.
void BM_OpenManyItems_UnzipWalkReference(benchmark::State& state)
{
    const tagManyItems& archive = ManyItems(int(state.range(0)));
    for (auto _ : state) {
        unzFile reader = unzOpen64(archive.path.c_str());
        if (reader == nullptr) return state.SkipWithError("the archive did not open");
        int items = 0;
        for (int status = unzGoToFirstFile(reader); status == UNZ_OK; status = unzGoToNextFile(reader)) {
            unz64_file_pos position;
            unz_file_info64 info;
            char name[260];
            unzGetFilePos64(reader, &position);
            unzGetCurrentFileInfo64(reader, &info, name, sizeof(name), nullptr, 0, nullptr, 0);
            ++items;
        }
        unzClose(reader);
        benchmark::DoNotOptimize(items);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OpenManyItems_UnzipWalkReference)->RangeMultiplier(4)->Range(1 << 10, 1 << 14)->Unit(benchmark::kMillisecond)->Complexity();

// A downloaded file of 8 MiB.
const std::string& Downloaded()
{
    static const std::string path = [] {
        std::string file = (std::filesystem::temp_directory_path() / "updater-bench-download.bin").string();
        std::ofstream(file, std::ios::binary) << Content(8 << 20, 99);
        return file;
    }();
    return path;
}

void BM_CheckMD5(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(CMD5Checksum::GetMD5(Downloaded().c_str()));
    state.SetBytesProcessed(int64_t(state.iterations()) * (8 << 20));
}
BENCHMARK(BM_CheckMD5)->Unit(benchmark::kMillisecond);

void BM_CheckMD5_OpenSSLReference(benchmark::State& state)
{
    std::vector<unsigned char> buffer(1 << 16);
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    for (auto _ : state) {
        std::FILE* file = std::fopen(Downloaded().c_str(), "rb");
        EVP_DigestInit_ex(context, EVP_md5(), nullptr);
        for (std::size_t read; (read = std::fread(buffer.data(), 1, buffer.size(), file)) > 0;)
            EVP_DigestUpdate(context, buffer.data(), read);
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_DigestFinal_ex(context, digest, &length);
        std::fclose(file);
        benchmark::DoNotOptimize(digest);
    }
    EVP_MD_CTX_free(context);
    state.SetBytesProcessed(int64_t(state.iterations()) * (8 << 20));
}
BENCHMARK(BM_CheckMD5_OpenSSLReference)->Unit(benchmark::kMillisecond);

}  // namespace
