#pragma once
// The game tests' bound on a room's answer: a room that has not answered
// within it is hung. Healthy runs on a busy machine under QEMU take a small
// part of it; each test prints its figure, so that a run shows how close it
// came. How fast a room answers belongs to room_game_bench.

#include <windows.h>

#include <cstdio>

constexpr DWORD kNotHungMs = 5000;

inline void PrintFigure(const char* what, DWORD milliseconds)
{
    std::printf("[ figure   ] %s: %lu ms (hung past %lu)\n", what, static_cast<unsigned long>(milliseconds),
                static_cast<unsigned long>(kNotHungMs));
    std::fflush(stdout);
}
