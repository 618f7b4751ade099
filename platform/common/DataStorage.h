#pragma once
// A first-in, first-out queue of typed blocks (the room keeps the game
// client's packets in one until the client has announced its window).

#include "CommonExport.h"
#include "PlatformTypes.h"

#include <deque>
#include <mutex>
#include <vector>

struct tagDataHead {
    WORD wDataSize;
    WORD wDataType;
};

struct tagBurthenInfo {
    DWORD dwDataSize;         // bytes held in all queued blocks
    DWORD dwBufferSize;       // bytes the queue may hold at most
    DWORD dwDataPacketCount;  // queued blocks
};

class COMMON_CLASS CDataStorage {
public:
    static constexpr DWORD kDefaultCapacity = 4u << 20;

    explicit CDataStorage(DWORD capacity = kDefaultCapacity);
    ~CDataStorage();
    CDataStorage(const CDataStorage&) = delete;
    CDataStorage& operator=(const CDataStorage&) = delete;

    // Appends a copy; false when data is null with a size, or the queue would
    // grow beyond its capacity.
    bool AddData(WORD type, const void* data, WORD size);
    // Moves the oldest block into buffer; false when the queue is empty, or
    // when the block does not fit (the block then stays queued).
    bool GetData(tagDataHead& head, void* buffer, WORD size);
    bool GetBurthenInfo(tagBurthenInfo& info);
    // Discards every block; with bFreeMemory the queue's memory is given back.
    void RemoveData(bool bFreeMemory);

private:
    struct Block {
        WORD type;
        std::vector<BYTE> data;
    };

    std::mutex m_Lock;
    std::deque<Block> m_Blocks;
    DWORD m_dwDataSize = 0;
    DWORD m_dwCapacity;
};
