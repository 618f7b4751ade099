#pragma once
// The host program's scenes and benchmarks.

#include <string>
#include <vector>

std::vector<std::string> RoomSceneNames();
// 0 when the scene ran, 2 for an unknown scene.
int RunRoomScene(const std::string& scene, const char* readyFile, const char* doneFile);
// section: arrivals, list, grid or tree; empty for all.
// chatLines: the chat section's line count (0: its own, 10,000 or quick 300).
int RunRoomBenchmarks(bool quick, const std::string& section, int chatLines = 0);
