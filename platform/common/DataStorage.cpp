/*
 * Keeps typed blocks in arrival order under one mutex and holds the total of their data sizes
 * against a fixed capacity. AddData appends copies and GetData removes from the front.
 */
#include "DataStorage.h"

#include <cstring>

CDataStorage::CDataStorage(DWORD capacity) : m_dwCapacity(capacity) {}

CDataStorage::~CDataStorage() = default;

bool CDataStorage::AddData(WORD type, const void* data, WORD size)
{
    if (data == nullptr && size > 0) return false;
    std::lock_guard<std::mutex> lock(m_Lock);
    // Written as a subtraction, which cannot wrap because the held size never exceeds capacity:
    // with capacity 100 and 90 held, a 20-byte block is refused.
    if (size > m_dwCapacity - m_dwDataSize) return false;
    const BYTE* bytes = static_cast<const BYTE*>(data);
    m_Blocks.push_back(Block{type, std::vector<BYTE>(bytes, bytes + size)});
    m_dwDataSize += size;
    return true;
}

bool CDataStorage::GetData(tagDataHead& head, void* buffer, WORD size)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_Blocks.empty()) return false;
    Block& oldest = m_Blocks.front();
    // A block larger than size stays queued; an empty block is taken even with a null buffer.
    if (oldest.data.size() > size || (buffer == nullptr && !oldest.data.empty())) return false;
    if (!oldest.data.empty()) std::memcpy(buffer, oldest.data.data(), oldest.data.size());
    head.wDataSize = WORD(oldest.data.size());
    head.wDataType = oldest.type;
    m_dwDataSize -= DWORD(oldest.data.size());
    m_Blocks.pop_front();
    return true;
}

bool CDataStorage::GetBurthenInfo(tagBurthenInfo& info)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    info.dwDataSize = m_dwDataSize;
    info.dwBufferSize = m_dwCapacity;
    info.dwDataPacketCount = DWORD(m_Blocks.size());
    return true;
}

void CDataStorage::RemoveData(bool bFreeMemory)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Blocks.clear();
    if (bFreeMemory) m_Blocks.shrink_to_fit();
    m_dwDataSize = 0;
}
