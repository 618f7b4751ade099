// The user menu's scenes for screenshots: a room-like window owns the menu,
// built from framekit.dll as a room builds it, with the shipped skin.
//   usermenu_scenes <panel|signs|level0|corner> <ready file> <done file>
// panel: the pointer on the manager sub-level's head, which is hot and has
// opened its sub-level; a ticked, a disabled entry and separators; member
// level 3 and four signs. signs: the pointer on a sign of the strip (hot,
// its tip showing). level0: member level 0 and no signs. corner: opened at
// the screen's bottom-right corner, the sub-level flipped to the left.
#include "FramekitInterface.h"
#include "ImageList.h"
#include "RoomUserRecord.h"
#include "SceneWatch.h"
#include "SkinAttribute.h"
#include "SkinImage.h"
#include "SkinRecordFile.h"
#include "SkinUi.h"
#include "TempldateHelper.h"
#include "Wnd.h"

#include <windows.h>

#include <cstring>
#include <string>

namespace {

struct Menu : CTempldateHelper<IUserMenu> {
    Menu() : CTempldateHelper<IUserMenu>(IUserMenu::kId, INTERFACE_VERSION, "framekit.dll", "CreateUserMenu") {}
};

Menu* g_menu = nullptr;

void CloseMenu()
{
    if (g_menu != nullptr && g_menu->GetInterface() != nullptr) g_menu->GetInterface()->GetRootItem()->CloseMenu();
}

bool LoadSigns(CImageList& signs, CImageList& levels, const std::string& res)
{
    if (!signs.Create(16, 16) || !levels.Create(17, 18)) return false;
    for (int number = 1; number <= 6; ++number) {
        CSkinImage picture;
        if (!picture.LoadFromFile((res + "\\sign\\" + std::to_string(number) + ".png").c_str())) return false;
        signs.Add(picture.GetBitmap(), CLR_NONE);
    }
    CSkinImage strip;
    return strip.LoadFromFile((res + "\\room\\icon\\MemberLevel.png").c_str()) && levels.Add(strip.GetBitmap(), CLR_NONE) >= 0;
}

// The room's entries for another player, a manager looking.
void AppendEntries(IUserMenuItem* root)
{
    root->AppendItem(0, 1, "小雨点[rain01],数字ID[10086]");
    root->AppendItem(USERMENU_SEPARATOR, 0, nullptr);
    root->AppendItem(USERMENU_LINKTEXT, 2, "标志:星星");
    root->AppendItem(0, 4, "积分:12800");
    root->AppendItem(USERMENU_SEPARATOR, 0, nullptr);
    root->AppendItem(0, 1125, "拷贝用户名");
    root->AppendItem(USERMENU_DISABLED, 1136, "悄悄话");
    root->AppendItem(USERMENU_CHECKED, 1132, "朋友");
    root->AppendItem(0, 1133, "不受欢迎");
    root->AppendItem(USERMENU_SEPARATOR, 0, nullptr);
    IUserMenuItem* manage = root->AppendPopup("用户管理");
    manage->AppendItem(0, 1177, "发送警告信息...");
    manage->AppendItem(0, 1178, "查看用户地址...");
    manage->AppendItem(USERMENU_DISABLED, 1180, "解散游戏...");
    manage->AppendItem(USERMENU_SEPARATOR, 0, nullptr);
    manage->AppendItem(0, 1174, "用户权限设置...");
    root->AppendItem(0, 1175, "发布系统消息...");
}

// The manager head is the eleventh entry: 3 + 7 entries and 3 separators.
constexpr POINT kHeadInPanel{300, 3 + 7 * 23 + 3 * 2 + 11};

}  // namespace

// The menu over a room window, the pointer resting as the scene has it.
static int RunScene(const std::string& scene, const char* readyFile, const char* doneFile, const std::string& res)
{
    CImageList signs, levels;
    if (!LoadSigns(signs, levels, res)) return 1;
    tagSignInfo signItems[6] = {{1, 1, "红旗", 0}, {2, 1, "星星", 0}, {3, 1, "爱心", 0},
                                {4, 1, "皇冠", 0}, {5, 1, "钻石", 0}, {6, 1, "盾牌", 0}};
    tagRoomUserRecord user{};
    user.dwUserID = 10086;
    user.cbMemberLevel = scene == "level0" ? 0 : 3;
    if (scene != "level0") {
        const DWORD props[] = {0x00010002, 0x00010001, 0x00020007, 0x00010004, 0x00010005, 0x00010006};
        std::memcpy(user.cbDataBlock, props, sizeof(props));
    }

    // The room behind the menu.
    CWnd room;
    if (!room.CreateEx(0, "UserMenuSceneRoom", "房间", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1040, 600, nullptr)) return 1;

    Menu menu;
    if (!menu.CreateInstance()) return 1;
    g_menu = &menu;
    IUserMenuItem* root = menu->GetRootItem();
    root->CloseMenu();
    menu->SetShowUrl("http://127.0.0.1:9/PlazaStart/UserShow.aspx?userid=%d&size=%d");
    menu->SetUserData(&user);
    menu->SetSignImageList(&signs);
    menu->SetLevelImageList(&levels);
    for (tagSignInfo& sign : signItems) menu->AddSignItem(&sign);
    AppendEntries(root);
    POINT at = scene == "corner" ? POINT{1030, 590} : POINT{40, 60};
    if (!root->TrackPopupMenu(0, at.x, at.y, &room)) return 1;
    HWND panel = FindWindowExA(nullptr, nullptr, "UserMenu_Class", nullptr);
    if (panel == nullptr) return 1;

    // Where the pointer rests: it keeps the hover (the levels track its leaving).
    POINT pointer = kHeadInPanel;
    HWND under = panel;
    if (scene == "signs") {
        under = FindWindowExA(panel, nullptr, "UserMenuSignView", nullptr);
        pointer = {25 + 20, 10};  // the third sign
    }
    ClientToScreen(under, &pointer);
    SetCursorPos(pointer.x, pointer.y);
    ScreenToClient(under, &pointer);
    PostMessageA(under, WM_MOUSEMOVE, 0, MAKELPARAM(pointer.x, pointer.y));

    WatchSceneFiles(readyFile, doneFile, CloseMenu);
    RunSceneLoop();
    g_menu = nullptr;
    menu.CloseInstance();
    room.DestroyWindow();
    return 0;
}

int main(int argc, char** argv)
{
    const std::vector<std::string> scenes{"panel", "signs", "level0", "corner"};
    const char* every = EveryScenesFolder(argc, argv);
    if (every == nullptr)
        if (int end = CheckSceneCall(argc, argv, scenes); end >= 0) return end;
    if (!InitSkinUi(SKINUI_LEVEL) || FAILED(OleInitialize(nullptr))) return 1;
    std::string res = SceneProgramFolder() + "\\..\\dist\\res";
    CSkinAttribute::SetResourceDirectory(res.c_str());
    CSkinRecordFile record;
    if (!CSkinAttribute::LoadSkinAttribute(&record, false)) return 1;
    if (!CWnd::RegisterWndClass("UserMenuSceneRoom", 0, GetSysColorBrush(COLOR_BTNFACE))) return 1;
    const auto run = [&](const std::string& scene, const char* readyFile, const char* doneFile) {
        return RunScene(scene, readyFile, doneFile, res);
    };
    const int result = every != nullptr ? RunEveryScene(scenes, every, run) : run(argv[1], argv[2], argv[3]);
    OleUninitialize();
    UninitSkinUi();
    return result;
}
