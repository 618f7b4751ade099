// The login window's scenes for screenshots: draws one scene from the staged
// folder's pictures, announces that it is drawn by creating the "ready" file
// and ends when the "done" file appears.
//   logon_scenes <collapsed|expanded|tip|error|alert|accounts|lines|joint|signup|logging|date> <ready file> <done file>
#include <winsock2.h>

#include "AlertDlg.h"
#include "ErrorDlg.h"
#include "FestivalFolder.h"
#include "Font.h"
#include "Huffman.h"
#include "LogonFiles.h"
#include "LogonIds.h"
#include "LogonInterface.h"
#include "SceneWatch.h"
#include "SkinUi.h"
#include "SolarCalendar.h"
#include "StagedCopy.h"

#include <windows.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

class CSceneHost : public CComponentObject<ILobbyWndSink> {
public:
    bool OnLoginWndEvent(WORD) override { return true; }
    bool OnLogonPacket(WORD, WORD, void*, WORD) override { return true; }
};

constexpr char kSilentLine[] = "127.0.77.1";

// Takes the login window's connection on port 2015 and never answers.
bool ListenSilently()
{
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return false;
    SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(2015);
    at.sin_addr.s_addr = inet_addr(kSilentLine);
    return listener != INVALID_SOCKET && bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof(at)) == 0 &&
           listen(listener, 4) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> scenes{"collapsed", "expanded", "tip",    "error",   "alert", "accounts",
                                          "lines",     "joint",    "signup", "logging", "date"};
    if (int end = CheckSceneCall(argc, argv, scenes); end >= 0) return end;
    std::string scene = argv[1];
    // The window reads its pictures from "res\logon" under the working folder,
    // the day's skin from its calendar there, and the remembered accounts and
    // login lines that a scene writes: a folder of the scene's own with a copy
    // of those parts of the staged folder, which the scene only reads.
    const std::string dist = SceneProgramFolder() + "\\..\\dist";
    CStagedCopy own(dist, "logon scene " + scene, {"res\\logon", "solarEx.dat"});
    const std::string folder = own.Folder();
    if (scene == "date" && !DressForFestival(dist, folder)) return 1;
    SetCurrentDirectoryA(folder.c_str());
    if (!InitSkinUi(SKINUI_LEVEL)) return 1;
    WatchSceneFiles(argv[2], argv[3]);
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
    // Remembered accounts for the open list.
    if (scene == "accounts") {
        CComboItems items;
        items.AddItem("玩家一号", "", ACCOUNT_FLAG_TERMS | ACCOUNT_FLAG_REMEMBER);
        items.AddItem("guest2026", "", ACCOUNT_FLAG_TERMS);
        items.AddItem("Tester_longer_name", "", ACCOUNT_FLAG_TERMS);
        items.AddItem("lobby", "", ACCOUNT_FLAG_TERMS);
        SaveAccounts(folder, 0, items);
    }
    // Login lines likewise, from a Server.ini. A logon in progress needs a
    // line that takes the connection and stays silent: a listening socket of
    // the scene's own on a loopback address.
    if (scene == "lines" || scene == "logging") {
        const std::string ini = folder + "\\Server.ini";
        const char* names[] = {"电信一线", "网通二线", "教育网"};
        const char* address = scene == "logging" ? kSilentLine : "127.0.0.1";
        for (int i = 0; i < 3; ++i) {
            std::string number = std::to_string(i + 1);
            WritePrivateProfileStringA("Address", ("Name" + number).c_str(), names[i], ini.c_str());
            WritePrivateProfileStringA("Address", ("Addr" + number).c_str(), address, ini.c_str());
        }
    }
    if (scene == "logging" && !ListenSilently()) return 1;
    if (InitLoginWnd(&host) == nullptr) return 1;
    ShowLoginWnd();
    HWND window = FindWindowA("7025LoginWnd", nullptr);
    if (scene == "accounts") {
        // The pointer comes over the drop button and presses it.
        HWND box = GetDlgItem(window, IDC_ACCOUNT_BOX);
        SendMessageA(box, WM_MOUSEMOVE, 0, MAKELPARAM(198, 13));
        SendMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(198, 13));
    }
    if (scene == "expanded" || scene == "lines") SendMessageA(window, WM_COMMAND, IDC_LINE_TOGGLE, 0);
    if (scene == "lines") {
        HWND box = GetDlgItem(window, IDC_LINE_BOX);
        SendMessageA(box, WM_MOUSEMOVE, 0, MAKELPARAM(135, 13));
        SendMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(135, 13));
    }
    // Log in with nothing typed: the tip beside the account box.
    if (scene == "tip") SendMessageA(window, WM_COMMAND, IDC_LOG_IN, 0);
    // The web dialogs over the window (their pages stay blank without an engine).
    if (scene == "joint") SendMessageA(window, WM_COMMAND, IDC_JOINT_LOGIN, 0);
    if (scene == "signup") SendMessageA(window, WM_COMMAND, IDC_SIGN_UP, 0);
    if (scene == "logging") {
        SetWindowTextA(GetDlgItem(GetDlgItem(window, IDC_ACCOUNT_BOX), IDC_COMBO_EDIT), "玩家一号");
        HWND password = GetDlgItem(GetDlgItem(window, IDC_PASSWORD_BOX), IDC_PASSWORD_EDIT);
        SetFocus(password);
        for (char key : std::string("secret")) SendMessageA(password, WM_CHAR, WPARAM(BYTE(key)), 1);
        SendMessageA(window, WM_COMMAND, IDC_LOG_IN, 0);
    }
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    FreeLoginWnd();
    return 0;
}
