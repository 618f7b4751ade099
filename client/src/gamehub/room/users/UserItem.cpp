/*
 * Keeps one room user's record and reports to the watcher when SetUserRecord or SetUserStatus
 * gives the record another id or table, so the holder can re-index it. SetUserScore changes
 * neither and reports nothing.
 */
#include "UserItem.h"

#include <cstring>

std::int32_t PlayCountOf(const tagRoomUserRecord& record)
{
    // Unsigned addition wraps: 2147483647 wins plus 1 loss give 0x80000000, which converts to
    // -2147483648.
    std::uint32_t sum = std::uint32_t(record.lWinCount) + std::uint32_t(record.lLostCount) +
                        std::uint32_t(record.lDrawCount) + std::uint32_t(record.lFleeCount);
    return std::int32_t(sum);
}

std::int32_t CUserItem::GetPlayCount()
{
    return PlayCountOf(m_UserRecord);
}

void CUserItem::SetUserRecord(const tagRoomUserRecord* record)
{
    // Copying the record onto itself is skipped, as memcpy must not take overlapping ranges.
    if (record == nullptr || record == &m_UserRecord) return;
    const DWORD oldId = m_UserRecord.dwUserID;
    const WORD oldTable = m_UserRecord.wTableID;
    std::memcpy(&m_UserRecord, record, sizeof(m_UserRecord));
    if (m_pRecordWatcher != nullptr && (m_UserRecord.dwUserID != oldId || m_UserRecord.wTableID != oldTable))
        m_pRecordWatcher->OnUserRecordMoved(*this);
}

void CUserItem::SetUserScore(const tagUserScore* score)
{
    // Copies tagUserScore's bytes in at lScore, so the score block must lie in the record in the
    // same layout starting there.
    if (score != nullptr) std::memcpy(&m_UserRecord.lScore, score, sizeof(tagUserScore));
}

void CUserItem::SetUserStatus(const tagUserStatus* status)
{
    if (status == nullptr) return;
    const WORD oldTable = m_UserRecord.wTableID;
    m_UserRecord.wTableID = status->wTableID;
    m_UserRecord.wChairID = status->wChairID;
    m_UserRecord.cbUserStatus = status->cbUserStatus;
    if (m_pRecordWatcher != nullptr && m_UserRecord.wTableID != oldTable) m_pRecordWatcher->OnUserRecordMoved(*this);
}

void CUserItem::Clear()
{
    m_cbActive = 0;
    // Clear leaves the watcher as it is.
    std::memset(&m_UserRecord, 0, sizeof(m_UserRecord));
    // After zeroing, the table and chair are set to the invalid ids, so a cleared item sits at no
    // table.
    m_UserRecord.wTableID = kInvalidTableID;
    m_UserRecord.wChairID = kInvalidChairID;
}
