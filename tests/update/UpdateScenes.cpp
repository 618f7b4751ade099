// The updater's scene for scripts/screenshot.sh: update.exe (beside this
// program) in a fresh install folder during a stalled download: a server of
// this program answers 40 % of the file and then nothing, so the status and
// size lines, the bar part-way and the close button stand still.
//   update_scenes stall <ready file> <done file>
#include <winsock2.h>
#include <windows.h>

#include "Huffman.h"
#include "ModuleFolders.h"
#include "SceneWatch.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kSize = 300000;
constexpr int kSent = 120000;

HANDLE g_hUpdater = nullptr;
HANDLE g_hStop = nullptr;
SOCKET g_Listener = INVALID_SOCKET;

// One answer: the head, 40 % of the body, then a stall until the scene ends.
void Serve()
{
    SOCKET client = accept(g_Listener, nullptr, nullptr);
    if (client == INVALID_SOCKET) return;
    char request[2048];
    recv(client, request, sizeof(request), 0);
    std::string answer = "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(kSize) + "\r\n\r\n" + std::string(kSent, 'x');
    send(client, answer.data(), int(answer.size()), 0);
    WaitForSingleObject(g_hStop, 120000);
    closesocket(client);
}

void EndScene()
{
    if (g_hUpdater != nullptr) TerminateProcess(g_hUpdater, 0);
    SetEvent(g_hStop);
}

BOOL CALLBACK FindShown(HWND window, LPARAM context)
{
    auto* process = reinterpret_cast<DWORD*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != *process || !IsWindowVisible(window)) return TRUE;
    *process = 0;
    return FALSE;
}

// The updater's window shows (at most a minute): the scene's time to paint
// counts from there, however long the program took to start.
void WaitForWindowOf(DWORD process)
{
    for (int i = 0; i < 600; ++i) {
        DWORD looking = process;
        EnumWindows(FindShown, LPARAM(&looking));
        if (looking == 0) return;
        Sleep(100);
    }
}

bool WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

}  // namespace

int main(int argc, char** argv)
{
    if (int end = CheckSceneCall(argc, argv, {"stall"}); end >= 0) return end;
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    g_hStop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    g_Listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof(address);
    if (bind(g_Listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(g_Listener, 1) != 0 ||
        getsockname(g_Listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return 1;
    std::thread server(Serve);

    char temp[MAX_PATH];
    GetTempPathA(sizeof(temp), temp);
    std::string folder = std::string(temp) + "update scene\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    std::string updater = ProgramFolder() + "\\update.exe";
    CopyFileA(updater.c_str(), (folder + "update.exe").c_str(), FALSE);
    WriteBytes(folder + "update.dat", "citywry_7.dat,0123456789abcdef0123456789abcdef," + std::to_string(kSize) + "\r\n");
    std::vector<BYTE> record(8 + 136, 0);
    std::snprintf(reinterpret_cast<char*>(&record[16]), 64, "127.0.0.1:%u", unsigned(ntohs(address.sin_port)));
    std::vector<BYTE> coded;
    CHuffman::EncryptImage(record.data(), record.size(), coded);
    WriteBytes(folder + "nexusEx.dat", std::string(coded.begin(), coded.end()));

    std::string line = "\"" + folder + "update.exe\" \\update.dat";
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessA((folder + "update.exe").c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &process))
        return 1;
    CloseHandle(process.hThread);
    g_hUpdater = process.hProcess;
    WaitForWindowOf(process.dwProcessId);
    WatchSceneFiles(argv[2], argv[3], EndScene);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    EndScene();
    closesocket(g_Listener);
    server.join();
    CloseHandle(g_hUpdater);
    return 0;
}
