// Scenes of the plaza's game tree for scripts/screenshot.sh
// (scripts/screenshot.sh gamehub_tree_scenes):
//   gamehub_tree_scenes <scene> <ready file> <done file>
// tree: a filled tree beside a stand-in of the plaza: the hall, games with
// their logos (one without, one whose client is missing, a web game, the
// mobile game), a red name, counts, an opened game with rooms of each tag, a
// selected room, the row under the mouse with its enter button, and an empty
// game opened on its placeholder.
#include "ListInside.h"
#include "ListKind.h"
#include "ListServer.h"
#include "SceneGames.h"
#include "SceneWatch.h"
#include "ServerListManager.h"
#include "ServerListView.h"
#include "SkinAttribute.h"
#include "SkinUi.h"
#include "WinApp.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kSceneClass = "GamehubTreeScene";

// The mouse of the virtual display never comes by: the row under it stays.
class CShowTree : public CServerListView {
protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_MOUSELEAVE) return 0;
        return CServerListView::WindowProc(msg, wParam, lParam);
    }
};

class CPlazaSink : public ITreeCtrlSink {
public:
    CServerListManager* m_pList = nullptr;
    bool OnTreeLeftClick(CListItem*, HTREEITEM, CSkinTreeCtrl*) override { return true; }
    bool OnTreeRightClick(CListItem*, HTREEITEM, CSkinTreeCtrl*) override { return true; }
    bool OnTreeDoubleClick(CListItem*, HTREEITEM, CSkinTreeCtrl*) override { return true; }
    bool OnTreeItemExpanding(CListItem* item, HTREEITEM node, CSkinTreeCtrl*) override
    {
        if (item != nullptr && item->GetItemGenre() == ItemGenre_Kind) m_pList->EnsureKindChild(node);
        return true;
    }
    bool OnQuickJoin(CListItem*, HTREEITEM, CSkinTreeCtrl*) override { return true; }
};

class CSceneWnd : public CWnd {
protected:
    void OnPaint() override
    {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(m_hWnd, &paint);
        RECT client = GetClientRect();
        HBRUSH body = CreateSolidBrush(RGB(246, 248, 251));
        FillRect(dc, &client, body);
        DeleteObject(body);
        RECT frame{9, 9, 311, 591};
        HBRUSH edge = CreateSolidBrush(RGB(80, 80, 80));
        FrameRect(dc, &frame, edge);
        DeleteObject(edge);
        EndPaint(m_hWnd, &paint);
    }
};

void TreeScene(CWinApp& app)
{
    CSceneWnd frame;
    frame.CreateEx(0, kSceneClass, "游戏大厅", WS_POPUP | WS_CLIPCHILDREN, 20, 20, 320, 600, nullptr);
    CServerListManager list;
    CPlazaSink sink;
    sink.m_pList = &list;
    CShowTree tree;
    tree.Create(0, {10, 10, 310, 590}, frame.m_hWnd, 1032);
    tree.InitTreeView(&sink, &list);
    tree.SetShowOnline(true);
    list.SetListSink(&tree);

    tagGameTypeItem type{};
    type.wTypeID = 1;
    list.InsertTypeItems(&type, 1);
    std::vector<tagGameKindItem> kinds = SceneKinds();
    list.InsertKindItems(kinds.data(), int(kinds.size()));
    std::vector<tagGameServerItem> rooms = SceneRooms();
    list.InsertServerItems(rooms.data(), int(rooms.size()));
    list.UpdateKindOnline(10, 1);
    list.UpdateKindOnline(12, 1);
    list.UpdateOnlineTotal();
    list.ExpandListItem(list.GetInsideItemAt(0), true);
    list.ExpandListItem(list.SearchKindItem(10, 1), true);
    list.ExpandListItem(list.SearchKindItem(13, 1), true);

    tree.SendMessage(TVM_SELECTITEM, TVGN_CARET, LPARAM(list.SearchServerItem(10, 2)->GetTreeItem()));
    RECT row{};
    HTREEITEM hover = list.SearchServerItem(10, 1)->GetTreeItem();
    std::memcpy(&row, &hover, sizeof(hover));
    tree.SendMessage(TVM_GETITEMRECT, FALSE, LPARAM(&row));
    tree.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(150, (row.top + row.bottom) / 2));

    frame.ShowWindow(SW_SHOWNOACTIVATE);
    app.Run();
    list.ClearAllItems(false);
}

}  // namespace

int main(int argc, char** argv)
{
    if (int end = CheckSceneCall(argc, argv, {"tree"}); end >= 0) return end;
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
