// The updater's window while it fetches, checks and unpacks a 200 MiB
// package under Wine, against the idle window of a minimal program probed
// the same way in the same run: the longest either takes to answer a sent
// message (WM_NULL, every 10 ms), and the updater's peak memory against the
// package's size (the host's accounting of the process: its peak resident
// set, and the largest anonymous resident set seen).
//   scripts/with-peer.sh build/win32/bin/update_work_bench.exe [MiB]
// The package (stored items of bytes that do not compress) and the install
// are made in temporary folders and deleted afterwards.
#include "PeerControl.h"  // winsock2.h before windows.h
#include "Huffman.h"
#include "MD5Checksum.h"
#include "UpdateFiles.h"
#include "WindowProbe.h"

#include <windows.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace e2e;
using namespace probe;

namespace {

// The package is split evenly over this many items: 200 MiB gives 52428800 bytes each.
constexpr DWORD kItemCount = 4;

// Little-endian, as ZIP fields are: 0x1234 is written as 0x34 then 0x12.
void Put16(std::string& out, unsigned value)
{
    out += char(value & 0xFF);
    out += char((value >> 8) & 0xFF);
}

// The low 16 bits go first, so the four bytes are little-endian.
void Put32(std::string& out, unsigned long value)
{
    Put16(out, unsigned(value & 0xFFFF));
    Put16(out, unsigned(value >> 16));
}

// A ZIP of stored items, written as it is made: bytes of a xorshift
// generator, which no deflate shrinks.
bool WritePackage(const std::string& path, unsigned long itemBytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The central directory entries are collected here while the items are written. They follow
    // the last item, and the end record comes after them.
    std::string central;
    unsigned long offset = 0;
    CNoise noise;
    std::vector<char> block(1 << 20);
    for (DWORD item = 0; item < kItemCount; ++item) {
        std::string name = "data" + std::to_string(item) + ".bin";
        // This is zlib's starting CRC value, which each block below extends.
        unsigned long crc = crc32(0, nullptr, 0);
        std::string header;
        // The CRC is known only afterwards: the header is written again.
        auto localHeader = [&](unsigned long crcValue) {
            header.clear();
            Put32(header, 0x04034B50);
            // These are version 20, no flags and method 0 (stored), then two fixed values.
            Put16(header, 20), Put16(header, 0), Put16(header, 0), Put16(header, 0x6000), Put16(header, 0x5A21);
            // The compressed and uncompressed sizes are both itemBytes because nothing is
            // compressed.
            Put32(header, crcValue), Put32(header, itemBytes), Put32(header, itemBytes);
            Put16(header, unsigned(name.size())), Put16(header, 0);
            header += name;
        };
        // A placeholder CRC of 0 keeps the header's length, so the rewrite at the same place fits
        // it exactly.
        localHeader(0);
        std::streampos at = out.tellp();
        out.write(header.data(), std::streamsize(header.size()));
        // The CRC is updated over exactly the bytes written, in blocks of 1 MiB at most.
        for (unsigned long written = 0; written < itemBytes;) {
            std::size_t size = std::min<unsigned long>(block.size(), itemBytes - written);
            noise.Fill(block.data(), size);
            crc = crc32(crc, reinterpret_cast<const Bytef*>(block.data()), uInt(size));
            out.write(block.data(), std::streamsize(size));
            written += size;
        }
        std::streampos end = out.tellp();
        localHeader(crc);
        // The header is rewritten with the real CRC, and writing then resumes at the item's end.
        out.seekp(at);
        out.write(header.data(), std::streamsize(header.size()));
        out.seekp(end);
        // This is the item's central directory entry, with the same CRC and sizes and offset
        // pointing at its local header.
        Put32(central, 0x02014B50);
        Put16(central, 20), Put16(central, 20), Put16(central, 0), Put16(central, 0), Put16(central, 0x6000);
        Put16(central, 0x5A21), Put32(central, crc), Put32(central, itemBytes), Put32(central, itemBytes);
        Put16(central, unsigned(name.size())), Put16(central, 0), Put16(central, 0), Put16(central, 0);
        // offset still holds where this item's local header starts: 0 for the first item, then the
        // end of the one before.
        Put16(central, 0), Put32(central, 0x20), Put32(central, offset);
        central += name;
        // The next item starts where this one ended. After the last item this is where the central
        // directory begins.
        offset = static_cast<unsigned long>(end);
    }
    std::string tail;
    Put32(tail, 0x06054B50);
    Put16(tail, 0), Put16(tail, 0), Put16(tail, kItemCount), Put16(tail, kItemCount);
    // The offsets and sizes are 32-bit fields, so the package must stay below 4 GiB.
    Put32(tail, static_cast<unsigned long>(central.size())), Put32(tail, offset), Put16(tail, 0);
    out.write(central.data(), std::streamsize(central.size()));
    out.write(tail.data(), std::streamsize(tail.size()));
    return bool(out);
}

unsigned long long SizeOf(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // A missing file reads as 0, so polling for the download works before it exists.
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    return (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

int Fail(const char* what)
{
    return BenchFailed("update_work_bench", what);
}

}  // namespace

int main(int argc, char** argv)
{
    unsigned long mebibytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 200;
    // The first argument gives the package size in MiB, 200 by default. It is divided over the
    // items.
    unsigned long itemBytes = mebibytes * 1024 * 1024 / kItemCount;
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    CPeerControl peer;
    if (!peer.Connect(PeerPort("HUB_PEER_CONTROL"))) return Fail("no peer (run through scripts/with-peer.sh)");

    const std::string bin = ThisProgramFolder();
    // The process id keeps the folders of runs at the same time apart.
    std::string tag = std::to_string(GetCurrentProcessId());
    // The peer serves the host path, and this program reaches the same folder through Wine's Z:
    // drive.
    std::string served = "/tmp/update-work-bench-" + tag, servedWine = "Z:" + served + "\\";
    char temp[MAX_PATH];
    GetTempPathA(sizeof(temp), temp);
    std::string install = std::string(temp) + "update-work-bench-" + tag + "\\";
    CreateDirectoryA(servedWine.c_str(), nullptr);
    CreateDirectoryA(install.c_str(), nullptr);

    std::string package = servedWine + "pkg_1.zip";
    if (!WritePackage(package, itemBytes)) return Fail("cannot write the package");
    unsigned long long packageSize = SizeOf(package);
    std::string digest = CMD5Checksum::GetMD5(package.c_str());
    if (!CopyFileA((bin + "update.exe").c_str(), (install + "update.exe").c_str(), FALSE) ||
        !CopyFileA((bin + "update_recorder.exe").c_str(), (install + "gamehub.exe").c_str(), FALSE))
        return Fail("cannot copy update.exe and update_recorder.exe from the build");
    // This is a zeroed record of 144 bytes with the peer's HTTP host copied at byte 16. It is
    // encoded with CHuffman::EncryptImage as nexusEx.dat.
    std::vector<BYTE> record(8 + 136, 0);
    std::string host = "127.0.0.1:" + std::to_string(PeerPort("HUB_PEER_HTTP"));
    std::memcpy(&record[16], host.c_str(), host.size());
    std::vector<BYTE> coded;
    if (!CHuffman::EncryptImage(record.data(), record.size(), coded) ||
        !WriteFile(install + "nexusEx.dat", std::string(coded.begin(), coded.end())) ||
        !WriteFile(install + "update.dat", "pkg_1.zip," + digest + "," + std::to_string(packageSize) + "\r\n"))
        return Fail("cannot write the install");
    // The peer is reset and then serves the package's folder.
    if (peer.Command("update reset") != "ok" || peer.Command("update folder " + served) != "ok")
        return Fail("the peer does not serve the package");

    // The reference: a minimal program's idle window, probed as long.
    tagProbe reference;
    if (!ProbeIdleWindow(bin + "one_window.exe", bin, reference)) return Fail("one_window.exe shows no window");

    // Launch appends the arguments right after the quoted path, so they begin with a space. The
    // install folder is the working folder.
    PROCESS_INFORMATION updater = Launch(install + "update.exe", " \\update.dat", install);
    HWND window = nullptr;
    for (int i = 0; i < 2000 && (window = VisibleWindowOf(updater.dwProcessId)) == nullptr; ++i) Sleep(10);
    if (window == nullptr) return Fail("update.exe shows no window");
    // The folder name carries this run's process id, so the marker matches only this updater.
    std::string hostPid = HostProcess("update-work-bench-" + tag + "\\update.exe");
    tagProbe fetching, working;
    long peakResident = -1, peakAnonymous = -1, firstResident = -1;
    double started = Now(), fetched = 0;
    std::string download = install + "update\\pkg_1.zip";
    // Each turn probes the window once, samples memory and sleeps 10 ms. It ends when the updater
    // exits, when its window is gone, or after 600 s.
    while (WaitForSingleObject(updater.hProcess, 0) == WAIT_TIMEOUT && Now() - started < 600000) {
        // Samples go to fetching until the download reaches the package's full size. After that
        // they go to working.
        bool checking = fetched != 0;
        if (!ProbeOnce(window, checking ? working : fetching)) break;
        if (!checking && SizeOf(download) == packageSize) fetched = Now();
        if (!hostPid.empty()) {
            long resident = StatusKiB(hostPid, "VmHWM"), anonymous = StatusKiB(hostPid, "RssAnon");
            if (firstResident < 0) firstResident = StatusKiB(hostPid, "VmRSS");
            peakResident = std::max(peakResident, resident);
            peakAnonymous = std::max(peakAnonymous, anonymous);
        }
        Sleep(kProbeEveryMs);
    }
    double ended = Now();
    // The updater gets 30 s more to exit before it is terminated.
    bool exited = WaitForSingleObject(updater.hProcess, 30000) == WAIT_OBJECT_0;
    if (!exited) TerminateProcess(updater.hProcess, 1);
    // The package counts as whole when the first and last items are unpacked at full size.
    bool unpacked = SizeOf(install + "pkg\\data0.bin") == itemBytes &&
                    SizeOf(install + "pkg\\data" + std::to_string(kItemCount - 1) + ".bin") == itemBytes;
    // The updater counts as done when verinfo.ini records the package's digest.
    bool recorded = ReadFile(install + "verinfo.ini").find("pkg=" + digest) != std::string::npos;

    std::printf("package: %lu MiB in %lu stored items; updater %s after %.1f s (fetched after %.1f s), unpacked %s, "
                "verinfo.ini %s\n",
                mebibytes, static_cast<unsigned long>(kItemCount), exited ? "ended" : "TERMINATED",
                (ended - started) / 1000, fetched == 0 ? -1.0 : (fetched - started) / 1000, unpacked ? "whole" : "NOT whole",
                recorded ? "recorded" : "NOT recorded");
    std::printf("answer to WM_NULL in ms, worst / 99th percentile / median: idle window %s; updater fetching %s; "
                "checking and unpacking %s\n",
                Summary(reference).c_str(), Summary(fetching).c_str(), Summary(working).c_str());
    PrintVerdict("checking and unpacking", working, reference);
    // The peak is in KiB and is multiplied by 1024 to compare with the package's bytes.
    std::printf("memory in MiB: package %.1f; updater resident at its window %.1f, peak resident %.1f, largest "
                "anonymous %.1f; ratio peak resident / package %.3f\n",
                double(packageSize) / 1048576, firstResident / 1024.0, peakResident / 1024.0, peakAnonymous / 1024.0,
                double(peakResident) * 1024 / double(packageSize));
    CloseHandle(updater.hThread);
    CloseHandle(updater.hProcess);
    // The install and the served folder are deleted once the figures are printed.
    RemoveTree(install);
    RemoveTree(servedWine);
    // The exit code is 0 only when the updater exited, unpacked everything and recorded the
    // version.
    return exited && unpacked && recorded ? 0 : 1;
}
