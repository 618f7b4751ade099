#pragma once
// A room's title, "<game>><room>", as the main frame's caption line shows
// it, and the failure-log lines that note it. The frame asks at every
// paint, so a title is noted once, and again only when it changes.

#include "LobbyShell.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The room's line of the failure log: "%s#%d\n".
std::string FormatRoomLogLine(std::string_view text, int line);

class CRoomTitle {
public:
    static constexpr int kGameNameLine = 2256;
    static constexpr int kTitleLine = 2262;

    // The kind's name, ">" and the room's name, each read within its field
    // and cut to 31 bytes on a character boundary, into title (size bytes,
    // at least 64); false without either record.
    static bool Format(const tagGameKindItem* kind, const tagGameServerItem* server, char* title, std::size_t size);

    // The game name's line and the title's line, or none when this title
    // was the last one noted.
    std::vector<std::string> TakeLogLines(const tagGameKindItem& kind, std::string_view title);

private:
    std::string m_strLogged;
};
