// Arbitrary bytes as the column block of a room's information (3/103): read
// with its size rule, set as the user list's columns in a normal and a match
// list, and every cell of a demo user formatted under them. The list shows
// its icon columns and at most 31 server columns, each with its record's
// data id, and no cell outgrows its buffer.
#include "DemoRoom.h"
#include "FuzzTarget.h"
#include "UserListColumns.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<tagColumnItem> records;
    if (!CUserListColumns::ReadColumnBlock(data, size, records)) {
        FUZZ_CHECK(size < 2 || size != 2 + (std::size_t(data[0] | (data[1] << 8))) * sizeof(tagColumnItem));
        return 0;
    }
    static const tagDemoRoom room = MakeDemoRoom();
    tagUserListContext context;
    context.dwLocalUserID = room.dwLocalUserID;
    context.dwLocalClubID = room.dwLocalClubID;
    for (bool match : {false, true}) {
        CUserListColumns columns;
        bool set = columns.SetColumns(records.data(), WORD(records.size()), match);
        FUZZ_CHECK(set == !records.empty());
        if (!set) continue;
        int icons = match ? kMatchIconColumns : kNormalIconColumns;
        int shown = int(records.size()) < kMaxServerColumns ? int(records.size()) : kMaxServerColumns;
        FUZZ_CHECK(columns.GetColumnCount() == icons + shown);
        FUZZ_CHECK(columns.GetColumnCount() <= kMaxListColumns);
        for (int column = icons; column < columns.GetColumnCount(); ++column) {
            FUZZ_CHECK(columns.GetDataId(column) == records[size_t(column - icons)].wDataDescribe);
            FUZZ_CHECK(columns.GetColumn(column).strTitle.size() <= sizeof(tagColumnItem::szColumnName));
            char text[kCellTextSize];
            for (const tagRoomUserRecord& user : room.Users) {
                std::size_t length = match ? FormatMatchCell(user, columns.GetDataId(column), text, sizeof(text))
                                           : FormatUserCell(user, columns.GetDataId(column), context, text, sizeof(text));
                FUZZ_CHECK(length == std::strlen(text) && length < (match ? kMatchCellTextSize : kCellTextSize));
            }
        }
    }
    return 0;
}

std::vector<std::string> FuzzSeeds()
{
    auto block = [](const std::vector<tagColumnItem>& columns) {
        std::vector<BYTE> bytes = EncodeColumnBlock(columns);
        return std::string(bytes.begin(), bytes.end());
    };
    std::vector<tagColumnItem> demo = MakeDemoRoom().Columns, many;
    for (int i = 0; i < 35; ++i) many.push_back(demo[size_t(i) % demo.size()]);
    std::vector<tagColumnItem> unterminated(1);
    unterminated[0].wDataDescribe = DTP_LEVEL;
    std::memset(unterminated[0].szColumnName, 'T', sizeof(unterminated[0].szColumnName));
    return {block(demo), block(many), block({}), block(unterminated)};
}
