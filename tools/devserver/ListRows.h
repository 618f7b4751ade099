#pragma once
// The game list's records as the peer's readable rows (DemoList.h says what
// each field means), both ways, and a message of records cut into packets.
//   type id=N [sort=N] [reserved=HEX] name=TEXT
//   kind type=N id=N [sort=N] [flags=F] [online=N] name=TEXT [module=TEXT]
//   room type=N kind=N id=N [listkind=N] [sort=N] [tag=N] [port=N]
//        [reserved=N] [version=A.B.C.D] [online=N] [address=A.B.C.D]
//        [process=TEXT] name=TEXT

#include "Conversation.h"
#include "LobbyShell.h"

#include <string>
#include <vector>

class CRecordRow;

// Each appends its record to out when every field it takes is right.
bool ReadTypeRow(CRecordRow& row, Bytes& out);
bool ReadKindRow(CRecordRow& row, Bytes& out);
bool ReadRoomRow(CRecordRow& row, Bytes& out);

// The row that reads back into the record (without its leading word): texts
// quoted, up to their NUL or their field's end.
std::string KindRowFields(const tagGameKindItem& kind);
std::string RoomRowFields(const tagGameServerItem& room);

// A message of records in packets of whole records within the packet size
// limit; a message that is no whole number of records goes in one packet.
std::vector<Bytes> SplitRecords(const Bytes& message, std::size_t recordSize);
