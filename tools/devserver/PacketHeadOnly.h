#pragma once
// The packet header without its room commands, which the room protocol's
// header (RoomProtocol.h) defines again: the peer's files see those once.
// Goes when one of the two headers keeps them alone.

#define MAIN_RS_LOGON PACKET_HEAD_MAIN_RS_LOGON
#define MAIN_RS_USER PACKET_HEAD_MAIN_RS_USER
#define MAIN_RS_INFO PACKET_HEAD_MAIN_RS_INFO
#define MAIN_RS_TABLE PACKET_HEAD_MAIN_RS_TABLE
#define MAIN_RS_MANAGER PACKET_HEAD_MAIN_RS_MANAGER
#define MAIN_RS_SYSTEM PACKET_HEAD_MAIN_RS_SYSTEM
#define MAIN_RS_SERVER_LIST PACKET_HEAD_MAIN_RS_SERVER_LIST
#define MAIN_RS_MATCH PACKET_HEAD_MAIN_RS_MATCH
#include "PacketHead.h"
#undef MAIN_RS_LOGON
#undef MAIN_RS_USER
#undef MAIN_RS_INFO
#undef MAIN_RS_TABLE
#undef MAIN_RS_MANAGER
#undef MAIN_RS_SYSTEM
#undef MAIN_RS_SERVER_LIST
#undef MAIN_RS_MATCH
