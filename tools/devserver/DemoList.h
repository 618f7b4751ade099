#pragma once
// The login server's game/server list: game types, games (kinds) and rooms
// (servers) written as readable rows and turned into the records of the
// server list messages (main 2, subs 102 to 104).
//
//   type ID SORT "NAME"
//   kind TYPE ID SORT FLAGS ONLINE "NAME" MODULE
//   room TYPE KIND ID SORT TAG PORT ONLINE VERSION PROCESS "NAME"
// TAG is the room type (1 score, 2 bean, 4 match, 20 phone credit); VERSION
// is a.b.c.d; PROCESS the game client's plain module name ("DouDiZhu.exe").
// Names are written in UTF-8 source and sent in GBK, as the peer's texts are.
// '#' starts a comment.

#include "Conversation.h"

#include <string>

struct tagDemoList {
    Bytes types, kinds, servers;  // whole records, back to back
};

// False with the line that is not a row.
bool ParseDemoList(const std::string& source, tagDemoList& list, std::string& error);

// The list the peer sends by default: a few types, games and rooms of each tag.
extern const char* const kDemoListSource;
