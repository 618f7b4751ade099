#pragma once
// The 14-byte block a room shares with its game client, and its name. The
// client finds the block by the name its command line carries (/RoomToken)
// and writes its window at offset 2; the room writes the rest at creation.
//
//   0  u16 14, the block's size
//   2  u32 the game client's window (the client's; cleared when it ends)
//   6  u32 the main frame's window
//  10  u32 the room view's window

#include "PlatformTypes.h"

#include <cstddef>
#include <string>

constexpr std::size_t kShareBlockSize = 14;
constexpr std::size_t kShareGameWindowAt = 2;

// "0x8" and, in decimal without separators, the room server's IPv4 address
// read as a signed 32-bit number, its port, the time in seconds and a
// number from 0 to 99 (game clients take the name apart).
std::string FormatShareName(DWORD serverAddress, WORD serverPort, DWORD seconds, unsigned random);

// The block's bytes at creation: its size and the two windows, the game's
// window zero. Windows travel as 32-bit values.
void WriteShareBlock(BYTE (&block)[kShareBlockSize], DWORD frameWindow, DWORD roomWindow);
// The game client's window as the client wrote it.
DWORD ReadShareGameWindow(const BYTE (&block)[kShareBlockSize]);
