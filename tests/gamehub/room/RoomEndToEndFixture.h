#pragma once
// gamehub.exe in a room of the platform peer, the fixture every room test
// under Wine shares: the lobby logged on against the demo list from a copy of
// the staged install folder with the demo games beside it, entered into a
// demo room by a double click in the game tree, and read from outside through
// the windows' messages and the lobby's memory (RemoteTree.h), and against
// what the peer saw.
#include "LobbyProcess.h"
#include "PeerControl.h"
#include "PeerLobby.h"
#include "RemoteTree.h"
#include "RoomTemplateIds.h"
#include "ShareBlock.h"

#include <gtest/gtest.h>

#include <richedit.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace room_e2e {

using namespace lobby;

constexpr const char* kLoginClass = "7025LoginWnd";
constexpr const char* kLobbyClass = "TaloriaLobby";
constexpr int kRoomTabFirst = 800, kTabNotifyClose = 5;
constexpr int kOwnRoomImage = 5;
constexpr WORD kNewcomerRoom = 1;  // 新手场 of 斗地主 (DemoCards)
constexpr const char* kExitTitle = "澄岚世界游戏大厅2013版";
constexpr UINT kExitButton = 1121;

struct tagChildOf {
    HWND parent;
    int id;
    HWND found;
};

inline BOOL CALLBACK FindRoomChild(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<tagChildOf*>(data);
    if (GetParent(window) == search->parent && GetDlgItem(window, search->id) != nullptr) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// The frame's room view: its child window holding a user list (1061).
inline HWND RoomWindowOf(HWND frame)
{
    tagChildOf search{frame, IDC_ROOM_USER_LIST, nullptr};
    EnumChildWindows(frame, FindRoomChild, LPARAM(&search));
    return search.found;
}

inline std::string WindowText(HWND window)
{
    int length = int(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0));
    std::string text(std::size_t(std::max(length, 0)) + 1, '\0');
    SendMessageA(window, WM_GETTEXT, WPARAM(text.size()), LPARAM(text.data()));
    text.resize(std::strlen(text.c_str()));
    return text;
}

// A rich edit's text, read from another process: the request and the text
// in a buffer of the lobby's memory (EM_GETTEXTEX): at most its first bytes.
inline std::string RemoteRichText(HANDLE process, HWND view, std::size_t bytes = 4096)
{
    BYTE* remote = static_cast<BYTE*>(VirtualAllocEx(process, nullptr, sizeof(GETTEXTEX) + bytes, MEM_COMMIT,
                                                     PAGE_READWRITE));
    if (remote == nullptr) return "";
    GETTEXTEX get{DWORD(bytes), GT_DEFAULT, CP_ACP, nullptr, nullptr};
    SIZE_T done = 0;
    std::string text(bytes, '\0');
    if (WriteProcessMemory(process, remote, &get, sizeof(get), &done) &&
        SendMessageA(view, EM_GETTEXTEX, WPARAM(remote), LPARAM(remote + sizeof(GETTEXTEX))) > 0)
        ReadProcessMemory(process, remote + sizeof(GETTEXTEX), text.data(), bytes, &done);
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    text.resize(std::strlen(text.c_str()));
    return text;
}

inline std::string Hex(const std::string& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char c : bytes) hex += std::string{digits[c >> 4], digits[c & 15]};
    return hex;
}

inline std::vector<std::string> Words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

inline int Number(const std::string& reply, std::size_t word)
{
    std::vector<std::string> words = Words(reply);
    return word < words.size() ? std::atoi(words[word].c_str()) : -1;
}

struct tagStatusSearch {
    DWORD process;
    HWND found;
};

// The status window: a shown dialog with the cancel button (1029) and no
// message box text.
inline BOOL CALLBACK MatchStatusWindow(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<tagStatusSearch*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char name[16] = "";
    GetClassNameA(window, name, sizeof(name));
    if (process != search->process || std::string(name) != "#32770" || !IsWindowVisible(window) ||
        GetDlgItem(window, 0xFFFF) != nullptr || GetDlgItem(window, 1029) == nullptr)
        return TRUE;
    search->found = window;
    return FALSE;
}

inline HWND StatusWindowOf(DWORD process)
{
    tagStatusSearch search{process, nullptr};
    EnumWindows(MatchStatusWindow, LPARAM(&search));
    return search.found;
}

class RoomEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
        ASSERT_EQ(ResetPeer(peer_, {"reset", "conversation login", "login reset", "room reset", "update reset",
                                    "version reset", "gamelist demo"}),
                  "");
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        lobby_ = DemoLobby(GAMEHUB_TEST_DIST, DEMO_GAMES, "room " + name.substr(0, 10),
                           {"DemoCards", "DemoChess", "DemoStars", "DemoMahjong"}, true);
        ASSERT_NE(lobby_, nullptr);
    }
    void TearDown() override
    {
        plazaTree_.reset();
        lobby_.reset();
        WSACleanup();
    }

    // Started with -n and logged on as player1: the frame, shown.
    HWND StartLoggedOn()
    {
        EXPECT_TRUE(lobby_->Start("-n"));
        HWND login = lobby_->WaitWindow(kLoginClass, kLobbyStepMs);
        if (login == nullptr) return nullptr;
        EXPECT_TRUE(TypeLogon(login, "player1"));
        HWND frame = nullptr;
        EXPECT_TRUE(WaitFor([&] { return (frame = ProcessWindow(lobby_->Id(), kLobbyClass, true)) != nullptr; }, 60000));
        if (frame == nullptr) return nullptr;
        if (HWND city = lobby_->WaitWindow("TaloriaCityDrift", 3000)) PostMessageA(city, WM_COMMAND, 1000, 0);
        HWND tree = FindGameTree(frame);
        if (tree != nullptr) plazaTree_ = std::make_unique<CRemoteTree>(lobby_->Handle(), tree);
        frame_ = frame;
        return frame;
    }

    // The node of a room in a tree whose text starts with name.
    static bool FindNode(const std::vector<tagRemoteNode>& nodes, const std::string& name, tagRemoteNode& found)
    {
        for (const tagRemoteNode& node : nodes) {
            if (node.text.rfind(name, 0) == 0) {
                found = node;
                return true;
            }
            if (FindNode(node.children, name, found)) return true;
        }
        return false;
    }

    // A double click on the room's node of a tree, with the pointer on it.
    static bool DoubleClick(const CRemoteTree& tree, const std::string& name)
    {
        tagRemoteNode node;
        RECT rect{};
        if (!FindNode(tree.ReadAll(), name, node) || !tree.ItemRect(node.hItem, true, rect)) return false;
        POINT at{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        POINT screen = at;
        ClientToScreen(tree.Window(), &screen);
        SetCursorPos(screen.x, screen.y);
        const LPARAM where = MAKELPARAM(at.x, at.y);
        PostMessageA(tree.Window(), WM_LBUTTONDOWN, MK_LBUTTON, where);
        PostMessageA(tree.Window(), WM_LBUTTONUP, 0, where);
        PostMessageA(tree.Window(), WM_LBUTTONDBLCLK, MK_LBUTTON, where);
        PostMessageA(tree.Window(), WM_LBUTTONUP, 0, where);
        return true;
    }

    // The room view once the frame has made it (hidden while it connects).
    HWND EnterNewcomerRoom()
    {
        EXPECT_TRUE(plazaTree_ != nullptr && DoubleClick(*plazaTree_, "新手场"));
        HWND room = nullptr;
        EXPECT_TRUE(WaitFor([&] { return (room = RoomWindowOf(frame_)) != nullptr; }, 15000));
        return room;
    }

    bool WaitShown(HWND room) { return WaitFor([&] { return IsWindowVisible(room) != FALSE; }, kLobbyStepMs); }

    // The shell's status window, when shown: its text.
    std::string StatusText()
    {
        HWND status = StatusWindowOf(lobby_->Id());
        if (status == nullptr) return "";
        char text[256] = "";
        GetWindowTextA(status, text, sizeof(text));
        return text;
    }

    // The text of the lobby's shown message box, or "" when none shows.
    std::string BoxText(HWND* box = nullptr)
    {
        std::string text;
        HWND found = MessageBoxOf(lobby_->Id(), &text);
        if (box != nullptr) *box = found;
        return found != nullptr ? text : std::string();
    }
    std::string WaitBox(HWND* box, DWORD timeoutMs = 60000)
    {
        std::string text;
        WaitFor([&] { return !(text = BoxText(box)).empty(); }, timeoutMs);
        return text;
    }

    // Names the room's shared block may have had since `since`; the first
    // that opens.
    static std::string OpenBlockName(DWORD address, WORD port, DWORD since)
    {
        for (DWORD second = since; second <= DWORD(time(nullptr)) + 1; ++second)
            for (unsigned random = 0; random < 100; ++random) {
                std::string name = FormatShareName(address, port, second, random);
                if (HANDLE mapping = OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str())) {
                    CloseHandle(mapping);
                    return name;
                }
            }
        return "";
    }

    // The frame answers a message within ms (a hung lobby does not).
    bool Answers(DWORD ms = 5000)
    {
        DWORD_PTR answer = 0;
        return frame_ != nullptr && SendMessageTimeoutA(frame_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, ms, &answer) != 0;
    }

    // The frame's close opens the exit window, whose exit ends the lobby
    // with code 0.
    bool ExitThroughExitWindow()
    {
        PostMessageA(frame_, WM_CLOSE, 0, 0);
        const auto isExitWindow = [](HWND window) {
            char title[64] = "";
            GetWindowTextA(window, title, sizeof(title));
            return IsWindowVisible(window) && std::string(title) == kExitTitle;
        };
        HWND exit = nullptr;
        if (!WaitFor([&] { return (exit = FindProcessWindow(lobby_->Id(), "#32770", isExitWindow)) != nullptr; }, 10000))
            return false;
        PostMessageA(exit, WM_COMMAND, kExitButton, 0);
        return lobby_->WaitExit(15000) == 0;
    }

    // The peer's record of a packet: "ok MAIN SUB WIRESIZE HEX".
    std::vector<std::string> PacketsSeen(int main, int sub)
    {
        std::vector<std::string> found;
        for (int i = 0;; ++i) {
            std::string reply = peer_.Command("packet " + std::to_string(i));
            if (reply.rfind("ok", 0) != 0) break;
            std::vector<std::string> words = Words(reply);
            if (words.size() >= 5 && std::atoi(words[1].c_str()) == main && std::atoi(words[2].c_str()) == sub)
                found.push_back(words[4]);
        }
        return found;
    }

    CPeerControl peer_;
    std::unique_ptr<CLobbyFolder> lobby_;
    std::unique_ptr<CRemoteTree> plazaTree_;
    HWND frame_ = nullptr;
};

}  // namespace room_e2e
