#pragma once
// What the Windows benchmarks under Wine measure a window and a process by:
// how long a window takes to answer a sent message, and the host's
// accounting of a process's memory (its /proc entry, seen through Z:).

#include "UpdateFiles.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace probe {

using e2e::ReadFile;

inline double Now()
{
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return double(counter.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

struct tagFound {
    DWORD process;
    HWND window = nullptr;
};

inline BOOL CALLBACK Visit(HWND window, LPARAM context)
{
    auto* found = reinterpret_cast<tagFound*>(context);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != found->process || !IsWindowVisible(window)) return TRUE;
    found->window = window;
    return FALSE;
}

inline HWND VisibleWindowOf(DWORD process)
{
    tagFound found{process};
    EnumWindows(Visit, LPARAM(&found));
    return found.window;
}

// The host's process whose command line holds the marker; "" when none.
inline std::string HostProcess(const std::string& marker)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA("Z:\\proc\\*", &found);
    std::string pid;
    if (search == INVALID_HANDLE_VALUE) return pid;
    do {
        std::string name = found.cFileName;
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string line = ReadFile("Z:\\proc\\" + name + "\\cmdline");
        std::replace(line.begin(), line.end(), '\0', ' ');
        if (line.find(marker) != std::string::npos) pid = name;
    } while (pid.empty() && FindNextFileA(search, &found));
    FindClose(search);
    return pid;
}

// A field of /proc/<pid>/status in KiB; -1 when unreadable.
inline long StatusKiB(const std::string& pid, const std::string& field)
{
    std::istringstream status(ReadFile("Z:\\proc\\" + pid + "\\status"));
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
    return -1;
}

struct tagProbe {
    std::vector<double> latencies;
    unsigned timeouts = 0;
};

// One sent message: how long the window took to answer it; false once the
// window is gone.
inline bool ProbeOnce(HWND window, tagProbe& probe)
{
    DWORD_PTR result = 0;
    double start = Now();
    if (SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result)) {
        probe.latencies.push_back(Now() - start);
        return true;
    }
    if (!IsWindow(window)) return false;
    ++probe.timeouts;
    return true;
}

inline double Worst(const tagProbe& probe)
{
    return probe.latencies.empty() ? 0 : *std::max_element(probe.latencies.begin(), probe.latencies.end());
}

// The value below which the share of the values lies.
inline double Quantile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[std::min(values.size() - 1, std::size_t(share * double(values.size())))];
}

inline PROCESS_INFORMATION Launch(const std::string& exe, const std::string& arguments, const std::string& folder)
{
    std::string line = "\"" + exe + "\"" + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    CreateProcessA(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup, &process);
    return process;
}

// The reference a window's answers are measured against: the idle window of
// a minimal program (one_window.exe), probed every kProbeEveryMs as often.
constexpr DWORD kProbeEveryMs = 10;
inline bool ProbeIdleWindow(const std::string& program, const std::string& folder, tagProbe& probe)
{
    PROCESS_INFORMATION idle = Launch(program, "", folder);
    HWND window = nullptr;
    for (int i = 0; i < 1000 && (window = VisibleWindowOf(idle.dwProcessId)) == nullptr; ++i) Sleep(10);
    if (window != nullptr) {
        for (int i = 0; i < 500; ++i, Sleep(kProbeEveryMs)) ProbeOnce(window, probe);
        PostMessageA(window, WM_CLOSE, 0, 0);
    }
    if (WaitForSingleObject(idle.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(idle.hProcess, 1);
    CloseHandle(idle.hThread);
    CloseHandle(idle.hProcess);
    return window != nullptr;
}

// "worst / 99th percentile / median over N, unanswered U", in ms.
inline std::string Summary(const tagProbe& probe)
{
    char text[160];
    std::snprintf(text, sizeof(text), "%.2f / %.2f / %.2f over %zu, unanswered within 5 s %u", Worst(probe),
                  Quantile(probe.latencies, 0.99), Quantile(probe.latencies, 0.5), probe.latencies.size(),
                  probe.timeouts);
    return text;
}

// The measured window's worst against the idle window's, and the target.
inline void PrintVerdict(const char* what, const tagProbe& measured, const tagProbe& reference)
{
    std::printf("ratio worst %s / worst idle: %.2f; target: under 100 ms (%s)\n", what,
                Worst(reference) > 0 ? Worst(measured) / Worst(reference) : 0.0,
                Worst(measured) < 100 && measured.timeouts == 0 ? "met" : "NOT met");
}

// The folder of this program, with its trailing backslash.
inline std::string ThisProgramFolder()
{
    char module[MAX_PATH];
    GetModuleFileNameA(nullptr, module, sizeof(module));
    std::string folder = module;
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

// Says why the benchmark stops; its exit code.
inline int BenchFailed(const char* bench, const char* what)
{
    std::printf("%s: %s\n", bench, what);
    return 1;
}

// A random-looking byte stream (xorshift), which no deflate shrinks.
class CNoise {
public:
    void Fill(char* block, std::size_t size)
    {
        for (std::size_t i = 0; i < size; i += 4) {
            m_State ^= m_State << 13, m_State ^= m_State >> 17, m_State ^= m_State << 5;
            for (std::size_t b = 0; b < 4 && i + b < size; ++b) block[i + b] = char(m_State >> (8 * b));
        }
    }

private:
    unsigned m_State = 0x9E3779B9u;
};

}  // namespace probe
