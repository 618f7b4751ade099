// Benchmark under Wine: the plaza's game tree filled through the list model
// as the login server's packets fill it (44 rooms a packet), 100 and 10,000
// rooms over 10 games in shuffled sort order, against as many plain items
// inserted into a bare tree control; and a full repaint of the opened tree
// at 10,000 rooms against 100. Ratios are measured in the same run.
//   gamehub_tree_bench
#include "ListInside.h"
#include "ListKind.h"
#include "ServerListManager.h"
#include "ServerListView.h"
#include "SiblingOrder.h"
#include "SkinAttribute.h"
#include "SkinUi.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <random>
#include <vector>

namespace {

constexpr int kKinds = 10, kPacketRooms = 44;
constexpr const char* kHostClass = "GamehubTreeBench";

class CNoSink : public ITreeCtrlSink {
public:
    bool OnTreeLeftClick(CListItem*, HTREEITEM, CSkinTreeCtrl*) override { return true; }
    bool OnTreeRightClick(CListItem*, HTREEITEM, CSkinTreeCtrl*) override { return true; }
    bool OnTreeDoubleClick(CListItem*, HTREEITEM, CSkinTreeCtrl*) override { return true; }
    bool OnTreeItemExpanding(CListItem*, HTREEITEM, CSkinTreeCtrl*) override { return true; }
    bool OnQuickJoin(CListItem*, HTREEITEM, CSkinTreeCtrl*) override { return true; }
};

double CpuSeconds()
{
    FILETIME created, ended, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
    auto value = [](const FILETIME& t) { return double((ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7; };
    return value(kernel) + value(user);
}

// The type and the ten games the rooms are listed under.
void InsertKinds(CServerListManager& list)
{
    tagGameTypeItem type{};
    type.wTypeID = 1;
    list.InsertTypeItems(&type, 1);
    std::vector<tagGameKindItem> kinds(kKinds);
    for (int k = 0; k < kKinds; ++k) {
        kinds[size_t(k)].wKindID = WORD(100 + k);
        kinds[size_t(k)].wTypeID = 1;
        kinds[size_t(k)].wSortID = WORD((k * 7) % kKinds);
        // Web games: a fixed image, so no logo's file costs the fill.
        kinds[size_t(k)].wKindFlags = KIND_FLAG_WEB_GAME;
        std::snprintf(kinds[size_t(k)].szKindName, 32, "游戏 %d", k);
    }
    list.InsertKindItems(kinds.data(), kKinds);
}

// The rooms in packets of 44, as the login server sends them.
void InsertRooms(CServerListManager& list, const std::vector<tagGameServerItem>& rooms)
{
    for (size_t at = 0; at < rooms.size(); at += kPacketRooms)
        list.InsertServerItems(&rooms[at], int(std::min<size_t>(kPacketRooms, rooms.size() - at)));
}

double Seconds(const std::function<void()>& call)
{
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    call();
    QueryPerformanceCounter(&end);
    return double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart);
}

// The best of a few rounds: the others met other work of the machine.
double Best(int rounds, const std::function<double()>& round)
{
    double best = 1e30;
    for (int i = 0; i < rounds; ++i) best = std::min(best, round());
    return best;
}

std::vector<tagGameServerItem> Rooms(int count)
{
    std::vector<WORD> sorts(static_cast<size_t>(count));
    std::iota(sorts.begin(), sorts.end(), WORD(0));
    std::shuffle(sorts.begin(), sorts.end(), std::mt19937(15));
    std::vector<tagGameServerItem> rooms(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        tagGameServerItem& room = rooms[size_t(i)];
        room.wListTypeID = 1;
        // Consecutive records of one game, as the server sends them.
        room.wKindID = room.wListKindID = WORD(100 + i * kKinds / count);
        room.wServerID = WORD(i + 1);
        room.wSortID = sorts[size_t(i)];
        room.wRoomType = WORD(1 + i % 3);
        room.dwOnLineCount = DWORD(i % 500);
        std::snprintf(room.szServerName, sizeof(room.szServerName), "房间 %d", i);
        std::snprintf(room.szProcessName, sizeof(room.szProcessName), "game.exe");
    }
    return rooms;
}

struct tagFilledTree {
    HWND host = nullptr;
    CServerListView tree;
    CServerListManager list;
    CNoSink sink;
};

// Seconds to fill; the tree is left filled for the paint.
double Fill(tagFilledTree& t, const std::vector<tagGameServerItem>& rooms)
{
    t.host = CreateWindowA(kHostClass, "", WS_POPUP, 0, 0, 320, 600, nullptr, nullptr, nullptr, nullptr);
    t.tree.Create(0, {0, 0, 300, 600}, t.host, 1032);
    t.tree.InitTreeView(&t.sink, &t.list);
    t.tree.SetShowOnline(true);
    return Seconds([&] {
        t.list.SetListSink(&t.tree);
        InsertKinds(t.list);
        InsertRooms(t.list, rooms);
        t.list.UpdateOnlineTotal();
    });
}

// The list model alone, bound to no tree: what the model costs of a fill.
double FillModel(const std::vector<tagGameServerItem>& rooms)
{
    CServerListManager list;
    return Seconds([&] {
        list.SetListSink(nullptr);
        InsertKinds(list);
        InsertRooms(list, rooms);
    });
}

void Close(tagFilledTree& t)
{
    t.list.ResetList();
    t.tree.DestroyWindow();
    DestroyWindow(t.host);
}

// As many plain items inserted into a bare tree control, last under their
// game's node; with placed, each where the game tree places it (after its
// sorted predecessor): what the control costs for those places.
double FillBare(const std::vector<tagGameServerItem>& rooms, bool placed)
{
    HWND host = CreateWindowA(kHostClass, "", WS_POPUP, 0, 0, 320, 600, nullptr, nullptr, nullptr, nullptr);
    HWND tree = CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD | TVS_HASBUTTONS, 0, 0, 300, 600, host, nullptr,
                                nullptr, nullptr);
    CSiblingOrder order;
    double seconds = Seconds([&] {
        std::vector<HTREEITEM> parents;
        char text[48];
        for (int k = 0; k < kKinds; ++k) {
            std::snprintf(text, sizeof(text), "游戏 %d", k);
            TVINSERTSTRUCTA insert{TVI_ROOT, TVI_LAST, {}};
            insert.item.mask = TVIF_TEXT;
            insert.item.pszText = text;
            parents.push_back(reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, LPARAM(&insert))));
        }
        for (const tagGameServerItem& room : rooms) {
            HTREEITEM parent = parents[size_t(room.wKindID - 100)];
            HTREEITEM after = TVI_LAST;
            HTREEITEM before = placed ? order.FindInsertBefore(parent, room.wSortID) : nullptr;
            if (before != nullptr) {
                auto previous =
                    reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_PREVIOUS, LPARAM(before)));
                after = previous != nullptr ? previous : TVI_FIRST;
            }
            std::snprintf(text, sizeof(text), "%s (%lu)", room.szServerName, (unsigned long)room.dwOnLineCount);
            TVINSERTSTRUCTA insert{parent, after, {}};
            insert.item.mask = TVIF_TEXT | TVIF_PARAM;
            insert.item.pszText = text;
            auto node = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, LPARAM(&insert)));
            if (placed) order.Inserted(parent, room.wSortID, node);
        }
    });
    DestroyWindow(host);
    return seconds;
}

// Seconds for one message naming a node of a bare tree of count plain items:
// the newest node's previous sibling, asked a thousand times. A control that
// looks each handle up among its items pays for the items before it.
double HandleLookUp(int count)
{
    HWND host = CreateWindowA(kHostClass, "", WS_POPUP, 0, 0, 320, 600, nullptr, nullptr, nullptr, nullptr);
    HWND tree = CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD | TVS_HASBUTTONS, 0, 0, 300, 600, host, nullptr,
                                nullptr, nullptr);
    HTREEITEM last = nullptr;
    for (int i = 0; i < count; ++i) {
        TVINSERTSTRUCTA insert{TVI_ROOT, TVI_LAST, {}};
        insert.item.mask = TVIF_TEXT;
        insert.item.pszText = const_cast<char*>("房间");
        last = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, LPARAM(&insert)));
    }
    constexpr int kCalls = 1000;
    double seconds = Seconds([&] {
        for (int i = 0; i < kCalls; ++i) SendMessageA(tree, TVM_GETNEXTITEM, TVGN_PREVIOUS, LPARAM(last));
    });
    DestroyWindow(host);
    return seconds / kCalls;
}

double Repaint(tagFilledTree& t)
{
    for (int i = 0; CListKind* kind = t.list.GetKindItemAt(i); ++i) t.list.ExpandListItem(kind, true);
    t.list.ExpandListItem(t.list.GetInsideItemAt(0), true);
    // Scrolled half way down: the rows drawn are the visible ones wherever.
    SendMessageA(t.tree.m_hWnd, WM_VSCROLL, SB_BOTTOM, 0);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 300, 600);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, 300, 600};
    double best = Best(7, [&] { return Seconds([&] { for (int i = 0; i < 20; ++i) t.tree.DrawRows(dc, all); }) / 20; });
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return best;
}

}  // namespace

int main()
{
    InitSkinUi(SKINUI_LEVEL);
    InitCommonControls();
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = kHostClass;
    RegisterClassA(&wc);

    std::vector<tagGameServerItem> small = Rooms(100), large = Rooms(10000);
    double fillSmall = 1e30, fillLarge = 1e30, paintSmall = 0, paintLarge = 0;
    for (int round = 0; round < 5; ++round) {
        tagFilledTree t;
        fillSmall = std::min(fillSmall, Fill(t, small));
        if (round == 0) paintSmall = Repaint(t);
        Close(t);
    }
    for (int round = 0; round < 3; ++round) {
        tagFilledTree t;
        double cpu = CpuSeconds();
        double wall = Fill(t, large);
        std::printf("fill 10,000 rooms, round %d: %.1f ms, %.1f ms of this process's time\n", round, wall * 1e3,
                    (CpuSeconds() - cpu) * 1e3);
        fillLarge = std::min(fillLarge, wall);
        if (round == 0) paintLarge = Repaint(t);
        Close(t);
    }
    double bareSmall = Best(5, [&] { return FillBare(small, false); });
    double bareLarge = Best(3, [&] { return FillBare(large, false); });
    double modelSmall = Best(5, [&] { return FillModel(small); }), modelLarge = Best(3, [&] { return FillModel(large); });
    double placedSmall = Best(5, [&] { return FillBare(small, true); });
    double placedLarge = Best(3, [&] { return FillBare(large, true); });

    std::printf("fill 100 rooms:        %9.3f ms (%.2f us a room); bare tree %8.3f ms\n", fillSmall * 1e3,
                fillSmall * 1e6 / 100, bareSmall * 1e3);
    std::printf("fill 10,000 rooms:     %9.3f ms (%.2f us a room); bare tree %8.3f ms\n", fillLarge * 1e3,
                fillLarge * 1e6 / 10000, bareLarge * 1e3);
    std::printf("per-room cost, 10,000 against 100 rooms:        %.2f (aim 1.5 or less)\n",
                (fillLarge / 10000) / (fillSmall / 100));
    std::printf("fill against the bare tree, 100 rooms:          %.2f\n", fillSmall / bareSmall);
    std::printf("fill against the bare tree, 10,000 rooms:       %.2f\n", fillLarge / bareLarge);
    std::printf("bare tree per item, 10,000 against 100:         %.2f\n", (bareLarge / 10000) / (bareSmall / 100));
    std::printf("bare tree with the game tree's places, 100 rooms: %8.3f ms; 10,000 rooms: %8.3f ms\n",
                placedSmall * 1e3, placedLarge * 1e3);
    std::printf("fill against the bare tree with its places, 100 rooms: %.2f; 10,000 rooms: %.2f\n",
                fillSmall / placedSmall, fillLarge / placedLarge);
    std::printf("bare tree with places, per room, 10,000 against 100: %.2f\n",
                (placedLarge / 10000) / (placedSmall / 100));
    double lookUpSmall = Best(5, [] { return HandleLookUp(100); }), lookUpLarge = Best(3, [] { return HandleLookUp(10000); });
    std::printf("the control, one message naming the newest of 100 items: %.3f us; of 10,000: %.3f us; ratio %.1f\n",
                lookUpSmall * 1e6, lookUpLarge * 1e6, lookUpLarge / lookUpSmall);
    std::printf("of the fill, the model alone: %.3f ms at 100 rooms, %.3f ms at 10,000 (%.0f%% of the fill)\n",
                modelSmall * 1e3, modelLarge * 1e3, 100 * modelLarge / fillLarge);
    std::printf("full repaint: %.3f ms at 100 rooms, %.3f ms at 10,000; ratio %.2f (near 1)\n", paintSmall * 1e3,
                paintLarge * 1e3, paintLarge / paintSmall);
    UninitSkinUi();
    return 0;
}
