// The login window's scenes for screenshots: draws one scene from the staged
// folder's pictures, announces that it is drawn by creating the "ready" file
// and ends when the "done" file appears.
//   logon_scenes <collapsed|expanded|tip|error|alert|accounts|lines|joint|date> <ready file> <done file>
#include "AlertDlg.h"
#include "ErrorDlg.h"
#include "Font.h"
#include "Huffman.h"
#include "LogonFiles.h"
#include "LogonInterface.h"
#include "SkinUi.h"
#include "SolarCalendar.h"

#include <windows.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

std::string g_ready, g_done;

void CALLBACK Watch(HWND, UINT, UINT_PTR, DWORD)
{
    static int ticks = 0;
    ++ticks;
    if (ticks == 10) CloseHandle(CreateFileA(g_ready.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    if (GetFileAttributesA(g_done.c_str()) != INVALID_FILE_ATTRIBUTES || ticks > 600) PostQuitMessage(0);
}

class CSceneHost : public CComponentObject<ILobbyWndSink> {
public:
    bool OnLoginWndEvent(WORD) override { return true; }
    bool OnLogonPacket(WORD, WORD, void*, WORD) override { return true; }
};

// The calendar takes today's date: the date scene runs in a folder of its own
// whose calendar has one entry, today, with the flags that the shipped
// calendar gives New Year's Day, and whose skin has that day's pictures under
// today's names.
bool DressForFestival(const std::string& dist, const std::string& scene)
{
    CSolarCalendar shipped;
    BYTE festival[3];
    if (!shipped.GetEntry(CSolarCalendar::MakeDate(1, 1), festival, (dist + "\\solarEx.dat").c_str()) ||
        festival[2] != 1 || festival[1] != 1)
        return false;
    namespace fs = std::filesystem;
    std::error_code error;
    fs::remove_all(scene, error);
    fs::create_directories(scene, error);
    fs::copy(dist + "\\res", scene + "\\res", fs::copy_options::recursive, error);
    if (error) return false;
    SYSTEMTIME now;
    GetLocalTime(&now);
    std::string solar = scene + "\\res\\logon\\solar\\", today = std::to_string(now.wMonth) + "-" + std::to_string(now.wDay);
    for (const char* picture : {"back~", "shut~", "blue~"}) {
        std::string from = solar + picture + "1-1.png", to = solar + picture + today + ".png";
        if (from != to && !CopyFileA(from.c_str(), to.c_str(), FALSE)) return false;
    }
    tagSolarEntry entry{festival[0], CSolarCalendar::MakeDate(now.wMonth, now.wDay)};
    BYTE bytes[3 + sizeof(entry)] = {1, 0, 0};
    std::memcpy(bytes + 3, &entry, sizeof(entry));
    CHuffman coder;
    return coder.Initial((scene + "\\solarEx.dat").c_str(), enHuffmanWrite) && coder.Deposit(bytes, sizeof(bytes)) &&
           coder.Encrypt();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) return 2;
    std::string scene = argv[1];
    g_ready = argv[2];
    g_done = argv[3];
    // The window reads its pictures from "res\logon" under the working folder.
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    folder = folder.substr(0, folder.find_last_of('\\')) + "\\..\\dist";
    if (scene == "date") {
        std::string dressed = folder + "\\..\\scene-date";
        if (!DressForFestival(folder, dressed)) return 1;
        folder = dressed;
    }
    SetCurrentDirectoryA(folder.c_str());
    if (!InitSkinUi(SKINUI_LEVEL)) return 1;
    SetTimer(nullptr, 0, 100, Watch);
    CFont font, underlined;
    font.CreateFont(12, "宋体");
    underlined.CreateFont(12, "宋体", FW_NORMAL, true);

    CSceneHost host;
    if (scene == "error") {
        CErrorDlg dialog(nullptr);
        dialog.LoadTxtFont(font, underlined, 0xC67116);
        dialog.DoModal();
        return 0;
    }
    if (scene == "alert") {
        CAlertDlg(TRUE, font, nullptr).DoModal();
        return 0;
    }
    // Remembered accounts for the open list, only for as long as the scene runs.
    std::string accounts = folder + "\\config\\userEx.db";
    bool ownAccounts = scene == "accounts" && GetFileAttributesA(accounts.c_str()) == INVALID_FILE_ATTRIBUTES;
    if (ownAccounts) {
        CComboItems items;
        items.AddItem("玩家一号", "", ACCOUNT_FLAG_TERMS | ACCOUNT_FLAG_REMEMBER);
        items.AddItem("guest2026", "", ACCOUNT_FLAG_TERMS);
        items.AddItem("Tester_longer_name", "", ACCOUNT_FLAG_TERMS);
        items.AddItem("lobby", "", ACCOUNT_FLAG_TERMS);
        SaveAccounts(folder, 0, items);
    }
    // Login lines likewise, from a Server.ini of the scene's own.
    std::string ini = folder + "\\Server.ini";
    bool ownLines = scene == "lines" && GetFileAttributesA(ini.c_str()) == INVALID_FILE_ATTRIBUTES;
    if (ownLines) {
        const char* names[] = {"电信一线", "网通二线", "教育网"};
        for (int i = 0; i < 3; ++i) {
            std::string number = std::to_string(i + 1);
            WritePrivateProfileStringA("Address", ("Name" + number).c_str(), names[i], ini.c_str());
            WritePrivateProfileStringA("Address", ("Addr" + number).c_str(), "127.0.0.1", ini.c_str());
        }
    }
    ILoginWndSink* login = InitLoginWnd(&host);
    if (ownLines) DeleteFileA(ini.c_str());
    if (ownAccounts) {
        DeleteFileA(accounts.c_str());
        RemoveDirectoryA((folder + "\\config").c_str());
    }
    if (login == nullptr) return 1;
    ShowLoginWnd();
    HWND window = FindWindowA("7025LoginWnd", nullptr);
    if (scene == "accounts") {
        // The pointer comes over the drop button and presses it.
        HWND box = GetDlgItem(window, 1006);
        SendMessageA(box, WM_MOUSEMOVE, 0, MAKELPARAM(198, 13));
        SendMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(198, 13));
    }
    if (scene == "expanded" || scene == "lines") SendMessageA(window, WM_COMMAND, 1004, 0);
    if (scene == "lines") {
        HWND box = GetDlgItem(window, 1008);
        SendMessageA(box, WM_MOUSEMOVE, 0, MAKELPARAM(135, 13));
        SendMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(135, 13));
    }
    // Log in with nothing typed: the tip beside the account box.
    if (scene == "tip") SendMessageA(window, WM_COMMAND, 1002, 0);
    // The joint-login dialog over the window (its page stays blank without an engine).
    if (scene == "joint") SendMessageA(window, WM_COMMAND, 1000, 0);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    FreeLoginWnd();
    return 0;
}
