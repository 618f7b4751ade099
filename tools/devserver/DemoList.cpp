#include "DemoList.h"

#include "LobbyShell.h"

#include <cstring>
#include <sstream>

const char* const kDemoListSource = R"(# The demo platform's games.
type 1 1 "棋牌游戏"
type 2 2 "休闲游戏"
type 3 3 "比赛专区"

kind 1 101 1 9 1268 "斗地主" DouDiZhu
kind 1 102 2 9 864 "升级" ShengJi
kind 2 201 1 1 322 "中国象棋" XiangQi
kind 2 202 2 0 95 "五子棋" WuZiQi
kind 3 301 1 1 410 "斗地主比赛" DouDiZhuMatch

room 1 101 1 1 1 9101 512 7.3.0.13 DouDiZhu.exe "新手场"
room 1 101 2 2 2 9102 640 7.3.0.13 DouDiZhu.exe "欢乐豆场"
room 1 101 3 3 20 9103 116 7.3.0.13 DouDiZhu.exe "话费赛场"
room 1 102 4 1 1 9104 864 7.3.0.13 ShengJi.exe "升级一区"
room 2 201 5 1 1 9201 322 7.3.0.13 XiangQi.exe "象棋大厅"
room 2 202 6 1 2 9202 95 7.3.0.13 WuZiQi.exe "五子棋一区"
room 3 301 7 1 4 9301 410 7.3.0.13 DouDiZhu.exe "每日斗地主赛"
)";

namespace {

template <class Record>
void Append(Bytes& bytes, const Record& record)
{
    const BYTE* at = reinterpret_cast<const BYTE*>(&record);
    bytes.insert(bytes.end(), at, at + sizeof(record));
}

// The next field: a word, or a quoted text.
bool Field(std::istringstream& in, std::string& field)
{
    in >> std::ws;
    if (in.peek() != '"') return static_cast<bool>(in >> field);
    in.get();
    return static_cast<bool>(std::getline(in, field, '"'));
}

template <std::size_t N>
bool PutText(char (&field)[N], const std::string& text)
{
    if (text.size() >= N) return false;
    std::memcpy(field, text.data(), text.size());
    return true;
}

bool Number(std::istringstream& in, unsigned long max, unsigned long& value)
{
    std::string field;
    if (!Field(in, field) || field.empty() || field.find_first_not_of("0123456789") != std::string::npos) return false;
    value = std::stoul(field);
    return value <= max;
}

bool Version(std::istringstream& in, DWORD& version)
{
    std::string field;
    unsigned parts[4];
    char rest;
    if (!Field(in, field) || std::sscanf(field.c_str(), "%u.%u.%u.%u%c", &parts[0], &parts[1], &parts[2], &parts[3], &rest) != 4)
        return false;
    version = 0;
    for (int i = 0; i < 4; ++i) {
        if (parts[i] > 255) return false;
        version |= DWORD(parts[i]) << (8 * i);
    }
    return true;
}

}  // namespace

bool ParseDemoList(const std::string& source, tagDemoList& list, std::string& error)
{
    list = tagDemoList{};
    std::istringstream lines(source);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::string text = line.substr(0, line.find('#'));
        std::istringstream in(text);
        std::string key;
        if (!(in >> key)) continue;
        bool ok = false;
        unsigned long a = 0, b = 0, c = 0, d = 0, e = 0, f = 0, g = 0;
        std::string name, module;
        if (key == "type") {
            tagGameTypeItem item{};
            ok = Number(in, 0xFFFF, a) && Number(in, 0xFFFF, b) && Field(in, name) && PutText(item.szTypeName, name);
            item.wTypeID = WORD(a);
            item.wReserved0 = WORD(b);
            if (ok) Append(list.types, item);
        } else if (key == "kind") {
            tagGameKindItem item{};
            ok = Number(in, 0xFFFF, a) && Number(in, 0xFFFF, b) && Number(in, 0xFFFF, c) && Number(in, 0xFFFF, d) &&
                 Number(in, 0xFFFFFFFF, e) && Field(in, name) && Field(in, module) && PutText(item.szKindName, name) &&
                 PutText(item.szModuleName, module);
            item.wTypeID = WORD(a), item.wKindID = WORD(b), item.wSortID = WORD(c), item.wKindFlags = WORD(d);
            item.dwOnLineCount = DWORD(e);
            if (ok) Append(list.kinds, item);
        } else if (key == "room") {
            tagGameServerItem item{};
            DWORD version = 0;
            ok = Number(in, 0xFFFF, a) && Number(in, 0xFFFF, b) && Number(in, 0xFFFF, c) && Number(in, 0xFFFF, d) &&
                 Number(in, 0xFFFF, e) && Number(in, 0xFFFF, f) && Number(in, 0xFFFFFFFF, g) && Version(in, version) &&
                 Field(in, module) && Field(in, name) && PutText(item.szProcessName, module) &&
                 PutText(item.szServerName, name);
            item.wListTypeID = WORD(a), item.wKindID = item.wListKindID = WORD(b), item.wServerID = WORD(c);
            item.wSortID = WORD(d), item.wRoomType = WORD(e), item.wServerPort = WORD(f);
            item.dwOnLineCount = DWORD(g), item.dwClientVersion = version;
            item.dwServerAddr = 0x0100007F;  // 127.0.0.1
            if (ok) Append(list.servers, item);
        }
        std::string extra;
        if (!ok || in >> extra) {
            error = "line " + std::to_string(number) + ": " + line;
            return false;
        }
    }
    return true;
}
