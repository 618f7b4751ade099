/*
 * Turns each room message into one log line and, when the message carries state, updates the
 * board. OnRoomMessage matches the main/sub pair, starts the line with "recv main/sub size=N" and
 * appends whatever the matched reader returns. Fixed-size records go through ReadExactly, so a
 * message of the wrong length yields " refused" and leaves every member as it was. The user record
 * is read differently: a fixed head, then tagged items. The local seat, the known users, the sign
 * count and the last relayed packets live in members that Describe renders as the window's text, a
 * line each.
 */
#include "DemoGameBoard.h"

#include "ByteReader.h"
#include "FramekitInterface.h"
#include "PacketItem.h"
#include "RoomGameRecords.h"

#include <cstdio>
#include <cstring>

namespace {

// A record exactly as large as its message: anything else is refused.
template <class Record>
bool ReadExactly(const void* data, WORD size, Record& record)
{
    // Both checks must pass: ReadRoomRecord fails when bytes are missing, and IsComplete fails
    // when bytes are left over. A message even one byte longer than its record is therefore
    // refused.
    CByteReader reader(data, size);
    return ReadRoomRecord(reader, record) && reader.IsComplete();
}

template <std::size_t N>
std::string Text(const char (&field)[N])
{
    // Stops at the first NUL but never reads past N, so a char[32] field filled with 32 non-NUL
    // bytes still gives a 32-character string.
    return std::string(field, strnlen(field, N));
}

std::string Head(WORD main, WORD sub, WORD size)
{
    // The widest head, "65535/65535 size=65535", is 22 characters, well inside 48.
    char head[48];
    std::snprintf(head, sizeof(head), "%u/%u size=%u", unsigned(main), unsigned(sub), unsigned(size));
    return head;
}

constexpr const char* kRefused = " refused";

}  // namespace

std::string CDemoGameBoard::OnRoomMessage(WORD main, WORD sub, const void* data, WORD size)
{
    std::string line = "recv " + Head(main, sub, size);
    // The five data messages are dispatched before the empty check, because their readers judge
    // the size themselves.
    if (main == CHANNEL_MAIN_ROOM && sub == CHANNEL_SUB_ROOM_DATA) return line + OnRoomData(data, size);
    if (main == CHANNEL_MAIN_USERS && sub == CHANNEL_SUB_USER_RECORD) return line + OnUserRecord(data, size);
    if (main == CHANNEL_MAIN_USERS && sub == CHANNEL_SUB_USER_STATUS) return line + OnUserStatus(data, size);
    if (main == CHANNEL_MAIN_USERS && sub == CHANNEL_SUB_USER_SCORE) return line + OnUserScore(data, size);
    if (main == CHANNEL_MAIN_RELAY && sub == CHANNEL_SUB_FROM_SERVER) return line + OnRelay(data, size);
    const bool empty = size == 0;
    // Table state must come with no payload; any bytes refuse the message and m_bPlaying keeps its
    // value. Otherwise playing sets it true and stopped sets it false.
    if (main == CHANNEL_MAIN_USERS && (sub == CHANNEL_SUB_TABLE_PLAYING || sub == CHANNEL_SUB_TABLE_STOPPED)) {
        if (!empty) return line + kRefused;
        m_bPlaying = sub == CHANNEL_SUB_TABLE_PLAYING;
        return line + (m_bPlaying ? " playing" : " stopped");
    }
    if (main == CHANNEL_MAIN_CONTROL && sub == CHANNEL_SUB_ALL_SENT) {
        if (!empty) return line + kRefused;
        m_bAllSent = true;
        return line + " all sent";
    }
    // A close is only logged; no member changes.
    if (main == CHANNEL_MAIN_CONTROL && sub == CHANNEL_SUB_CLOSE) return line + (empty ? " close" : kRefused);
    // Unmatched pairs are logged as unknown and change nothing.
    return line + " unknown";
}

std::string CDemoGameBoard::OnRoomData(const void* data, WORD size)
{
    tagRoomGameInfo info;
    // On a refused record the local ids and names stay as they were.
    if (!ReadExactly(data, size, info)) return kRefused;
    m_dwLocalUserID = info.dwUserID;
    m_wLocalTableID = info.wTableID;
    m_wLocalChairID = info.wChairID;
    m_strKindName = Text(info.szKindName);
    m_strServerName = Text(info.szServerName);
    // snprintf cuts the text at 159 characters to fit the buffer.
    char fields[160];
    std::snprintf(fields, sizeof(fields), " user=%lu table=%u chair=%u kind=%u server=%u type=%u chairs=%u",
                  static_cast<unsigned long>(info.dwUserID), unsigned(info.wTableID), unsigned(info.wChairID),
                  unsigned(info.wKindID), unsigned(info.wServerID), unsigned(info.wServerType),
                  unsigned(info.wChairCount));
    return fields;
}

std::string CDemoGameBoard::OnUserRecord(const void* data, WORD size)
{
    CByteReader reader(data, size);
    tagGameUserInfo info;
    const BYTE* items = nullptr;
    // The fixed record must read in full, and everything after it is taken as the item area; if
    // either step fails, the message is refused before any user changes.
    if (!ReadRoomRecord(reader, info) || !reader.View(reader.GetRemaining(), items)) return kRefused;
    tagDemoSeatUser user;
    user.dwUserID = info.dwUserID;
    user.wTableID = info.wTableID;
    user.wChairID = info.wChairID;
    user.cbStatus = info.cbUserStatus;
    // The item walker starts right after the fixed record and covers the remaining size -
    // sizeof(info) bytes.
    CRecvPacketHelper walk(items, WORD(size - sizeof(info)));
    tagPackItem head;
    std::string relation = "-";
    // GetData fills head for the next item and returns a pointer to its data; a describe of 0 ends
    // the walk.
    for (const void* item = walk.GetData(head); head.wDataDescribe != 0; item = walk.GetData(head)) {
        if (head.wDataDescribe == USER_ITEM_NAME) {
            char name[USER_ITEM_TEXT_MAX];
            // The item's bytes pass through a buffer of USER_ITEM_TEXT_MAX characters before
            // becoming strName.
            CRecvPacketHelper::CopyText(name, sizeof(name), item, head.wDataSize);
            user.strName = name;
        } else if (head.wDataDescribe == USER_ITEM_PASSWORD) {
            // Only whether the item has bytes is kept; its contents are not stored.
            user.bHasToken = head.wDataSize != 0;
        } else if (head.wDataDescribe == USER_ITEM_RELATION && head.wDataSize == 1) {
            // The relation is read only from an item of exactly one byte; otherwise the log shows
            // "-".
            relation = std::to_string(*static_cast<const BYTE*>(item));
        }
    }
    char fields[160];
    std::snprintf(fields, sizeof(fields), " user=%lu table=%u chair=%u status=%u relation=%s token=%d name=",
                  static_cast<unsigned long>(user.dwUserID), unsigned(user.wTableID), unsigned(user.wChairID),
                  unsigned(user.cbStatus), relation.c_str(), user.bHasToken ? 1 : 0);
    // The name is appended after snprintf, so a long name is not cut by the 160-byte buffer.
    std::string line = fields + user.strName;
    // A known user is replaced as a whole, so any field this record does not carry falls back to
    // its default (for example, an empty name when no name item came). An unknown user is
    // appended.
    if (tagDemoSeatUser* known = FindUser(user.dwUserID))
        *known = user;
    else
        m_Users.push_back(user);
    return line;
}

std::string CDemoGameBoard::OnUserStatus(const void* data, WORD size)
{
    tagGameUserStatus status;
    // A status message of the wrong length is refused and no user changes.
    if (!ReadExactly(data, size, status)) return kRefused;
    char fields[64];
    std::snprintf(fields, sizeof(fields), " user=%lu status=%u", static_cast<unsigned long>(status.dwUserID),
                  unsigned(status.cbUserStatus));
    // A status for a user not in the list is only logged. For status 0, erase_if removes every
    // entry with that id, and the pointer is not used afterwards.
    if (tagDemoSeatUser* user = FindUser(status.dwUserID)) {
        user->cbStatus = status.cbUserStatus;
        // Status 0: he has left the room.
        if (status.cbUserStatus == 0) std::erase_if(m_Users, [&](const auto& u) { return u.dwUserID == status.dwUserID; });
    }
    return fields;
}

std::string CDemoGameBoard::OnUserScore(const void* data, WORD size)
{
    tagGameUserScore score;
    // Scores are logged only; the board keeps no score.
    if (!ReadExactly(data, size, score)) return kRefused;
    char fields[96];
    std::snprintf(fields, sizeof(fields), " user=%lu score=%lld", static_cast<unsigned long>(score.dwUserID),
                  static_cast<long long>(score.Score.lScore));
    return fields;
}

std::string CDemoGameBoard::OnRelay(const void* data, WORD size)
{
    CByteReader reader(data, size);
    WORD main = 0, sub = 0;
    // The relayed body opens with its own main and sub, two 16-bit values. A body shorter than
    // those four bytes is refused, and payload counts what follows them.
    if (!reader.ReadU16(main) || !reader.ReadU16(sub)) return kRefused;
    const WORD payload = WORD(reader.GetRemaining());
    char fields[64];
    if (main == 102 && sub == SUB_RS_SIGN_TABLE) {
        // The sign table must be a whole number of tagSignItem records: with items of S bytes, 3S
        // bytes add 3 signs and 3S+1 bytes are refused. Sign packets are counted, not kept in
        // m_Packets.
        if (payload % sizeof(tagSignItem) != 0) return kRefused;
        m_nSignCount += payload / sizeof(tagSignItem);
        std::snprintf(fields, sizeof(fields), " packet=%u/%u signs=%u", unsigned(main), unsigned(sub),
                      unsigned(payload / sizeof(tagSignItem)));
        return fields;
    }
    m_Packets.push_back({main, sub, payload});
    // At most kPacketsShown packets are kept, dropping the oldest: with 8 kept, the ninth push
    // removes the first.
    if (m_Packets.size() > kPacketsShown) m_Packets.pop_front();
    std::snprintf(fields, sizeof(fields), " packet=%u/%u payload=%u", unsigned(main), unsigned(sub), unsigned(payload));
    return fields;
}

tagDemoSeatUser* CDemoGameBoard::FindUser(DWORD userId)
{
    // A linear search that returns the first match; the pointer is valid only until m_Users next
    // changes.
    for (tagDemoSeatUser& user : m_Users)
        if (user.dwUserID == userId) return &user;
    return nullptr;
}

std::vector<std::string> CDemoGameBoard::Describe() const
{
    std::vector<std::string> lines;
    // Until room data supplies a server name, a placeholder stands in; after that the kind and
    // server names are shown.
    lines.push_back("房间：" + (m_strServerName.empty() ? std::string("（尚未收到）") : m_strKindName + " · " + m_strServerName));
    char line[160];
    // 0xFFFF marks no seat. Ids are shown from 1, so table 0, chair 2 prints as table 1, seat 3.
    if (m_wLocalTableID != 0xFFFF)
        std::snprintf(line, sizeof(line), "我的座位：%u 号桌 %u 号位%s", unsigned(m_wLocalTableID) + 1,
                      unsigned(m_wLocalChairID) + 1, m_bPlaying ? "（游戏中）" : "");
    else
        std::snprintf(line, sizeof(line), "我的座位：无");
    lines.push_back(line);
    lines.push_back("本桌玩家：");
    for (const tagDemoSeatUser& user : m_Users) {
        // Only users at the local table are listed. Before room data arrives the local table is
        // 0xFFFF, so users whose record also had table 0xFFFF are listed then.
        if (user.wTableID != m_wLocalTableID) continue;
        // A status of 4 is printed on a line without a chair number; other users show their
        // 1-based chair, and the local user is marked.
        if (user.cbStatus == 4)
            std::snprintf(line, sizeof(line), "  旁观    %s", user.strName.c_str());
        else
            std::snprintf(line, sizeof(line), "  %u 号位  %s%s", unsigned(user.wChairID) + 1, user.strName.c_str(),
                          user.dwUserID == m_dwLocalUserID ? "（我）" : "");
        lines.push_back(line);
    }
    std::snprintf(line, sizeof(line), "标志：%u 个", unsigned(m_nSignCount));
    lines.push_back(line);
    lines.push_back("最近的游戏包：");
    // Packets are listed oldest first, in the order the deque keeps them.
    for (const tagDemoPacket& packet : m_Packets) {
        std::snprintf(line, sizeof(line), "  %u/%u  %u 字节", unsigned(packet.wMainCmdID), unsigned(packet.wSubCmdID),
                      unsigned(packet.wSize));
        lines.push_back(line);
    }
    return lines;
}
