#pragma once
// Tagged items behind a packet's fixed part: a 16-bit size, a 16-bit type and
// the data, little-endian, without gaps. CSendPacketHelper appends them into a
// caller's buffer; CRecvPacketHelper is the one bounds-checked way to walk
// them in received bytes.

#include "ByteReader.h"
#include "ByteWriter.h"
#include "PlatformTypes.h"

#include <cstring>

#pragma pack(push, 1)
struct tagPackItem {
    WORD wDataSize;
    WORD wDataDescribe;
};
#pragma pack(pop)
static_assert(sizeof(tagPackItem) == 4);

class CSendPacketHelper {
public:
    // capacity: the room left in the buffer after the packet's fixed part.
    CSendPacketHelper(void* buffer, WORD capacity)
        : m_wDataSize(0), m_wBufferSize(capacity), m_pcbBuffer(static_cast<BYTE*>(buffer)) {}
    virtual ~CSendPacketHelper() = default;

    WORD GetDataSize() const { return m_wDataSize; }

    // Appends one item; refuses (and changes nothing) when it does not fit.
    bool AddPacket(const void* data, WORD size, WORD type)
    {
        if (unsigned(m_wDataSize) + size + sizeof(tagPackItem) > m_wBufferSize) return false;
        CByteWriter item(m_pcbBuffer + m_wDataSize, m_wBufferSize - m_wDataSize);
        if (!item.WriteU16(size) || !item.WriteU16(type) || !item.Write(data, size)) return false;
        m_wDataSize = WORD(m_wDataSize + item.GetPosition());
        return true;
    }

private:
    WORD m_wDataSize;
    WORD m_wBufferSize;
    BYTE* m_pcbBuffer;
};

class CRecvPacketHelper {
public:
    // data, size: the received bytes after the packet's fixed part.
    CRecvPacketHelper(const void* data, WORD size)
        : m_wDataPos(0), m_wDataSize(size), m_pcbBuffer(static_cast<const BYTE*>(data)) {}
    virtual ~CRecvPacketHelper() = default;

    // The next item's data (null for an empty item; head still has its type).
    // At the end of the run, or at an item that does not fit in what is left,
    // the head becomes size 0 and type 0, the result is null and the read
    // position stays, so that every later call ends the same way.
    const void* GetData(tagPackItem& head)
    {
        head = tagPackItem{0, 0};
        CByteReader items(m_pcbBuffer + m_wDataPos, m_wDataSize - m_wDataPos);
        WORD size = 0, type = 0;
        const BYTE* data = nullptr;
        if (!items.ReadU16(size) || !items.ReadU16(type) || !items.View(size, data)) return nullptr;
        head = tagPackItem{size, type};
        m_wDataPos = WORD(m_wDataPos + items.GetPosition());
        return size == 0 ? nullptr : data;
    }

    // Copies an item's text into a fixed field: at most size - 1 bytes, always
    // terminated. The width of the target bounds the copy, whatever the item
    // says.
    static void CopyText(char* target, size_t size, const void* data, WORD dataSize)
    {
        if (size == 0) return;
        size_t n = dataSize < size - 1 ? dataSize : size - 1;
        if (n != 0) std::memcpy(target, data, n);
        target[n] = '\0';
    }

private:
    WORD m_wDataPos;
    WORD m_wDataSize;
    const BYTE* m_pcbBuffer;
};
