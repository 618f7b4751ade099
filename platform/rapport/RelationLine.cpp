/*
 * Reads and writes one relations.txt line. Read splits the line on tabs into exactly five fields
 * and checks each number against its range. It fills the record and logon only once every check
 * has passed. Write joins a record's fields with tabs in the same order.
 */
#include "RelationLine.h"

#include "ByteReader.h"
#include "GbkChar.h"

#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kFieldCount = 5;

// A decimal number of at most ten digits and no sign, within limit.
bool ReadNumber(std::string_view text, unsigned long long limit, unsigned long long& value)
{
    // Ten digits at most keep the value below 10^10, so it cannot overflow before the limit check;
    // leading zeros count toward the ten.
    if (text.empty() || text.size() > 10) return false;
    value = 0;
    for (char digit : text) {
        if (digit < '0' || digit > '9') return false;
        value = value * 10 + unsigned(digit - '0');
    }
    return value <= limit;
}

}  // namespace

bool CRelationLine::Read(std::string_view line, std::string& logon, tagRelationRecord& record)
{
    CByteReader reader(line.data(), line.size());
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    BYTE byte = 0;
    while (reader.ReadU8(byte)) {
        if (byte != '\t') continue;
        // A fifth tab fails at once, so the name field can never hold a tab.
        if (fields.size() + 1 == kFieldCount) return false;
        // GetPosition is already past the tab, hence the minus one.
        fields.push_back(line.substr(start, reader.GetPosition() - 1 - start));
        start = reader.GetPosition();
    }
    // The text after the last tab is the name, which may be empty.
    fields.push_back(line.substr(start));
    if (fields.size() != kFieldCount || fields[0].empty()) return false;
    unsigned long long userId = 0, relation = 0, face = 0;
    // User id 0 and relation 0 are refused along with out-of-range values.
    if (!ReadNumber(fields[1], 0xFFFFFFFFull, userId) || userId == 0) return false;
    if (!ReadNumber(fields[2], 2, relation) || relation == 0) return false;
    if (!ReadNumber(fields[3], 0xFFFF, face)) return false;
    // The name ends at an embedded zero byte, as it would in the fixed field.
    const std::string_view name = fields[4].substr(0, fields[4].find('\0'));

    record = {};
    record.dwUserID = DWORD(userId);
    record.dwRelation = DWORD(relation);
    record.wFaceID = WORD(face);
    // The name is cut on a character boundary to one byte under the field, so the zero left by
    // record = {} ends it.
    const std::size_t length = GbkCutLength(name, sizeof(record.szName) - 1);
    std::memcpy(record.szName, name.data(), length);
    for (std::size_t i = 0; i < length; ++i)
        if (record.szName[i] == '\r' || record.szName[i] == '\n') record.szName[i] = ' ';
    logon.assign(fields[0]);
    return true;
}

std::string CRelationLine::Write(const std::string& logon, const tagRelationRecord& record)
{
    std::string name(record.szName, strnlen(record.szName, sizeof(record.szName)));
    for (char& c : name)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return logon + '\t' + std::to_string(record.dwUserID) + '\t' + std::to_string(record.dwRelation) + '\t' +
           std::to_string(record.wFaceID) + '\t' + name;
}
