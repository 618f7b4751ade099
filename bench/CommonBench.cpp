// The common library against references measured in the same run: MD5 against
// OpenSSL's, Huffman decoding against zlib's inflate of the same bytes, and
// XML parsing against expat and a plain scan for '<'.
#include "Huffman.h"
#include "MD5Checksum.h"
#include "Markup.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <zlib.h>
#include <expat.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<BYTE> Bytes(std::size_t size)
{
    std::vector<BYTE> bytes(size);
    unsigned state = 12345;
    // A linear congruential step from a fixed seed, so every run and both MD5 cases hash the same
    // bytes; the unsigned product wraps modulo 2^32 and the BYTE cast keeps bits 16 to 23.
    for (auto& b : bytes) b = BYTE((state = state * 1103515245 + 12345) >> 16);
    return bytes;
}

void BM_MD5(benchmark::State& state)
{
    std::vector<BYTE> data = Bytes(std::size_t(state.range(0)));
    for (auto _ : state) {
        // A fresh checksum per iteration, so construction and the final padding are timed, as the
        // reference re-initialises its context on each pass.
        CMD5Checksum checksum;
        checksum.Update(data.data(), data.size());
        BYTE digest[16];
        checksum.FinalDigest(digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
// 64 << 10 is 65,536 bytes and 1 << 20 is 1,048,576; bytes per second is iterations times that
// size.
BENCHMARK(BM_MD5)->Arg(64 << 10)->Arg(1 << 20);

void BM_MD5_OpenSSLReference(benchmark::State& state)
{
    std::vector<BYTE> data = Bytes(std::size_t(state.range(0)));
    // Allocated once outside the timed loop and freed after it, so only init, update and final are
    // measured.
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    for (auto _ : state) {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_DigestInit_ex(context, EVP_md5(), nullptr);
        EVP_DigestUpdate(context, data.data(), data.size());
        EVP_DigestFinal_ex(context, digest, &length);
        benchmark::DoNotOptimize(digest);
    }
    EVP_MD_CTX_free(context);
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_MD5_OpenSSLReference)->Arg(64 << 10)->Arg(1 << 20);

// Text-like content: what the coded files and an update's text files hold.
std::string Prose(std::size_t size)
{
    static const char* words[] = {"the ", "server ", "address ", "游戏 ", "line ", "of ", "a ", "room ", "账号 ", "\r\n"};
    std::string text;
    // Bits 16 to 18 of each new state are zero about one time in eight, which picks "the ";
    // otherwise bits 20 up modulo 10 pick any of the ten words, line breaks included.
    unsigned state = 7;
    while (text.size() < size) text += words[(state = state * 1103515245 + 12345) >> 16 & 7 ? (state >> 20) % 10 : 0];
    // Cuts the last word so the text is exactly size bytes long.
    text.resize(size);
    return text;
}

void BM_HuffmanDecode(benchmark::State& state)
{
    const std::string text = Prose(CHuffman::kMaxDecoded);
    std::vector<BYTE> image;
    // Encoding is not timed; when it fails the benchmark is skipped before its loop, which then
    // does not run.
    if (!CHuffman::EncryptImage(text.data(), text.size(), image)) state.SkipWithError("encode failed");
    CHuffman reader;
    for (auto _ : state) {
        DWORD length = 0;
        benchmark::DoNotOptimize(reader.DecryptImage(image.data(), image.size(), length));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    // The coded size, for comparison with zlib's packed size at level 6.
    state.counters["coded_bytes"] = double(image.size());
}
BENCHMARK(BM_HuffmanDecode);

void BM_HuffmanDecode_InflateReference(benchmark::State& state)
{
    const std::string text = Prose(CHuffman::kMaxDecoded);
    uLongf packedSize = compressBound(uLong(text.size()));
    std::vector<Bytef> packed(packedSize);
    compress2(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(text.data()), uLong(text.size()), 6);
    std::vector<Bytef> out(text.size());
    for (auto _ : state) {
        // Reset each pass: uncompress reads the buffer's capacity from it and writes back the
        // length it produced.
        uLongf outSize = uLongf(out.size());
        benchmark::DoNotOptimize(uncompress(out.data(), &outSize, packed.data(), packedSize));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["coded_bytes"] = double(packedSize);
}
BENCHMARK(BM_HuffmanDecode_InflateReference);

// A version list of about 1 MiB, written by the library's own writer.
const std::string& Document()
{
    // A function-local static, built once on first use, so all three parse cases read the same
    // bytes and building it is never timed.
    static const std::string doc = [] {
        CMarkup xml;
        xml.SetDoc("<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n");
        xml.AddElem("manifest");
        xml.AddChildElem("gameplaza");
        xml.IntoElem();
        // The size is checked only between batches of 200 items, so the document can pass 1 MiB by
        // up to one batch; both loops step i, so the first batch names game_0 to game_199 and the
        // next starts at game_201.
        for (int i = 0; xml.GetDoc().size() < (1u << 20) && i < 20000; ++i) {
            for (int k = 0; k < 200; ++k, ++i) {
                // The text holds & and <, which XML cannot carry literally, so the parse also
                // meets escaped text.
                xml.AddChildElem("item", "游戏文件 & <说明>");
                xml.SetChildAttrib("key", "0123456789abcdef0123456789abcdef");
                xml.SetChildAttrib("name", ("game_" + std::to_string(i) + ".zip").c_str());
                xml.SetChildAttrib("size", i * 37);
            }
        }
        return xml.GetDoc();
    }();
    return doc;
}

void BM_MarkupParse(benchmark::State& state)
{
    const std::string& doc = Document();
    for (auto _ : state) {
        CMarkup xml;
        benchmark::DoNotOptimize(xml.SetDoc(doc));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(doc.size()));
}
BENCHMARK(BM_MarkupParse);

void BM_MarkupParse_ExpatReference(benchmark::State& state)
{
    const std::string& doc = Document();
    for (auto _ : state) {
        // An encoding given here overrides the document's gb2312 declaration, and ISO-8859-1 maps
        // every byte to one character, so the Chinese bytes are accepted.
        XML_Parser parser = XML_ParserCreate("ISO-8859-1");  // bytes as bytes, like our reader
        int elements = 0;
        XML_SetUserData(parser, &elements);
        XML_SetElementHandler(parser, [](void* count, const XML_Char*, const XML_Char**) { ++*static_cast<int*>(count); },
                              nullptr);
        XML_SetCharacterDataHandler(parser, [](void*, const XML_Char*, int) {});
        benchmark::DoNotOptimize(XML_Parse(parser, doc.data(), int(doc.size()), 1));
        XML_ParserFree(parser);
        benchmark::DoNotOptimize(elements);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(doc.size()));
}
BENCHMARK(BM_MarkupParse_ExpatReference);

void BM_MarkupParse_ScanReference(benchmark::State& state)
{
    const std::string& doc = Document();
    for (auto _ : state) {
        std::size_t tags = 0;
        // memchr from p to the end finds the next '<'; ++p steps past it, and the loop ends when
        // memchr returns null.
        for (const char* p = doc.data(); (p = static_cast<const char*>(std::memchr(p, '<', doc.data() + doc.size() - p)));
             ++p)
            ++tags;
        benchmark::DoNotOptimize(tags);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(doc.size()));
}
BENCHMARK(BM_MarkupParse_ScanReference);

}  // namespace
