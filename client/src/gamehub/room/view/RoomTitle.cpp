/*
 * Builds a room's caption text and the failure-log lines that note it. Format joins the kind's and
 * the server's names, each cut by GbkCutLength so no double-byte character is split, then cuts the
 * joined text to the caller's buffer. TakeLogLines yields two lines only when the title differs
 * from m_strLogged.
 */
#include "RoomTitle.h"

#include "GbkChar.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr std::size_t kNameLimit = 31;

std::string_view CutName(std::string_view name)
{
    return name.substr(0, GbkCutLength(name, kNameLimit));
}

}  // namespace

std::string FormatRoomLogLine(std::string_view text, int line)
{
    char number[16];
    std::snprintf(number, sizeof(number), "#%d\n", line);
    return std::string(text) + number;
}

bool CRoomTitle::Format(const tagGameKindItem* kind, const tagGameServerItem* server, char* title, std::size_t size)
{
    if (kind == nullptr || server == nullptr || title == nullptr || size == 0) return false;
    std::string text(CutName(FieldText(kind->szKindName)));
    text += '>';
    text += CutName(FieldText(server->szServerName));
    // size - 1 keeps a byte for the terminator; two 31-byte names and '>' make 63 bytes, so a
    // 64-byte buffer cuts nothing.
    std::size_t length = GbkCutLength(text, size - 1);
    std::memcpy(title, text.data(), length);
    title[length] = '\0';
    return true;
}

std::vector<std::string> CRoomTitle::TakeLogLines(const tagGameKindItem& kind, std::string_view title)
{
    if (title == m_strLogged) return {};
    m_strLogged = std::string(title);
    return {FormatRoomLogLine(CutName(FieldText(kind.szKindName)), kGameNameLine),
            FormatRoomLogLine(title, kTitleLine)};
}
