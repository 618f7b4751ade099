// The room's components on their host, for screenshots and benchmarks:
//   room_host --list                          the scenes' names, one a line
//   room_host <scene> <ready file> <done file>   a scene (scripts/screenshot.sh)
//   room_host --all <folder>                  every scene in turn (scripts/scenes-check.sh)
//   room_host --bench [quick] [section] [lines]   the benchmarks (RoomBench.cpp);
//                                             lines: the chat's line count
// Run from its folder of the win32 build (bin/gamehub-room), where the demo
// games' table files are.
#include "RoomScenes.h"
#include "SceneWatch.h"
#include "SkinAttribute.h"
#include "SkinRecordFile.h"
#include "SkinUi.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    std::string first = argc > 1 ? argv[1] : "";
    bool bench = first == "--bench";
    const char* every = EveryScenesFolder(argc, argv);
    if (!bench && every == nullptr) {
        if (int end = CheckSceneCall(argc, argv, RoomSceneNames()); end >= 0) {
            if (end != 0)
                std::fprintf(stderr, "usage: room_host --list | --all <folder> | --bench [quick] [section] | <scene> <ready file> <done file>\n");
            return end;
        }
    }
    if (!InitSkinUi(SKINUI_LEVEL)) return 1;
    CSkinAttribute::SetResourceDirectory(ROOM_TEST_RES);
    CSkinRecordFile record;
    CSkinAttribute::LoadSkinAttribute(&record, false);
    int result;
    if (bench) {
        bool quick = argc > 2 && std::string(argv[2]) == "quick";
        const int at = quick ? 3 : 2;
        std::string section = argc > at ? argv[at] : "";
        const int lines = argc > at + 1 ? std::atoi(argv[at + 1]) : 0;
        result = RunRoomBenchmarks(quick, section, lines);
    }
    else if (every != nullptr) result = RunEveryScene(RoomSceneNames(), every, RunRoomScene);
    else result = RunRoomScene(first, argv[2], argv[3]);
    UninitSkinUi();
    return result;
}
