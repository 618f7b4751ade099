#pragma once
// The command line a room starts its game with:
//   "<program>" /RoomToken:<block name> /ServerType:<n> /Attribute:<n>
// read word by word; a word of another form is passed over.

#include <string>
#include <string_view>

class CDemoCommandLine {
public:
    // False when the line names no room block.
    bool Read(std::string_view line);

    const std::string& GetRoomToken() const { return m_strRoomToken; }
    long GetServerType() const { return m_lServerType; }
    long GetAttribute() const { return m_lAttribute; }

private:
    std::string m_strRoomToken;
    long m_lServerType = 0;
    long m_lAttribute = 0;
};
