// The skin library's scenes for screenshots: draws one scene with the staged
// skin, announces that it is drawn by creating the "ready" file and ends when
// the "done" file appears.
//   skin_scenes <controls|tinted|menu> <ready file> <done file>
// controls: every skinned control in a dialog at the tint (0, 0, 0), the skin
// as drawn; tinted: the same dialog under another tint; menu: a skinned menu
// over it with a hot entry and its sub-menu open.
#include "SceneWatch.h"
#include "SkinAttribute.h"
#include "SkinControlsDialog.h"
#include "SkinMenu.h"
#include "SkinRecordFile.h"
#include "SkinUi.h"
#include "WaitFor.h"

#include <windows.h>

#include <string>

namespace {

void CloseMenu()
{
    EndMenu();
}

}  // namespace

int main(int argc, char** argv)
{
    if (int end = CheckSceneCall(argc, argv, {"controls", "tinted", "menu"}); end >= 0) return end;
    std::string scene = argv[1];
    if (!InitSkinUi(SKINUI_LEVEL)) return 1;
    CSkinAttribute::SetResourceDirectory((SceneProgramFolder() + "\\..\\dist\\res").c_str());
    CSkinRecordFile record;
    if (!CSkinAttribute::LoadSkinAttribute(&record, false)) return 1;
    if (scene == "tinted") SetSkinColorHSL(-150, 10, 0);
    WatchSceneFiles(argv[2], argv[3], CloseMenu);

    CSkinControlsDialog dialog;
    if (scene != "menu") {
        DeferredAction place(10, [&] { SetWindowPos(dialog.m_hWnd, nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER); });
        dialog.DoModal();
        UninitSkinUi();
        return 0;
    }
    if (!dialog.Create()) return 1;
    SetWindowPos(dialog.m_hWnd, nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    CSkinMenu menu;
    menu.AppendMenuA(MF_STRING, 101, "进入房间(&E)\tEnter");
    menu.AppendMenuA(MF_STRING | MF_CHECKED, 102, "显示在线人数(&S)");
    menu.AppendMenuA(MF_SEPARATOR, 0, nullptr);
    menu.AppendMenuA(MF_STRING | MF_GRAYED, 103, "游戏规则");
    CSkinMenu* more = menu.AppendODPopupMenu("下载游戏(&M)");
    more->AppendMenuA(MF_STRING, 201, "下载［斗地主］");
    more->AppendMenuA(MF_STRING, 202, "下载［中国象棋］");
    // The last entry hot, its sub-menu open with its first entry hot.
    DeferredAction keys(300, [] {
        HWND level = FindThreadWindow("#32768", "");
        PostMessageA(level, WM_KEYDOWN, VK_UP, 0);
        PostMessageA(level, WM_KEYDOWN, VK_RIGHT, 0);
    });
    menu.TrackPopupMenu(TPM_LEFTALIGN, 120, 110, dialog.m_hWnd);
    dialog.DestroyWindow();
    UninitSkinUi();
    return 0;
}
