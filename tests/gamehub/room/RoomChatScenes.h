#pragma once
// The room chat's scenes of the host program (RoomChatScenes.cpp): each
// takes the ready and done files of scripts/screenshot.sh.

#include <functional>
#include <map>
#include <string>

using ChatScene = std::function<int(const char* readyFile, const char* doneFile)>;
const std::map<std::string, ChatScene>& ChatScenes();
