#pragma once
// The scene programs that scripts/screenshot.sh photographs take
// `<scene> <ready file> <done file>`: the ready file appears once the windows
// have had time to paint, and the program's loop ends when the done file
// appears (or after a minute, should the script be gone). `--list` prints
// the program's scenes, one a line, which the script takes when it is given
// none. Programs that can show their scenes one after another in one process
// also take `--all <folder>` (RunEveryScene), which scripts/scenes-check.sh
// uses: a process's start, and the translation of its code under an
// emulator, is then paid once, not once a scene.
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

struct tagSceneWatch {
    std::string ready, done;
    void (*beforeQuit)() = nullptr;  // closes what the scene left open
    int ticks = 0;
    UINT_PTR timer = 0;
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
        KillTimer(nullptr, watch.timer);
        watch.timer = 0;
        if (watch.beforeQuit != nullptr) watch.beforeQuit();
        PostQuitMessage(0);
    }
}

inline void WatchSceneFiles(const char* ready, const char* done, void (*beforeQuit)() = nullptr)
{
    tagSceneWatch& watch = SceneWatch();
    if (watch.timer != 0) KillTimer(nullptr, watch.timer);  // a scene before that ended early
    watch = tagSceneWatch{ready, done, beforeQuit};
    watch.timer = SetTimer(nullptr, 0, 100, SceneWatchTick);
}

// The scene's message loop, until the watch (or the scene) posts the quit.
inline void RunSceneLoop()
{
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// The folder of the scene program.
inline std::string SceneProgramFolder()
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of('\\'));
}

// The program's call checked against its scenes: -1 when argv[1] is one of
// them, with the two files, to be run; otherwise the code to end with at once
// (0 once `--list` has printed them, 2 for any other call).
inline int CheckSceneCall(int argc, char** argv, const std::vector<std::string>& scenes)
{
    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (const std::string& scene : scenes) std::printf("%s\n", scene.c_str());
        std::fflush(stdout);
        return 0;
    }
    if (argc != 4) return 2;
    for (const std::string& scene : scenes)
        if (scene == argv[1]) return -1;
    std::fprintf(stderr, "no scene %s\n", argv[1]);
    return 2;
}

// The folder of `--all <folder>`, or nullptr for any other call.
inline const char* EveryScenesFolder(int argc, char** argv)
{
    return argc == 3 && std::string(argv[1]) == "--all" ? argv[2] : nullptr;
}

// Shows each scene in turn, in this process: scene S with <folder>\S.ready
// and <folder>\S.done, as a call of its own would have them; once it has
// ended, <folder>\S.ended holds the code it ended with. The program's code
// is the first scene's code that was not 0, or 0.
inline int RunEveryScene(const std::vector<std::string>& scenes, const std::string& folder,
                         const std::function<int(const std::string&, const char*, const char*)>& run)
{
    int result = 0;
    for (const std::string& scene : scenes) {
        const std::string path = folder + "\\" + scene;
        const int code = run(scene, (path + ".ready").c_str(), (path + ".done").c_str());
        // A modal loop that the watch's quit ended posts the quit again, for
        // a loop that the scene may not have run: the next scene starts
        // without it.
        MSG quit;
        while (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        if (FILE* ended = std::fopen((path + ".ended").c_str(), "w")) {
            std::fprintf(ended, "%d\n", code);
            std::fclose(ended);
        }
        if (code != 0 && result == 0) result = code;
    }
    return result;
}
