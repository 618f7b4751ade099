// huffman: writes and reads the client's Huffman-coded data files.
#include "Huffman.h"
#include "RecordSource.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Printed together with kRecordSourceHelp: to stdout for -h, --help or no arguments, and to stderr
// otherwise.
const char* const kUsage = R"(usage:
  huffman encode RAW CODED           codes any file of at most 65535 bytes
  huffman decode CODED RAW           writes the decoded bytes
  huffman write KIND SOURCE CODED    codes the records of a readable source
  huffman read KIND CODED            prints the records of a coded file as source
KIND is nexus (nexusEx.dat), accounts (userEx.db) or calendar (solarEx.dat).

)";

// Reads the whole file as bytes. Returns false when it cannot be opened or a read error occurs; an
// empty file succeeds.
bool ReadFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteCoded(const std::string& path, const void* data, std::size_t size)
{
    // The limit is checked before size is narrowed to a WORD for Deposit, so a larger input cannot
    // wrap.
    if (size > CHuffman::kMaxDecoded) {
        std::cerr << "huffman: more than " << CHuffman::kMaxDecoded << " bytes\n";
        return false;
    }
    CHuffman coder;
    // Initial, Deposit and Encrypt run in this order, and the chain stops at the first one that
    // fails.
    if (!coder.Initial(path.c_str(), enHuffmanWrite) || !coder.Deposit(data, WORD(size)) || !coder.Encrypt()) {
        std::cerr << "huffman: cannot write " << path << '\n';
        return false;
    }
    return true;
}

bool ReadCoded(const std::string& path, std::vector<unsigned char>& bytes)
{
    // Every decode failure, a missing file or bad content, gets the same message.
    if (DecodeHuffmanFile(path.c_str(), bytes)) return true;
    std::cerr << "huffman: " << path << " is missing or not a Huffman-coded file\n";
    return false;
}

int Usage()
{
    std::cerr << kUsage << kRecordSourceHelp;
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "-h" || args[0] == "--help") {
        std::cout << kUsage << kRecordSourceHelp;
        // No arguments is an error with status 2; an explicit help request is not.
        return args.empty() ? 2 : 0;
    }
    const std::string& command = args[0];
    // Each command needs its exact argument count. A wrong count or an unknown KIND falls through
    // to Usage.
    if (command == "encode" && args.size() == 3) {
        std::string raw;
        if (!ReadFile(args[1], raw)) { std::cerr << "huffman: cannot read " << args[1] << '\n'; return 1; }
        return WriteCoded(args[2], raw.data(), raw.size()) ? 0 : 1;
    }
    if (command == "decode" && args.size() == 3) {
        std::vector<unsigned char> bytes;
        if (!ReadCoded(args[1], bytes)) return 1;
        // The output file is written even when the decoded data is empty; the status is 1 only if
        // the stream failed.
        std::ofstream out(args[2], std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return out.good() ? 0 : 1;
    }
    // ParseRecordKind sets kind only on success, and each branch uses kind only after that call
    // returned true.
    RecordKind kind;
    if (command == "write" && args.size() == 4 && ParseRecordKind(args[1], kind)) {
        std::string source, error;
        if (!ReadFile(args[2], source)) { std::cerr << "huffman: cannot read " << args[2] << '\n'; return 1; }
        std::vector<unsigned char> bytes;
        if (!CompileRecords(kind, source, bytes, error)) {
            std::cerr << args[2] << ": " << error << '\n';
            return 1;
        }
        return WriteCoded(args[3], bytes.data(), bytes.size()) ? 0 : 1;
    }
    if (command == "read" && args.size() == 3 && ParseRecordKind(args[1], kind)) {
        std::vector<unsigned char> bytes;
        std::string source, error;
        if (!ReadCoded(args[2], bytes)) return 1;
        // The source is printed only on success, so a malformed file prints nothing to stdout.
        if (!DescribeRecords(kind, bytes, source, error)) {
            std::cerr << args[2] << ": " << error << '\n';
            return 1;
        }
        std::cout << source;
        return 0;
    }
    return Usage();
}
