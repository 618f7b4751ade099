/*
 * Keeps a table password in a fixed NUL-padded buffer and zeroes it through WipeBytes before each
 * overwrite, on Clear and on destruction. CTablePasswordBook holds one heap-allocated entry per
 * (kind id, server id).
 */
#include "TablePassword.h"

#include "GbkChar.h"

#include <cstring>

void WipeBytes(void* data, std::size_t size)
{
    // Volatile stores are not removed as dead writes, even when the buffer is freed right after.
    volatile BYTE* bytes = static_cast<volatile BYTE*>(data);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = 0;
}

CTablePassword::CTablePassword(const CTablePassword& other)
{
    std::memcpy(m_szText, other.m_szText, sizeof(m_szText));
}

CTablePassword& CTablePassword::operator=(const CTablePassword& other)
{
    // Without this check, self-assignment would wipe the source before the copy.
    if (this != &other) {
        WipeBytes(m_szText, sizeof(m_szText));
        std::memcpy(m_szText, other.m_szText, sizeof(m_szText));
    }
    return *this;
}

CTablePassword::~CTablePassword()
{
    WipeBytes(m_szText, sizeof(m_szText));
}

void CTablePassword::Assign(std::string_view text)
{
    // Anything after an embedded NUL is dropped, since the buffer is read back only up to its
    // first NUL.
    const std::size_t end = text.find('\0');
    if (end != std::string_view::npos) text = text.substr(0, end);
    const std::size_t length = GbkCutLength(text, TABLE_PASSWORD_MAX);
    // Wiping before the copy leaves the tail zero, so a shorter password keeps no bytes of the one
    // before it.
    WipeBytes(m_szText, sizeof(m_szText));
    if (length != 0) std::memcpy(m_szText, text.data(), length);
}

void CTablePassword::Clear()
{
    WipeBytes(m_szText, sizeof(m_szText));
}

std::string_view CTablePassword::GetText() const
{
    // strnlen keeps the read within the buffer.
    return std::string_view(m_szText, strnlen(m_szText, sizeof(m_szText)));
}

void CTablePassword::CopyTo(char (&field)[TABLE_PASSWORD_FIELD]) const
{
    std::memcpy(field, m_szText, sizeof(m_szText));
}

tagRoomPassword& CTablePasswordBook::Obtain(WORD kindId, WORD serverId)
{
    if (tagRoomPassword* room = Find(kindId, serverId)) return *room;
    // Heap entries keep the references Obtain returns valid when the vector grows.
    auto room = std::make_unique<tagRoomPassword>();
    room->wKindID = kindId;
    room->wServerID = serverId;
    m_Rooms.push_back(std::move(room));
    return *m_Rooms.back();
}

tagRoomPassword* CTablePasswordBook::Find(WORD kindId, WORD serverId)
{
    for (const auto& room : m_Rooms)
        if (room->wKindID == kindId && room->wServerID == serverId) return room.get();
    return nullptr;
}

void CTablePasswordBook::DropAll()
{
    // Each password wipes itself as its entry goes.
    m_Rooms.clear();
}
