#pragma once
// Payloads of a size the room's client takes, and of each size it refuses,
// for a command it receives: walked from the size rules of RoomProtocol.h,
// so that a peer row or a test can send every refused size of the table.

#include "Conversation.h"
#include "RoomProtocol.h"

#include <vector>

struct tagRoomSizeCase {
    WORD wMainCmdID;
    WORD wSubCmdID;
    Bytes payload;
};

// Zero bytes (a count of one record, a text of one byte where the rule
// counts) of a size the rule takes; false for a rule that takes none.
bool AllowedRoomPayload(WORD main, WORD sub, Bytes& payload);

// One payload per way the rule refuses a size: one byte short of and past
// an exact size, short of a least and past a most, a record's size less and
// more one, a count of 3 records with a byte short and past and a count
// alone cut to one byte, a sized text whose length says one byte more or
// less than follows and a head cut short, n = 0 where it must not be, and
// four bytes where the main refuses every size. None where every size is
// taken.
std::vector<Bytes> RefusedRoomPayloads(WORD main, WORD sub);

// Every refused payload of the whole table, in its order; an entry for every
// other sub of a main is shown by sub 3.
std::vector<tagRoomSizeCase> AllRefusedRoomPayloads();
