// Benchmarks of the room's components under Wine (run by hand, from the
// win32 build's bin/gamehub-room folder):
//   scripts/wine-run.sh build/win32/bin/gamehub-room/room_host.exe --bench [quick] [section]
// Each measures the same work at two sizes, or against a reference done in
// the same run, and prints the ratio; every figure is the best of a few
// runs, in milliseconds. A room fills while its window is hidden (the frame
// shows it once its logon has finished), so the arrivals and the sort run on
// a hidden host and its reference list; the paints on a shown one.
//   arrivals   users entering a room as it receives them (manager, sink, list,
//              chair), then the logon's end (the grid shows them): per user
//              at 5,000 over 500 (goal 1.2 or less), and against as many rows
//              with the same texts appended to a bare list view
//   sort       a column sort, per user at 5,000 over 500 (near log n: 1.4)
//   paint      a full paint of the list at 5,000 and at 500 (near 1)
//   grid       a full redraw of a 1920 x 1080 grid with every chair taken,
//              against one copy of that size; the same with the players'
//              pictures missing; 65,535 tables against 100 (set-up per
//              table, and the redraw)
//   tree       the compact tree filled with 10,000 and 100 rooms over ten
//              kinds in shuffled sort order, per room (aim 1.5 or less), and
//              against a bare tree control
//   chat       10,000 (quick: 300; or the count given after the section)
//              received chat lines through the room chat's handler
//              (read, sender and target looked up, routed, shown) against
//              the same lines given to the first view's proxy directly,
//              in turn (near 1), on a shown room
//   chatgrowth (only when named) the lines' cost as the first view fills,
//              by blocks, and the view's questions for its bound full
//              against empty: where the time of many lines goes
#include "RoomScenes.h"

#include "BenchClock.h"
#include "ChatHost.h"
#include "ChatLines.h"
#include "HostArrivals.h"
#include "ListKind.h"
#include "RoomHost.h"
#include "UserListCells.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// The room's size of the host: the list about 280 pixels wide, 420 high.
constexpr int kHostWidth = 1200, kHostHeight = 720;

int TablesFor(int users) { return std::max(10, users / 3); }

// The same rows and texts appended to a list view that knows nothing of
// users, in a plain window that hears its notifications: the reference of
// the arrivals.
double BareList(int users, int runs)
{
    tagDemoRoom room = MakeGeneratedRoom(users, TablesFor(users), 11);
    tagUserListContext context;
    std::vector<std::vector<std::string>> texts;
    for (const tagRoomUserRecord& user : room.Users) {
        std::vector<std::string> row;
        for (const tagColumnItem& column : room.Columns) {
            char text[kCellTextSize];
            FormatUserCell(user, column.wDataDescribe, context, text, sizeof(text));
            row.push_back(text);
        }
        texts.push_back(row);
    }
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 400, 500, nullptr, nullptr, nullptr, nullptr);
    HWND list = nullptr;
    double best = BenchBest(
        runs,
        [&] {
            list = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 280, 420, parent, nullptr,
                                   nullptr, nullptr);
            for (int i = 0; i < 4 + int(room.Columns.size()); ++i) {
                LVCOLUMNA column{};
                column.mask = LVCF_WIDTH;
                column.cx = 60;
                SendMessageA(list, LVM_INSERTCOLUMNA, WPARAM(i), LPARAM(&column));
            }
        },
        [&] {
            for (size_t i = 0; i < texts.size(); ++i) {
                LVITEMA item{};
                item.mask = LVIF_TEXT | LVIF_PARAM;
                item.iItem = int(i);
                item.pszText = const_cast<char*>("");
                int row = int(SendMessageA(list, LVM_INSERTITEMA, 0, LPARAM(&item)));
                for (int icon = 0; icon < 4; ++icon) {
                    LVITEMA image{};
                    image.mask = LVIF_IMAGE;
                    image.iItem = row;
                    image.iSubItem = icon;
                    SendMessageA(list, LVM_SETITEMA, 0, LPARAM(&image));
                }
                for (size_t c = 0; c < texts[i].size(); ++c) {
                    LVITEMA cell{};
                    cell.iSubItem = int(4 + c);
                    cell.pszText = const_cast<char*>(texts[i][c].c_str());
                    SendMessageA(list, LVM_SETITEMTEXTA, WPARAM(row), LPARAM(&cell));
                }
            }
        },
        [&] { DestroyWindow(list); });
    DestroyWindow(parent);
    return best;
}

struct tagListTimes {
    double dSort = 0, dPaint = 0, dBareSort = 0;
    int nRowsPainted = 0;
};

// The reference of the column sort: the same rows (styles, columns and
// texts), in the same order, in a list view that knows nothing of users,
// sorted into the same order by turns both ways with a trivial comparison
// (each row carries its place in the descending order; equal rows share it).
int CALLBACK CompareCarriedPlaces(LPARAM first, LPARAM second, LPARAM ascending)
{
    return ascending != 0 ? int(second - first) : int(first - second);
}

double BareSort(HWND source, const std::vector<LPARAM>& places, int runs)
{
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 400, 500, nullptr, nullptr, nullptr, nullptr);
    const DWORD style = DWORD(GetWindowLongA(source, GWL_STYLE));
    HWND list = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | style, 0, 0, 280, 420, parent, nullptr, nullptr, nullptr);
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, SendMessageA(source, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    HWND header = reinterpret_cast<HWND>(SendMessageA(source, LVM_GETHEADER, 0, 0));
    const int columns = int(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
    for (int c = 0; c < columns; ++c) {
        LVCOLUMNA column{};
        column.mask = LVCF_WIDTH;
        column.cx = 60;
        SendMessageA(list, LVM_INSERTCOLUMNA, WPARAM(c), LPARAM(&column));
    }
    char text[256];
    for (size_t i = 0; i < places.size(); ++i) {
        LVITEMA item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = int(i);
        item.pszText = const_cast<char*>("");
        item.lParam = places[i];
        SendMessageA(list, LVM_INSERTITEMA, 0, LPARAM(&item));
        for (int c = 0; c < columns; ++c) {
            LVITEMA cell{};
            cell.iSubItem = c;
            cell.pszText = text;
            cell.cchTextMax = sizeof(text);
            SendMessageA(source, LVM_GETITEMTEXTA, WPARAM(i), LPARAM(&cell));
            cell.pszText = text;
            SendMessageA(list, LVM_SETITEMTEXTA, WPARAM(i), LPARAM(&cell));
        }
    }
    LPARAM ascending = 0;
    double best = BenchBest(runs, nullptr, [&] {
        SendMessageA(list, LVM_SORTITEMS, WPARAM(ascending), LPARAM(&CompareCarriedPlaces));
        ascending = !ascending;
    });
    DestroyWindow(parent);
    return best;
}

tagListTimes ListWork(int users, int runs)
{
    CRoomHost host;
    host.Create(kHostWidth, kHostHeight, false);
    host.OpenRoom(MakeGeneratedRoom(users, TablesFor(users), 11));
    host.AddUsers();
    Pump();
    int score = -1;
    for (int column = 0; column < host.m_UserList.GetColumns().GetColumnCount(); ++column)
        if (host.m_UserList.GetColumns().GetDataId(column) == DTP_SCORE) score = column;
    tagListTimes times;
    // Each row's place in the descending order of the score column, in the
    // list's order before its first sort.
    std::vector<const tagRoomUserRecord*> rows;
    for (int row = 0; row < host.m_UserList.GetItemCount(); ++row)
        rows.push_back(reinterpret_cast<IUserItem*>(host.m_UserList.GetItemData(row))->GetUserRecord());
    tagUserListContext context;
    context.dwLocalUserID = host.m_Room.dwLocalUserID;
    context.dwLocalClubID = host.m_Room.dwLocalClubID;
    std::vector<const tagRoomUserRecord*> sorted = rows;
    const auto before = [&](const tagRoomUserRecord* p, const tagRoomUserRecord* q) {
        return CompareUserRows(*p, *q, false, DTP_SCORE, context) < 0;
    };
    std::stable_sort(sorted.begin(), sorted.end(), before);
    std::unordered_map<const tagRoomUserRecord*, LPARAM> placeOf;
    for (size_t i = 0; i < sorted.size(); ++i)
        placeOf[sorted[i]] = i > 0 && !before(sorted[i - 1], sorted[i]) ? placeOf[sorted[i - 1]] : LPARAM(i);
    std::vector<LPARAM> places;
    for (const tagRoomUserRecord* row : rows) places.push_back(placeOf[row]);
    // A sort is short and the machine's noise is not: best of more runs.
    const int sortRuns = std::max(runs, 9);
    times.dBareSort = BareSort(host.m_UserList.m_hWnd, places, sortRuns);
    NMLISTVIEW click{};
    click.hdr = {host.m_UserList.m_hWnd, CRoomHost::kUserListId, UINT(LVN_COLUMNCLICK)};
    click.iSubItem = score;
    times.dSort = BenchBest(sortRuns, nullptr, [&] { host.SendMessage(WM_NOTIFY, click.hdr.idFrom, LPARAM(&click)); });
    host.ShowWindow(SW_SHOWNOACTIVATE);
    Pump();
    times.dPaint = BenchBest(runs, [&] { InvalidateRect(host.m_UserList.m_hWnd, nullptr, FALSE); },
                        [&] { UpdateWindow(host.m_UserList.m_hWnd); });
    times.nRowsPainted = host.m_UserList.GetRowsDrawnInLastPaint();
    host.DestroyWindow();
    return times;
}

// Every chair of a generated room taken; faces past the pictures drawn when
// `missing`.
tagDemoRoom FullRoom(int tables, bool missing)
{
    tagDemoRoom room = MakeGeneratedRoom(tables * 4, tables, 13);
    int seat = 0;
    for (tagRoomUserRecord& user : room.Users) {
        user.wTableID = WORD(seat / 4);
        user.wChairID = WORD(seat % 4);
        user.cbUserStatus = seat % 7 == 0 ? 3 : 2;
        user.wFaceID = WORD(missing ? 100 + seat % 20 : 1 + seat % 12);
        ++seat;
    }
    return room;
}

struct tagGridTimes {
    double dRedraw = 0, dCopy = 0, dSetUp = 0;
};

tagGridTimes Grid(int tables, bool missing, int runs, int width, int height)
{
    tagGridTimes times;
    tagDemoRoom room = FullRoom(std::min(tables, 600), missing);
    room.wTableCount = WORD(tables);
    room.Tables.resize(size_t(tables));
    CRoomHost host;
    host.Create(width + 400, height + 2, false);
    double start = BenchNow();
    host.OpenRoom(room);
    times.dSetUp = BenchNow() - start;
    host.m_TableFrame.MoveWindow(0, 0, width, height);
    host.AddUsers();
    host.FinishLogon();
    times.dRedraw = BenchBest(runs, nullptr, [&] { host.m_TableFrame.RedrawAllTables(); });
    HDC source = host.m_TableFrame.GetBufferDC();
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP target = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, target);
    times.dCopy = BenchBest(runs, nullptr, [&] { BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY); });
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(target);
    host.DestroyWindow();
    return times;
}

// The compact tree's fill: `rooms` rooms over ten kinds, sort ids shuffled.
void TreeRooms(int rooms, std::vector<tagGameKindItem>& kinds, std::vector<tagGameServerItem>& servers)
{
    kinds.clear();
    servers.clear();
    for (WORD kind = 0; kind < 10; ++kind) {
        tagGameKindItem record{};
        record.wKindID = WORD(10 + kind);
        std::snprintf(record.szKindName, sizeof(record.szKindName), "游戏%d", kind);
        kinds.push_back(record);
    }
    std::vector<WORD> sorts(static_cast<std::size_t>(rooms));
    std::iota(sorts.begin(), sorts.end(), WORD(0));
    std::shuffle(sorts.begin(), sorts.end(), std::mt19937(7));
    for (int i = 0; i < rooms; ++i) {
        tagGameServerItem room{};
        room.wKindID = room.wListKindID = WORD(10 + i % 10);
        room.wServerID = WORD(i + 1);
        room.wSortID = sorts[size_t(i)];
        room.dwOnLineCount = DWORD(i % 300);
        std::snprintf(room.szServerName, sizeof(room.szServerName), "房间%05d", i);
        servers.push_back(room);
    }
}

double TinyTree(int rooms, int runs)
{
    std::vector<tagGameKindItem> kinds;
    std::vector<tagGameServerItem> servers;
    TreeRooms(rooms, kinds, servers);
    CRoomHost host;
    host.Create(kHostWidth, kHostHeight, false);
    return BenchBest(runs, [&] { host.m_ServerList.ClearAllItems(); },
                [&] {
                    host.m_ServerList.InsertKindItems(kinds.data(), int(kinds.size()));
                    host.m_ServerList.InsertServerItems(servers.data(), int(servers.size()));
                });
}

double BareTree(int rooms, int runs)
{
    std::vector<tagGameKindItem> kinds;
    std::vector<tagGameServerItem> servers;
    TreeRooms(rooms, kinds, servers);
    HWND tree = CreateWindowExA(0, WC_TREEVIEWA, "", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
    std::vector<HTREEITEM> kindNodes;
    double best = BenchBest(
        runs, [&] { SendMessageA(tree, TVM_DELETEITEM, 0, LPARAM(TVI_ROOT)); },
        [&] {
            kindNodes.clear();
            for (const tagGameKindItem& kind : kinds) {
                TVINSERTSTRUCTA insert{};
                insert.hParent = TVI_ROOT;
                insert.hInsertAfter = TVI_LAST;
                insert.item.mask = TVIF_TEXT;
                insert.item.pszText = const_cast<char*>(kind.szKindName);
                kindNodes.push_back(HTREEITEM(SendMessageA(tree, TVM_INSERTITEMA, 0, LPARAM(&insert))));
            }
            for (const tagGameServerItem& room : servers) {
                char text[128];
                std::snprintf(text, sizeof(text), "%s [ %lu ]", room.szServerName, (unsigned long)room.dwOnLineCount);
                TVINSERTSTRUCTA insert{};
                insert.hParent = kindNodes[size_t(room.wKindID - 10)];
                insert.hInsertAfter = TVI_LAST;
                insert.item.mask = TVIF_TEXT;
                insert.item.pszText = text;
                SendMessageA(tree, TVM_INSERTITEMA, 0, LPARAM(&insert));
            }
        });
    DestroyWindow(tree);
    return best;
}

void Line(const char* what, double value, const char* unit = "ms")
{
    std::printf("  %-58s %10.3f %s\n", what, value, unit);
    std::fflush(stdout);
}

// Received chat lines through the chat (its handler) and straight into the
// first view's proxy (the reference), on one room, the two taken in turn so
// that both see the same machine; the views emptied before each run.
struct tagChatTimes {
    double dHandler = 0, dDirect = 0;
};

// A shown chat host with the local user and one sender, and `count` lines
// of that sender: as the room shows them and as 2/200 carries them. False
// when the host does not open.
bool OpenChatLines(CChatHost& host, int count, std::vector<std::string>& lines, std::vector<RoomBytes>& messages)
{
    constexpr DWORD kLocal = 1, kSender = 2;
    tagDemoRoom room = MakeDemoRoom();
    room.Users.clear();
    room.dwLocalUserID = kLocal;
    if (!host.Create(1280, 800, true) || !host.OpenRoom(room) || !host.CreateChat()) return false;
    host.m_Site.dwLocalUserID = kLocal;
    host.AddUser(ChatUser(kLocal, "me", 1, 0));
    const tagRoomUserRecord sender = ChatUser(kSender, "bob", 0, 300);
    host.AddUser(sender);
    for (int i = 0; i < count; ++i) {
        lines.push_back(ComposeUserChat(sender, nullptr, "", "<f=宋体,s=9,c=#000000>",
                                        "第" + std::to_string(i) + "句：快点吧我等的花儿也谢了")
                            .strSend);
        messages.push_back(BuildUserChat(kSender, 0, false, lines.back()));
    }
    return true;
}

tagChatTimes ChatLines(int count, int runs)
{
    CChatHost host;
    std::vector<std::string> lines;
    std::vector<RoomBytes> messages;
    if (!OpenChatLines(host, count, lines, messages)) return {};
    IMessageProxy* first = host.m_Proxies[0].GetInterface();
    const auto clear = [&] {
        for (auto& proxy : host.m_Proxies) proxy->CleanScreen();
    };
    tagChatTimes best{1e300, 1e300};
    const auto handler = [&] {
        best.dHandler = std::min(best.dHandler, BenchBest(1, clear, [&] {
            for (const RoomBytes& message : messages) host.m_Chat->OnUserChat(message.data(), WORD(message.size()));
        }));
    };
    const auto direct = [&] {
        best.dDirect = std::min(best.dDirect, BenchBest(1, clear, [&] {
            for (const std::string& line : lines) first->InsertMarkup(line.c_str(), nullptr);
        }));
    };
    // Either goes first in turn: the first of a pair pays for what the
    // view keeps from the run before.
    for (int run = 0; run < runs; ++run) {
        if (run % 2 == 0) handler(), direct();
        else direct(), handler();
    }
    return best;
}

// Where a line's cost goes as the first view fills: the lines straight into
// its proxy in blocks, the cost a line of each block, and then what the
// view asks itself after every insertion (its length, pictures and rows,
// for its bound) on the full view against the empty one.
void ChatGrowth(int count, int block)
{
    CChatHost host;
    std::vector<std::string> lines;
    std::vector<RoomBytes> messages;
    if (!OpenChatLines(host, count, lines, messages)) return;
    IMessageProxy* first = host.m_Proxies[0].GetInterface();
    CSkinRichEdit& view = host.m_Views[0];
    const auto boundQueries = [&] {
        return BenchBest(3, nullptr, [&] {
            for (int i = 0; i < 20; ++i) {
                view.GetTextLength();
                view.GetPictureCount();
                view.SendMessage(EM_GETLINECOUNT);
            }
        }) / 20;
    };
    first->CleanScreen();
    const double empty = boundQueries();
    for (int at = 0; at < count; at += block) {
        const int end = std::min(count, at + block);
        const double start = BenchNow();
        for (int i = at; i < end; ++i) first->InsertMarkup(lines[size_t(i)].c_str(), nullptr);
        const double spent = BenchNow() - start;
        const std::string what = "lines " + std::to_string(at) + " to " + std::to_string(end) + ", a line (rows now " +
                                 std::to_string(view.SendMessage(EM_GETLINECOUNT)) + ")";
        Line(what.c_str(), spent / (end - at));
    }
    const double full = boundQueries();
    Line("the bound's three questions on the empty view", empty);
    Line("the same on the full view", full);
    Line("full against empty", full / empty, "x");
}

}  // namespace

int RunRoomBenchmarks(bool quick, const std::string& only, int chatLines)
{
    const int runs = quick ? 1 : 3, large = quick ? 2000 : 5000, small = 500;
    auto wanted = [&](const char* section) { return only.empty() || only == section; };
    std::printf("room components, best of %d runs%s\n", runs, quick ? " (quick: 2,000 in place of 5,000 and 10,000)" : "");

    if (wanted("arrivals")) {
        std::printf("arrivals (manager, sink, list, chair) and the logon's end, on a hidden room\n");
        tagArrival few = HostArrivals(MakeGeneratedRoom(small, TablesFor(small), 11), runs),
                   many = HostArrivals(MakeGeneratedRoom(large, TablesFor(large), 11), runs);
        double bareFew = BareList(small, runs), bareMany = BareList(large, runs);
        Line("arrivals of 500 users", few.dAdd);
        Line("arrivals of the large room", many.dAdd);
        Line("per user, large over 500 (goal 1.2 or less)", (many.dAdd / large) / (few.dAdd / small), "x");
        Line("logon's end at 500", few.dFinish);
        Line("logon's end, large", many.dFinish);
        Line("bare list view, 500 rows of the same texts", bareFew);
        Line("bare list view, large", bareMany);
        Line("arrivals against the bare list at 500", few.dAdd / bareFew, "x");
        Line("arrivals against the bare list, large", many.dAdd / bareMany, "x");
    }
    if (wanted("list")) {
        std::printf("the list: a column sort (hidden) and a full paint (shown)\n");
        tagListTimes listFew = ListWork(small, runs), listMany = ListWork(large, runs);
        Line("sort at 500", listFew.dSort);
        Line("sort, large", listMany.dSort);
        Line("sort per user, large over 500 (near log n: 1.4 at 5,000)", (listMany.dSort / large) / (listFew.dSort / small),
             "x");
        Line("bare list view's sort of the same rows, trivial comparison, at 500", listFew.dBareSort);
        Line("the same, large", listMany.dBareSort);
        Line("sort against the bare sort at 500", listFew.dSort / listFew.dBareSort, "x");
        Line("sort against the bare sort, large (goal 1.1 or less)", listMany.dSort / listMany.dBareSort, "x");
        Line("paint at 500", listFew.dPaint);
        Line("paint, large", listMany.dPaint);
        Line("paint, large over 500 (near 1)", listMany.dPaint / listFew.dPaint, "x");
        Line("rows drawn by a paint at 500", listFew.nRowsPainted, "rows");
        Line("rows drawn by a paint, large", listMany.nRowsPainted, "rows");
    }
    if (wanted("grid")) {
        std::printf("the grid, 1920 x 1080, every chair taken\n");
        tagGridTimes shown = Grid(200, false, runs, 1920, 1080), missing = Grid(200, true, runs, 1920, 1080);
        Line("full redraw", shown.dRedraw);
        Line("one copy of that size", shown.dCopy);
        Line("redraw against the copy", shown.dRedraw / shown.dCopy, "x");
        Line("full redraw, players' pictures missing", missing.dRedraw);
        Line("missing against present", missing.dRedraw / shown.dRedraw, "x");
        tagGridTimes hundred = Grid(100, false, runs, 1200, 700), most = Grid(65535, false, runs, 1200, 700);
        Line("set-up of 100 tables", hundred.dSetUp);
        Line("set-up of 65,535 tables", most.dSetUp);
        Line("set-up per table, 65,535 over 100", (most.dSetUp / 65535) / (hundred.dSetUp / 100), "x");
        Line("redraw with 65,535 tables over 100 (near 1)", most.dRedraw / hundred.dRedraw, "x");
    }
    if (wanted("tree")) {
        std::printf("the compact tree, rooms over ten kinds in shuffled order\n");
        int treeLarge = quick ? 2000 : 10000;
        double tinyFew = TinyTree(100, runs), tinyMany = TinyTree(treeLarge, runs);
        double bareTreeFew = BareTree(100, runs), bareTreeMany = BareTree(treeLarge, runs);
        Line("100 rooms", tinyFew);
        Line("large", tinyMany);
        Line("per room, large over 100 (aim 1.5 or less)", (tinyMany / treeLarge) / (tinyFew / 100), "x");
        Line("bare tree control, 100 rooms", bareTreeFew);
        Line("bare tree control, large", bareTreeMany);
        Line("against the bare tree at 100", tinyFew / bareTreeFew, "x");
        Line("against the bare tree, large", tinyMany / bareTreeMany, "x");
    }
    if (wanted("chat")) {
        std::printf("received chat lines on a shown room, best of 4 runs or more\n");
        if (chatLines <= 0) chatLines = quick ? 300 : 10000;
        const tagChatTimes chat = ChatLines(chatLines, std::max(runs, 4));
        const std::string what = std::to_string(chatLines) + " lines through the chat's handler";
        Line(what.c_str(), chat.dHandler);
        Line("per line through the handler", chat.dHandler / chatLines);
        Line("the same lines straight into the proxy", chat.dDirect);
        Line("handler against the proxy (near 1)", chat.dHandler / chat.dDirect, "x");
    }
    if (only == "chatgrowth") {
        std::printf("received chat lines straight into the first view's proxy, by blocks as the view fills\n");
        ChatGrowth(chatLines > 0 ? chatLines : 1500, quick ? 100 : 250);
    }
    std::fflush(stdout);
    return 0;
}
