#pragma once
// A room's table password: what its sit and look-on requests and its rule
// carry, which the room server compares as written, so it cannot be kept
// hashed. It lives in memory only (no profile key, no log, no screen), at
// most 32 characters cut between two characters, and its bytes are zeroed
// whenever it is replaced, cleared or goes. CTablePasswordBook keeps one per
// room, a room being its (kind id, server id): two games' room servers may
// share a server id, and one room's password never goes to the other.

#include "PlatformTypes.h"
#include "RoomGameRecords.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

// Zeroes size bytes in a way the compiler keeps even when they are not read
// again.
void WipeBytes(void* data, std::size_t size);

class CTablePassword {
public:
    CTablePassword() = default;
    CTablePassword(const CTablePassword& other);
    CTablePassword& operator=(const CTablePassword& other);
    ~CTablePassword();

    // Takes at most 32 characters of text.
    void Assign(std::string_view text);
    void Clear();
    bool IsEmpty() const { return m_szText[0] == '\0'; }
    std::string_view GetText() const;
    // The text in a request's or the rule's field (33 bytes, NUL-padded).
    void CopyTo(char (&field)[TABLE_PASSWORD_FIELD]) const;

private:
    char m_szText[TABLE_PASSWORD_FIELD] = {};
};

// The password options of the rooms a user has entered, for his session.
struct tagRoomPassword {
    WORD wKindID = 0;
    WORD wServerID = 0;
    bool bLocked = false;  // the user's own table carries the password
    CTablePassword Password;
};

class CTablePasswordBook {
public:
    CTablePasswordBook() = default;
    CTablePasswordBook(const CTablePasswordBook&) = delete;
    CTablePasswordBook& operator=(const CTablePasswordBook&) = delete;

    // The room's entry, made empty the first time.
    tagRoomPassword& Obtain(WORD kindId, WORD serverId);
    // The room's entry, or null.
    tagRoomPassword* Find(WORD kindId, WORD serverId);
    // Every entry zeroed and gone (the options are saved or the lobby ends).
    void DropAll();
    std::size_t GetCount() const { return m_Rooms.size(); }

private:
    std::vector<std::unique_ptr<tagRoomPassword>> m_Rooms;
};
