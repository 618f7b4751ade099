// Stands in for the lobby and for the prefix's http handler: appends its
// command line, as the system gave it, to "<its own path>.args" and ends.
#include <windows.h>

#include <cstdio>
#include <cstring>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    char path[MAX_PATH + 8];
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return 1;
    std::strcat(path, ".args");
    FILE* file = std::fopen(path, "ab");
    if (file == nullptr) return 1;
    std::fprintf(file, "%s\r\n", GetCommandLineA());
    std::fclose(file);
    return 0;
}
