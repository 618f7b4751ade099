#pragma once
// What the test copies of download.dll and rapport.dll share: each object
// notes its creation, start and release in "<library>.record" beside the
// library that holds it.

#include <windows.h>

#include <cstdio>

extern "C" IMAGE_DOS_HEADER __ImageBase;

inline void NoteInRecord(const char* what)
{
    char path[MAX_PATH + 8];
    DWORD length = GetModuleFileNameA(reinterpret_cast<HMODULE>(&__ImageBase), path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    std::snprintf(path + length, 8, ".record");
    if (FILE* file = std::fopen(path, "ab")) {
        std::fprintf(file, "%s\r\n", what);
        std::fclose(file);
    }
}
