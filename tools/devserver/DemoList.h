#pragma once
// The login server's game/server list: game types, games (kinds) and rooms
// (servers) written as readable rows and turned into the packets that follow
// a logon: the account data (main 1, sub 100) and the server list messages
// (main 2, subs 102 to 105).
//
// Record rows (ListRows.h) give their fields by name, in any order; a field
// left out is 0 (or empty):
//   type id=N [sort=N] [reserved=HEX] name=TEXT
//   kind type=N id=N [sort=N] [flags=F] [online=N] name=TEXT [module=TEXT]
//   room type=N kind=N id=N [listkind=N] [sort=N] [tag=N] [port=N]
//        [reserved=N] [version=A.B.C.D] [online=N] [address=A.B.C.D]
//        [process=TEXT] name=TEXT
// A type's sort is the record's first word and its reserved the 8 bytes
// behind the id, neither read by the client. A kind's flags are a number or
// names joined by '+': online (1), web (2), red (4), expand (8). A room's
// type and listkind name the kind it is listed under (listkind defaults to
// kind), tag is its room type (1 score, 2 bean, 4 match, 20 phone credit),
// id 65535 makes a text-only entry, version packs part 1 into byte 0 and
// address defaults to 127.0.0.1. A room that the peer serves (RoomServer.h)
// and whose row gives no port goes out with its own port and address. A TEXT
// is one word or "quoted" (no quote inside); it may fill its field, leaving
// no NUL. Texts are written in UTF-8 source and sent in GBK, as the peer's
// texts are.
//
// Rows of one kind that follow each other make one message, sent in as many
// packets as the packet size limit asks, each of whole records. Other rows:
//   account                 the account data goes here (else first)
//   end                     the end of the list (2/105) goes here (else last)
//   empty types|kinds|rooms a message without records
//   pad N                   N zero bytes more at the end of the message being
//                           written, which ends it
// '#' starts a comment.

#include "Conversation.h"

#include <memory>
#include <string>
#include <vector>

// The account data's packet has no payload here: the login server writes it.
using tagListPacket = tagPeerPacket;

struct tagDemoList {
    std::vector<tagListPacket> packets;  // in sending order, the account data and the end included
    Bytes types, kinds, servers;         // every record of each message, back to back
};

// False with the line that is not a row.
bool ParseDemoList(const std::string& source, tagDemoList& list, std::string& error);

// The demo list, read once.
const std::shared_ptr<const tagDemoList>& DemoListRead();

// The list the peer sends by default: types, games with every flag, web and
// mobile games, games whose module is missing or has no logo, rooms of every
// tag, a text-only entry and a room without server id. Its rooms give no
// port: the peer serves each of them (all but the text-only entry).
extern const char* const kDemoListSource;

// The named lists a test chooses (ListScenarioNames); false for another name.
//   demo           the default list
//   badcount       a room message of 93 bytes, no whole number of records
//   empty          a message without records before each of the demo's
//   orphans        records before the account data; games of no type and
//                  rooms of no game among the demo's
//   duplicates     the demo list, then its types, games and rooms again with
//                  changed names and counts
//   account-twice  a second account data amid the demo list
//   full-names     names that fill their fields without a NUL
//   unsafe-names   module and program names that are no plain file name
//   unsafe-room    the demo list, its 欢乐豆场 naming "..\DemoCards.exe" (the
//                  frame refuses to enter it; a room of 斗地主 switches to it)
//   big            10,000 rooms over 40 games (GeneratedListSource)
//   own-gamehub, own-update, own-uninstall
//                  the demo list, its 欢乐豆场 naming the lobby's own
//                  gamehub.exe, update.exe or uninstall.exe
bool ListScenarioSource(const std::string& name, std::string& source);
const std::vector<std::string>& ListScenarioNames();

// Rows of one type, kinds games and rooms rooms dealt out to the games in
// turn; games and rooms get their sort ids in an order shuffled by seed, the
// same for the same seed. Games take the demo clients' modules in turn.
std::string GeneratedListSource(unsigned rooms, unsigned kinds, unsigned seed);
