// Scenes of the plaza's game tree for scripts/screenshot.sh (see
// tests/gamehub/tree-screenshots.sh):
//   gamehub_tree_scenes <scene> <ready file> <done file>
// tree: a filled tree beside a stand-in of the plaza: the hall, games with
// their logos (one without, one whose client is missing, a web game, the
// mobile game), a red name, counts, an opened game with rooms of each tag, a
// selected room, the row under the mouse with its enter button, and an empty
// game opened on its placeholder.
#include "ListInside.h"
#include "ListKind.h"
#include "ListServer.h"
#include "SceneWatch.h"
#include "ServerListManager.h"
#include "ServerListView.h"
#include "SkinAttribute.h"
#include "SkinUi.h"
#include "WinApp.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

namespace {

// Window class of the scene's frame; main registers it before TreeScene creates the frame with it.
constexpr const char* kSceneClass = "GamehubTreeScene";

// The mouse of the virtual display never comes by: the row under it stays.
class CShowTree : public CServerListView {
protected:
    // Only WM_MOUSELEAVE is swallowed; every other message reaches the list view unchanged, so the
    // hover set by the WM_MOUSEMOVE in TreeScene is never cleared.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_MOUSELEAVE) return 0;
        return CServerListView::WindowProc(msg, wParam, lParam);
    }
};

// Clicks, double clicks and quick joins are answered true and do nothing.
class CPlazaSink : public ITreeCtrlSink {
public:
    CServerListManager* m_pList = nullptr;
    bool OnTreeLeftClick(CListItem*, HTREEITEM, CServerListView*) override { return true; }
    bool OnTreeRightClick(CListItem*, HTREEITEM, CServerListView*) override { return true; }
    bool OnTreeDoubleClick(CListItem*, HTREEITEM, CServerListView*) override { return true; }
    bool OnTreeItemExpanding(CListItem* item, HTREEITEM node, CServerListView*) override
    {
        // m_pList must point at the list before any node expands; TreeScene sets it before the
        // first ExpandListItem. Expanding a game asks the list for that game's children.
        if (item != nullptr && item->GetItemGenre() == ItemGenre_Kind) m_pList->EnsureKindChild(node);
        return true;
    }
    bool OnQuickJoin(CListItem*, HTREEITEM, CServerListView*) override { return true; }
};

class CSceneWnd : public CWnd {
protected:
    // Paints a light background and a grey 1-pixel border just outside the tree. The tree spans x
    // 10..309 and y 10..589, and FrameRect on {9,9,311,591} draws columns 9 and 310 and rows 9 and
    // 590.
    void OnPaint() override
    {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(m_hWnd, &paint);
        RECT client = GetClientRect();
        HBRUSH body = CreateSolidBrush(RGB(246, 248, 251));
        FillRect(dc, &client, body);
        // Each brush is deleted right after use, so repeated paints do not pile up GDI objects.
        DeleteObject(body);
        RECT frame{9, 9, 311, 591};
        HBRUSH edge = CreateSolidBrush(RGB(80, 80, 80));
        FrameRect(dc, &frame, edge);
        DeleteObject(edge);
        EndPaint(m_hWnd, &paint);
    }
};

// Every game gets type 1, the one type TreeScene inserts. snprintf cuts over-long names to the
// field and always terminates them.
tagGameKindItem Kind(WORD id, WORD sort, WORD flags, const char* name, const char* module, DWORD online)
{
    tagGameKindItem kind{};
    kind.wKindID = id;
    kind.wTypeID = 1;
    kind.wSortID = sort;
    kind.wKindFlags = flags;
    kind.dwOnLineCount = online;
    std::snprintf(kind.szKindName, sizeof(kind.szKindName), "%s", name);
    std::snprintf(kind.szModuleName, sizeof(kind.szModuleName), "%s", module);
    return kind;
}

// A room's list kind and kind are both its game's id. Every room runs DemoCards.exe with the same
// client version.
tagGameServerItem Room(WORD kind, WORD server, WORD sort, WORD type, const char* name, DWORD online)
{
    tagGameServerItem room{};
    room.wListTypeID = 1;
    room.wListKindID = kind;
    room.wKindID = kind;
    room.wServerID = server;
    room.wSortID = sort;
    room.wRoomType = type;
    room.dwOnLineCount = online;
    room.dwClientVersion = 0x04030201;
    std::snprintf(room.szProcessName, sizeof(room.szProcessName), "DemoCards.exe");
    std::snprintf(room.szServerName, sizeof(room.szServerName), "%s", name);
    return room;
}

void TreeScene(CWinApp& app)
{
    CSceneWnd frame;
    frame.CreateEx(0, kSceneClass, "游戏大厅", WS_POPUP | WS_CLIPCHILDREN, 20, 20, 320, 600, nullptr);
    CServerListManager list;
    CPlazaSink sink;
    sink.m_pList = &list;
    CShowTree tree;
    // Id 1032 is the game tree's id (kGameTreeId), so FindGameTree finds this control too.
    tree.Create(0, {10, 10, 310, 590}, frame.m_hWnd, 1032);
    tree.InitTreeView(&sink, &list);
    tree.SetShowOnline(true);
    // With the tree as the list's sink, the items inserted below appear as nodes.
    list.SetListSink(&tree);

    tagGameTypeItem type{};
    type.wTypeID = 1;
    list.InsertTypeItems(&type, 1);
    tagGameKindItem kinds[] = {
        Kind(10, 1, KIND_FLAG_SHOW_ONLINE | KIND_FLAG_RED_NAME | KIND_FLAG_EXPAND, "斗地主", "DemoCards.exe", 0),
        Kind(11, 2, KIND_FLAG_SHOW_ONLINE, "中国象棋", "DemoChess.exe", 0),
        Kind(12, 3, 0, "星际争霸", "DemoStars.exe", 0),
        Kind(13, 4, KIND_FLAG_SHOW_ONLINE | KIND_FLAG_EXPAND, "四川麻将", "DemoMahjong.exe", 0),
        Kind(14, 5, 0, "德州扑克", "Missing.exe", 0),
        Kind(1001, 6, KIND_FLAG_WEB_GAME, "我的资料", "", 0),
        Kind(KIND_ID_MOBILE, 7, KIND_FLAG_WEB_GAME, "手机游戏", "", 86),
    };
    // Games go in after their type and before their rooms, so each room finds its game.
    list.InsertKindItems(kinds, int(std::size(kinds)));
    tagGameServerItem rooms[] = {
        Room(10, 1, 1, 1, "积分新手房", 128), Room(10, 2, 2, 2, "欢乐豆子场", 356), Room(10, 3, 3, 4, "每日比赛", 64),
        Room(10, 4, 4, 20, "话费赛", 21),   Room(10, 5, 5, 3, "自由房间", 9),     Room(10, 0xFFFF, 6, 0, "—— 更多房间敬请期待 ——", 0),
        Room(12, 6, 1, 1, "星际一区", 40),
    };
    list.InsertServerItems(rooms, int(std::size(rooms)));
    list.UpdateKindOnline(10, 1);
    list.UpdateKindOnline(12, 1);
    list.UpdateOnlineTotal();
    // Opens the first inside item, then games 10 and 13.
    list.ExpandListItem(list.GetInsideItemAt(0), true);
    list.ExpandListItem(list.SearchKindItem(10, 1), true);
    list.ExpandListItem(list.SearchKindItem(13, 1), true);

    // Room 2 of game 10 becomes the selected row. SearchServerItem is not checked for null here
    // because that room was inserted above.
    tree.SendMessage(TVM_SELECTITEM, TVGN_CARET, LPARAM(list.SearchServerItem(10, 2)->GetTreeItem()));
    RECT row{};
    HTREEITEM hover = list.SearchServerItem(10, 1)->GetTreeItem();
    // TVM_GETITEMRECT reads the item handle from the RECT's first bytes and overwrites them with
    // the row. FALSE asks for the whole row, not just its label.
    std::memcpy(&row, &hover, sizeof(hover));
    tree.SendMessage(TVM_GETITEMRECT, FALSE, LPARAM(&row));
    // The pointer lands at x 150, halfway down the row. For example, a row with top 40 and bottom
    // 60 gives y 50.
    tree.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(150, (row.top + row.bottom) / 2));

    frame.ShowWindow(SW_SHOWNOACTIVATE);
    // Run blocks until the message loop ends. The items are then cleared while the tree and its
    // sink still exist, since they are destroyed in reverse order of declaration.
    app.Run();
    list.ClearAllItems(false);
}

}  // namespace

int main(int argc, char** argv)
{
    // argv holds the scene, the ready file and the done file. A wrong count or an unknown scene
    // returns 2, and a failed skin start returns 1.
    if (argc != 4) return 2;
    std::string scene = argv[1];
    if (!InitSkinUi(SKINUI_LEVEL)) return 1;
    CSkinAttribute::SetResourceDirectory(GAMEHUB_TEST_RES);
    CWnd::RegisterWndClass(kSceneClass);
    WatchSceneFiles(argv[2], argv[3]);
    CWinApp app("GamehubTreeScenes");
    if (scene == "tree") {
        TreeScene(app);
    } else {
        return 2;
    }
    UninitSkinUi();
    return 0;
}
