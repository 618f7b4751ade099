#pragma once
// The clock of the Windows benchmarks: milliseconds from the performance
// counter, and the best of several timed runs.

#include <windows.h>

#include <algorithm>
#include <functional>

inline double BenchNow()
{
    static const LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return double(counter.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

// The best of `runs` of `work` in milliseconds, each after `prepare` and
// before `after` (neither timed; either may be empty).
inline double BenchBest(int runs, const std::function<void()>& prepare, const std::function<void()>& work,
                        const std::function<void()>& after = nullptr)
{
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        if (prepare) prepare();
        const double start = BenchNow();
        work();
        best = std::min(best, BenchNow() - start);
        if (after) after();
    }
    return best;
}
