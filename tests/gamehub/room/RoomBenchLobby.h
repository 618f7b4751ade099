#pragma once
// What a room benchmark of the win32 build starts with: its words ("quick",
// and the one section to run) and the lobby's process state a room view
// reads (the skin library, the program's folders, the skin's resources).

#include "GlobalAttemper.h"
#include "GlobalUnits.h"
#include "ShellObjects.h"
#include "SkinAttribute.h"
#include "SkinUi.h"

#include <string>

struct tagBenchWords {
    bool bQuick = false;
    std::string strOnly;  // empty: every section

    bool Runs(const char* section) const { return strOnly.empty() || strOnly == section; }
};

inline tagBenchWords ReadBenchWords(int argc, char** argv)
{
    tagBenchWords words;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "quick") words.bQuick = true;
        else words.strOnly = argv[i];
    }
    return words;
}

// False when the skin library does not start; UninitSkinUi ends it.
inline bool StartBenchLobby()
{
    if (!InitSkinUi(SKINUI_LEVEL)) return false;
    g_GlobalUnits.InitDirectories(g_GlobalAttemper);
    CSkinAttribute::SetResourceDirectory(g_GlobalUnits.GetResDirectory().c_str());
    return true;
}
