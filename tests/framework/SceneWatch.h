#pragma once
// The scene programs that scripts/screenshot.sh photographs take
// `<scene> <ready file> <done file>`: the ready file appears once the windows
// have had time to paint, and the program's loop ends when the done file
// appears (or after a minute, should the script be gone).
#include <windows.h>

#include <string>

struct tagSceneWatch {
    std::string ready, done;
    void (*beforeQuit)() = nullptr;  // closes what the scene left open
    int ticks = 0;
};

inline tagSceneWatch& SceneWatch()
{
    static tagSceneWatch watch;
    return watch;
}

inline void CALLBACK SceneWatchTick(HWND, UINT, UINT_PTR, DWORD)
{
    tagSceneWatch& watch = SceneWatch();
    ++watch.ticks;
    if (watch.ticks == 10)
        CloseHandle(CreateFileA(watch.ready.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    if (GetFileAttributesA(watch.done.c_str()) != INVALID_FILE_ATTRIBUTES || watch.ticks > 600) {
        if (watch.beforeQuit != nullptr) watch.beforeQuit();
        PostQuitMessage(0);
    }
}

inline void WatchSceneFiles(const char* ready, const char* done, void (*beforeQuit)() = nullptr)
{
    SceneWatch() = tagSceneWatch{ready, done, beforeQuit};
    SetTimer(nullptr, 0, 100, SceneWatchTick);
}

// The folder of the scene program.
inline std::string SceneProgramFolder()
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of('\\'));
}
