// The room's components on their host, for screenshots and benchmarks:
//   room_host --list                          the scenes' names, one a line
//   room_host <scene> <ready file> <done file>   a scene (scripts/screenshot.sh)
//   room_host --bench [quick] [section]       the benchmarks (RoomBench.cpp)
// Run from its folder of the win32 build (bin/gamehub-room), where the demo
// games' table files are.
#include "RoomScenes.h"
#include "SkinAttribute.h"
#include "SkinRecordFile.h"
#include "SkinUi.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    std::string first = argc > 1 ? argv[1] : "";
    if (first == "--list") {
        for (const std::string& scene : RoomSceneNames()) std::printf("%s\n", scene.c_str());
        return 0;
    }
    if (!InitSkinUi(SKINUI_LEVEL)) return 1;
    CSkinAttribute::SetResourceDirectory(ROOM_TEST_RES);
    CSkinRecordFile record;
    CSkinAttribute::LoadSkinAttribute(&record, false);
    int result = 2;
    if (first == "--bench") {
        bool quick = argc > 2 && std::string(argv[2]) == "quick";
        std::string section = argc > (quick ? 3 : 2) ? argv[quick ? 3 : 2] : "";
        result = RunRoomBenchmarks(quick, section);
    }
    else if (argc == 4) result = RunRoomScene(first, argv[2], argv[3]);
    else std::fprintf(stderr, "usage: room_host --list | --bench [quick] [section] | <scene> <ready file> <done file>\n");
    UninitSkinUi();
    return result;
}
