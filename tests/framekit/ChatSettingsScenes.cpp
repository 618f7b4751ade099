// The chat settings' scenes for screenshots: each dialog of framekit.dll in
// use (a script selects rows, opens the editors, presses toggles) and the
// colour picker open with both text cells and a hot box. Announces that it is
// drawn by creating the "ready" file and ends when the "done" file appears.
//   chat_settings_scenes <scene> <ready file> <done file>
// Scenes: command, command_edit, command_find, command_used, font, filter,
// prefix, prefix_edit, display, inout, colour, colour_3d.
#include "ColourPopup.h"
#include "DialogScript.h"
#include "DlgChatCommand.h"
#include "DlgChatCommandUsed.h"
#include "DlgChatFont.h"
#include "DlgChatMessageFilter.h"
#include "DlgChatPrefix.h"
#include "DlgUserDisplay.h"
#include "DlgUserInout.h"
#include "Font.h"
#include "FramekitIds.h"
#include "SceneWatch.h"
#include "SkinAttribute.h"
#include "SkinUi.h"
#include "TempldateHelper.h"

#include <commctrl.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>

namespace {

using S = CDialogScript;

struct CContainer : CTempldateHelper<IChatElementContainer> {
    CContainer()
        : CTempldateHelper<IChatElementContainer>(IChatElementContainer::kId, INTERFACE_VERSION, "framekit.dll",
                                                   "CreateChatElementContainer")
    {
        CreateInstance();
    }
    void Add(DWORD isDefault, const char* name, const char* toOther, const char* toSelf)
    {
        tagChatElement element{isDefault, name, toOther, toSelf};
        if (GetInterface() != nullptr) GetInterface()->AddElement(&element);
    }
};

void FillCommands(CContainer& commands)
{
    commands.Add(1, "hug", "%1给了%2一个大大的拥抱/:12", "%1张开双臂，想抱抱谁");
    commands.Add(1, "wave", "%1向%2挥手致意/:05", "%1向大家挥手");
    commands.Add(1, "laugh", "%1对着%2哈哈大笑/:02", "%1哈哈大笑");
    commands.Add(0, "cheer", "<c=#ff0000,b>%1<c=#0000ff>为%2加油！<c=#008000>冲啊/:13/:14", "%1给自己打气");
    commands.Add(0, "bye", "%1对%2说：明天见/:39", "%1先走一步");
    commands.Add(0, "赞", "%1给%2点了个赞/:41", "%1为自己点赞");
}

void FillPrefixes(CContainer& prefixes)
{
    prefixes.Add(1, "求组队", "<c=#ff6600,b>【求组队】", "");
    prefixes.Add(1, "新手", "<c=#008000>【新手报到】/:01", "");
    prefixes.Add(0, "高手", "<s=10,c=#cc0000,b,i>【高手在此】", "");
    prefixes.Add(0, "比赛", "<c=#0000ff,u>【比赛邀请】<c=#808080>今晚八点", "");
}

// Selects a row and tells the dialog it was clicked, as the mouse does.
void ClickRow(HWND dialog, int id, int row)
{
    HWND list = GetDlgItem(dialog, id);
    LVITEMA item{};
    item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, WPARAM(row), LPARAM(&item));
    NMITEMACTIVATE click{};
    click.hdr = {list, UINT_PTR(id), UINT(NM_CLICK)};
    click.iItem = row;
    SendMessageA(dialog, WM_NOTIFY, WPARAM(id), LPARAM(&click));
}

void Type(HWND dialog, int id, const char* text)
{
    SendDlgItemMessageA(dialog, id, EM_SETSEL, 0, -1);
    SendDlgItemMessageA(dialog, id, EM_REPLACESEL, TRUE, LPARAM(text));
}

int CommandScene(const std::string& scene)
{
    CContainer commands;
    FillCommands(commands);
    CDlgChatCommand dialog(commands.GetInterface(), nullptr);
    CDialogScript script(60000);
    script.Then(S::On("聊天命令管理", [scene](HWND d) {
        ClickRow(d, IDC_COMMAND_LIST, 1);  // cheer, own: faces and colours in the preview
        if (scene == "command_edit") S::Press(d, IDC_EDIT_ELEMENT);
        if (scene == "command_find") S::Press(d, IDC_SEARCH);
    }));
    if (scene == "command_find") script.Then(S::On("查找聊天命令", [](HWND f) { S::SetText(f, IDC_FIND_KEYWORD, "wa"); }));
    dialog.DoModal();
    return 0;
}

int UsedScene()
{
    CContainer commands;
    FillCommands(commands);
    std::vector<std::string> used{"hug", "cheer", "wave", "赞"};
    CDlgChatCommandUsed dialog(&used, commands.GetInterface(), nullptr);
    CDialogScript script(60000);
    script.Then(S::On("编辑常用命令", [](HWND u) { SendDlgItemMessageA(u, IDC_USED_LIST, LB_SETCURSEL, 1, 0); }));
    dialog.DoModal();
    return 0;
}

int FontScene()
{
    CHARFORMAT2A format{};
    format.cbSize = sizeof(format);
    format.yHeight = 240;
    format.dwEffects = CFE_BOLD;
    // A face the machine has, so that the list shows it chosen.
    std::vector<std::string> faces = CFont::EnumFamilyNames(ANSI_CHARSET);
    std::string face = faces.empty() ? "宋体" : faces.front();
    for (const std::string& name : faces)
        if (name == "Tahoma") face = name;
    lstrcpynA(format.szFaceName, face.c_str(), sizeof(format.szFaceName));
    CDlgChatFont dialog(&format, nullptr);
    CDialogScript script(60000);
    script.Then(S::On("字体及颜色", [](HWND d) { S::Press(d, IDC_FONT_UNDERLINE); }));
    dialog.DoModal();
    return 0;
}

int FilterScene()
{
    CDlgChatMessageFilter dialog(0x1 | 0x8, nullptr);
    dialog.DoModal();
    return 0;
}

int PrefixScene(const std::string& scene)
{
    CContainer prefixes;
    FillPrefixes(prefixes);
    CDlgChatPrefix dialog(prefixes.GetInterface(), 2, nullptr);
    CDialogScript script(60000);
    script.Then(S::On("前缀管理", [scene](HWND d) {
        ClickRow(d, IDC_PREFIX_LIST, 3);
        if (scene == "prefix_edit") S::Press(d, IDC_EDIT_ELEMENT);
    }));
    if (scene == "prefix_edit")
        script.Then(S::On("前缀编辑", [](HWND e) { Type(e, IDC_PREFIX_CONTENT, "<c=#0000ff,u>【比赛邀请】<c=#ff0000,b>今晚八点/:13"); }));
    dialog.DoModal();
    return 0;
}

int DisplayScene()
{
    tagListDisplay records[6] = {{1, 1, RGB(147, 169, 255), RGB(0, 40, 80)},   {1, 0, RGB(191, 255, 255), RGB(255, 0, 0)},
                                 {0, 1, RGB(191, 255, 255), RGB(0, 128, 204)}, {1, 1, RGB(191, 225, 255), RGB(0, 30, 30)},
                                 {1, 0, RGB(191, 255, 255), RGB(69, 69, 77)},  {0, 1, RGB(232, 232, 232), RGB(176, 176, 176)}};
    tagListDisplay* pointers[6] = {&records[0], &records[1], &records[2], &records[3], &records[4], &records[5]};
    CDlgUserDisplay dialog(pointers, 6, nullptr);
    dialog.DoModal();
    return 0;
}

int InoutScene()
{
    CDlgUserInout dialog("欢迎%1(%2)来到本房间！", "%1慢走，欢迎再来", 1, nullptr);
    dialog.DoModal();
    return 0;
}

// "colour_3d": the same picker drawn without flat menus (raised and sunken
// frames), the setting changed for this session only.
int ColourScene(bool flat)
{
    if (!SystemParametersInfoA(SPI_SETFLATMENU, 0, reinterpret_cast<void*>(INT_PTR(flat)), 0)) return 1;
    if (!CWnd::RegisterWndClass("ChatSettingsSceneHost", 0, GetSysColorBrush(COLOR_BTNFACE))) return 1;
    CWnd host;
    if (!host.CreateEx(0, "ChatSettingsSceneHost", "颜色", WS_POPUP | WS_BORDER | WS_VISIBLE, 200, 120, 260, 40, nullptr))
        return 1;
    // Below the host as below the room's colour button.
    auto* popup = new CColourPopup({206, 160}, RGB(255, 0, 0), &host, 0, "默认颜色", "更多颜色", nullptr);
    // Box 21 hot by the keys (none, the default cell, box 0, then right and
    // down); red, the initial colour, marked as chosen.
    for (UINT key : {VK_DOWN, VK_DOWN, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_DOWN, VK_DOWN})
        SendMessageA(popup->m_hWnd, WM_KEYDOWN, key, 0);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::map<std::string, std::function<int(const std::string&)>> scenes{
        {"command", CommandScene},
        {"command_edit", CommandScene},
        {"command_find", CommandScene},
        {"command_used", [](const std::string&) { return UsedScene(); }},
        {"font", [](const std::string&) { return FontScene(); }},
        {"filter", [](const std::string&) { return FilterScene(); }},
        {"prefix", PrefixScene},
        {"prefix_edit", PrefixScene},
        {"display", [](const std::string&) { return DisplayScene(); }},
        {"inout", [](const std::string&) { return InoutScene(); }},
        {"colour", [](const std::string&) { return ColourScene(true); }},
        {"colour_3d", [](const std::string&) { return ColourScene(false); }},
    };
    std::vector<std::string> names;
    for (const auto& entry : scenes) names.push_back(entry.first);
    const char* every = EveryScenesFolder(argc, argv);
    if (every == nullptr)
        if (int end = CheckSceneCall(argc, argv, names); end >= 0) return end;
    // The previews' proxies find the faces under the working folder.
    const std::string dist = SceneProgramFolder() + "\\..\\dist";
    SetCurrentDirectoryA(dist.c_str());
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    if (!InitSkinUi(SKINUI_LEVEL)) return 1;
    CSkinAttribute::SetResourceDirectory((dist + "\\res").c_str());
    const auto run = [&](const std::string& scene, const char* readyFile, const char* doneFile) {
        WatchSceneFiles(readyFile, doneFile);
        return scenes.at(scene)(scene);
    };
    int result = every != nullptr ? RunEveryScene(names, every, run) : run(argv[1], argv[2], argv[3]);
    UninitSkinUi();
    return result;
}
