// The login window's start-up reading: the remembered accounts and the login
// lines read into their box models, against decoding the same two files and
// nothing else (the Huffman walk is the floor any reader pays).
#include "Huffman.h"
#include "LogonFiles.h"
#include "LogonRecords.h"
#include "RecordBytes.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A folder with `accounts` remembered accounts and 32 login lines.
class CLogonFolder {
public:
    // The folder is named by the account count, so the 20 and 500 cases use separate folders; the
    // constructor writes both files and records success in m_bWritten.
    explicit CLogonFolder(int accounts)
        : m_Folder(std::filesystem::temp_directory_path() / ("logon_bench_" + std::to_string(accounts)))
    {
        std::filesystem::create_directories(m_Folder / "config");
        std::vector<BYTE> file;
        // WORD(accounts) keeps only the low 16 bits, so the head matches the records written only
        // for up to 65,535 accounts.
        Append(file, tagAccountFileHead{0, WORD(accounts), 6});
        for (int i = 0; i < accounts; ++i) {
            tagAccountRecord record{};
            record.wFlags = ACCOUNT_FLAG_TERMS;
            // Distinct names, player00000 upward; snprintf truncates to the field's size.
            std::snprintf(record.szAccount, sizeof(record.szAccount), "player%05d", i);
            Append(file, record);
        }
        m_bWritten = WriteCoded(File("config/userEx.db"), file);
        std::vector<std::pair<std::vector<BYTE>, std::string>> lines;
        for (int i = 0; i < 32; ++i) lines.push_back({{127, 0, 0, BYTE(i + 1)}, "line " + std::to_string(i + 1)});
        // The && keeps m_bWritten false if the accounts file failed, and then the lines file is
        // not written.
        m_bWritten = m_bWritten && WriteCoded(File("nexusEx.dat"), Nexus(lines));
    }
    // Removes the folder and both files when the benchmark's folder goes out of scope.
    ~CLogonFolder() { std::filesystem::remove_all(m_Folder); }

    bool Written() const { return m_bWritten; }
    std::string Path() const { return m_Folder.string(); }
    std::string File(const char* name) const { return (m_Folder / name).string(); }

private:
    std::filesystem::path m_Folder;
    bool m_bWritten = false;
};

void BM_LoadAccountsAndLines(benchmark::State& state)
{
    // The files are written before the loop, so only reading is timed.
    CLogonFolder folder(int(state.range(0)));
    if (!folder.Written()) state.SkipWithError("files not written");
    for (auto _ : state) {
        CComboItems accounts, lineBox;
        accounts.SetUnique(true), lineBox.SetUnique(true);
        std::vector<LoginLine> lines;
        // The WORD LoadAccounts returns is handed to LoadLines.
        WORD line = LoadAccounts(folder.Path(), accounts);
        benchmark::DoNotOptimize(LoadLines(folder.Path(), line, nullptr, lines, lineBox));
        // Guards that each iteration read every account and all 32 lines, so the timing is not of
        // a partial read.
        if (accounts.GetCount() != state.range(0) || lineBox.GetCount() != 32) state.SkipWithError("not all read");
    }
}
BENCHMARK(BM_LoadAccountsAndLines)->Arg(20)->Arg(500);

void BM_LoadAccountsAndLines_DecodeReference(benchmark::State& state)
{
    CLogonFolder folder(int(state.range(0)));
    if (!folder.Written()) state.SkipWithError("files not written");
    std::vector<BYTE> bytes(CHuffman::kMaxDecoded);
    for (auto _ : state) {
        for (const char* name : {"config/userEx.db", "nexusEx.dat"}) {
            CHuffman coder;
            DWORD length = 0;
            // Open for reading, decode, then copy the decoded bytes into the buffer, each step
            // short-circuiting on failure; length is narrowed to a WORD for Achieve.
            if (!coder.Initial(folder.File(name).c_str(), enHuffmanRead) || !coder.Decrypt(length) ||
                !coder.Achieve(bytes.data(), WORD(length)))
                state.SkipWithError("decode failed");
            benchmark::DoNotOptimize(bytes.data());
        }
    }
}
BENCHMARK(BM_LoadAccountsAndLines_DecodeReference)->Arg(20)->Arg(500);

}  // namespace
