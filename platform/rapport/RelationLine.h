#pragma once
// One line of the friend list's file, relations.txt:
//
//   <logon name> TAB <user id> TAB <relation 1 or 2> TAB <face id> TAB <name>
//
// The file is ours but lies beside the program where anyone can edit it, so
// a line is read as outside input: every field checked, the name cut on a
// character boundary to fit its field, a line break in it read as a space.

#include "RoomGameRecords.h"

#include <string>
#include <string_view>

class CRelationLine {
public:
    // False, and nothing taken, when the line does not read as a mark.
    static bool Read(std::string_view line, std::string& logon, tagRelationRecord& record);
    // The line of a mark; tabs and line breaks in the name become spaces.
    static std::string Write(const std::string& logon, const tagRelationRecord& record);
};
