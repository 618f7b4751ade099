#pragma once
// The shared block a stand-in game of the rooms' tests and benchmarks is
// started for: named by the /RoomToken of its command line, mapped, and
// checked for its 14-byte size before the room's window is read from it.

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>

struct tagStandInBlock {
    HANDLE hMapping = nullptr;
    BYTE* pcbBlock = nullptr;
    HWND hRoom = nullptr;  // at offset 10, written by the room
};

// False when the command line names no block or the block is not the room's.
inline bool OpenStandInBlock(tagStandInBlock& block)
{
    const std::string line = ::GetCommandLineA();
    const std::string key = "/RoomToken:";
    const std::size_t at = line.find(key);
    if (at == std::string::npos) return false;
    const std::size_t start = at + key.size(), end = line.find(' ', start);
    const std::string name = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    block.hMapping = ::OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, name.c_str());
    if (block.hMapping == nullptr) return false;
    block.pcbBlock = static_cast<BYTE*>(::MapViewOfFile(block.hMapping, FILE_MAP_ALL_ACCESS, 0, 0, 14));
    if (block.pcbBlock == nullptr || block.pcbBlock[0] != 14 || block.pcbBlock[1] != 0) return false;
    DWORD room = 0;
    std::memcpy(&room, block.pcbBlock + 10, 4);
    block.hRoom = reinterpret_cast<HWND>(std::uintptr_t(room));
    return true;
}

// The game's window at offset 2, where the room looks for it.
inline void WriteStandInWindow(tagStandInBlock& block, HWND window)
{
    const DWORD own = DWORD(std::uintptr_t(window));
    std::memcpy(block.pcbBlock + 2, &own, 4);
}
