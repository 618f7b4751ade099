/*
 * Builds the user list's columns. ReadColumnBlock checks the room information's raw column block
 * and copies it into tagColumnItem records. SetColumns then rebuilds m_Columns as the icon columns
 * followed by the server's columns.
 */
#include "UserListColumns.h"

#include "LobbyShell.h"

#include <cstring>

bool CUserListColumns::SetColumns(const tagColumnItem* records, WORD count, bool matchList)
{
    // Null records also give false and keep the columns as they were.
    if (count == 0 || records == nullptr) return false;
    m_Columns.clear();
    static const WORD kIconIds[kNormalIconColumns] = {DTP_USER_SIGN, DTP_MEMBER_LEVEL, DTP_USER_STATUS, DTP_USER_FACE};
    // A match list keeps the first two icon ids, sign and member level.
    int icons = matchList ? kMatchIconColumns : kNormalIconColumns;
    for (int i = 0; i < icons; ++i) m_Columns.push_back({kIconIds[i], kIconColumnWidth, std::string(), true});
    // For example, 40 server columns give 31 shown, 35 columns in all for a normal list.
    int shown = count < kMaxServerColumns ? count : kMaxServerColumns;
    for (int i = 0; i < shown; ++i) {
        const tagColumnItem& record = records[i];
        m_Columns.push_back({record.wDataDescribe, record.wColumnWidth, std::string(FieldText(record.szColumnName)), false});
    }
    return true;
}

WORD CUserListColumns::GetDataId(int column) const
{
    return column >= 0 && column < GetColumnCount() ? m_Columns[size_t(column)].wDataId : 0;
}

int CUserListColumns::GetIconColumnCount() const
{
    int icons = 0;
    for (const tagListColumn& column : m_Columns) icons += column.bIconColumn ? 1 : 0;
    return icons;
}

bool CUserListColumns::ReadColumnBlock(const void* data, std::size_t size, std::vector<tagColumnItem>& records)
{
    records.clear();
    if (data == nullptr || size < 2) return false;
    const auto* bytes = static_cast<const unsigned char*>(data);
    // The count is little-endian.
    std::size_t count = std::size_t(bytes[0]) | (std::size_t(bytes[1]) << 8);
    // The size must match exactly: 3 records need 2 + 3·20 = 62 bytes.
    if (size != 2 + count * sizeof(tagColumnItem)) return false;
    records.resize(count);
    if (count != 0) std::memcpy(records.data(), bytes + 2, count * sizeof(tagColumnItem));
    return true;
}
