/*
 * Builds the name and starting bytes of the 14-byte block shared with the game client, and reads
 * back the window the client writes, as free functions over a fixed-size array.
 */
#include "ShareBlock.h"

#include "ByteReader.h"
#include "ByteWriter.h"

#include <cstdint>
#include <cstdio>

std::string FormatShareName(DWORD serverAddress, WORD serverPort, DWORD seconds, unsigned random)
{
    char name[64];
    // Address and seconds are cast to signed 32 bits, so values above 0x7FFFFFFF print with a
    // minus sign; a random value of 1234 adds "34".
    std::snprintf(name, sizeof(name), "0x8%ld%ld%ld%ld", long(std::int32_t(serverAddress)), long(serverPort),
                  long(std::int32_t(seconds)), long(random % 100));
    return name;
}

void WriteShareBlock(BYTE (&block)[kShareBlockSize], DWORD frameWindow, DWORD roomWindow)
{
    CByteWriter writer(block, sizeof(block));
    writer.WriteU16(WORD(kShareBlockSize));
    writer.WriteU32(0);
    writer.WriteU32(frameWindow);
    writer.WriteU32(roomWindow);
}

DWORD ReadShareGameWindow(const BYTE (&block)[kShareBlockSize])
{
    CByteReader reader(block, sizeof(block));
    DWORD window = 0;
    // Returns 0 both when the read fails and while the client has not yet written its window.
    return reader.Skip(kShareGameWindowAt) && reader.ReadU32(window) ? window : 0;
}
