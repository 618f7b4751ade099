// The installer's worker on the real payload (read from the built
// setupkit.exe), against the pacing the wizard asks of it (13 ms per item)
// plus the ZIP layer's bare extraction of the same payload, measured in the
// same run under Wine. Prints each run and the median ratio; asserts
// nothing (a benchmark, not a test).
//   setupkit_bench [runs]
#include "Resolving.h"
#include "WindowMessages.h"
#include "ZipPackage.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

double Now()
{
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return double(counter.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

void RemoveTree(const std::string& folder)
{
    std::string from = folder + '\0';
    SHFILEOPSTRUCTA remove{};
    remove.wFunc = FO_DELETE;
    remove.pFrom = from.c_str();
    remove.fFlags = FOF_NO_UI;
    SHFileOperationA(&remove);
}

std::string Scratch(const char* name)
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof(temp), temp);
    std::string folder = std::string(temp) + "setupkit-bench-" + std::to_string(GetCurrentProcessId()) + "-" + name +
                         "\\";
    RemoveTree(folder.substr(0, folder.size() - 1));
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string program = path;
    program = program.substr(0, program.find_last_of('\\') + 1) + "setupkit.exe";
    HMODULE module = LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    HRSRC found = module != nullptr ? FindResourceA(module, MAKEINTRESOURCEA(112), "QVI") : nullptr;
    if (found == nullptr) {
        std::fprintf(stderr, "no payload in %s\n", program.c_str());
        return 1;
    }
    const void* payload = LockResource(LoadResource(module, found));
    DWORD payloadSize = SizeofResource(module, found);

    // The worker reports to a window, as to the wizard.
    HWND notify = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    std::vector<double> worker, reference, ratio;
    std::uint32_t items = 0;
    for (int run = 0; run < runs; ++run) {
        // The worker as the wizard runs it.
        std::string folder = Scratch("worker");
        CResolving resolving;
        resolving.SetPayloadResource(module, 112);
        double start = Now();
        if (!resolving.Start(notify, folder, 13)) return 1;
        MSG msg;
        while (GetMessageA(&msg, notify, 0, 0) > 0 && msg.message != WM_RESOLVE_FINISH) {
        }
        double workerMs = Now() - start;
        resolving.Stop(INFINITE);
        items = resolving.ItemCount();
        if (resolving.Failed()) std::fprintf(stderr, "the worker failed on %u items\n", resolving.FailedItems());
        RemoveTree(folder.substr(0, folder.size() - 1));

        // The bare extraction of the same payload.
        folder = Scratch("bare");
        start = Now();
        HZIPPACKAGE archive = CZipPackage::Open(payload, payloadSize, nullptr);
        tagZipItem item{};
        CZipPackage::GetItem(archive, -1, item);
        int count = item.index;
        for (int index = 0; index < count; ++index)
            if (CZipPackage::GetItem(archive, index, item) == kZipOk)
                CZipPackage::ExtractItem(archive, index, (folder + item.name).c_str());
        CZipPackage::Close(archive);
        double bareMs = Now() - start;
        RemoveTree(folder.substr(0, folder.size() - 1));

        double referenceMs = items * 13.0 + bareMs;
        worker.push_back(workerMs);
        reference.push_back(referenceMs);
        ratio.push_back(workerMs / referenceMs);
        std::printf("run %d: %u items, worker %.0f ms, pacing %.0f ms + bare extraction %.0f ms = %.0f ms, ratio %.3f\n",
                    run + 1, items, workerMs, items * 13.0, bareMs, referenceMs, workerMs / referenceMs);
    }
    std::printf("median over %d runs: worker %.0f ms, reference %.0f ms, ratio %.3f\n", runs, Median(worker),
                Median(reference), Median(ratio));
    FreeLibrary(module);
    return 0;
}
