/*
 * Plays the room for the demo game over a named 14-byte file mapping and WM_COPYDATA. The
 * constructor creates a hidden popup window that holds a pointer to the object, and publishes the
 * window's handle in the mapping under the name passed in. Start then launches the game with
 * /RoomToken set to that same name, so the game can find the block. RoomProc hands each
 * WM_COPYDATA to the CIPCRecvCopyData receiver, whose sink is OnChannelMessage. PumpUntil must run
 * on the thread that built the window so that the game's messages are dispatched, and Send reaches
 * the game only after OnReady has set game.
 */
#pragma once
// The room's end of the channel for the stand-in game's tests and scenes: a
// window that receives the game's WM_COPYDATA through channel.dll, the
// 14-byte shared block, and the game started as a room starts it. A ready
// message (0/1) is taken only from a top-level window of the started process
// and answered inside its handling, as a room does: the room's data, the
// table's users, 4/1, the queued game packets and the sign table.
#include "ChannelMessage.h"
#include "IPCRecvCopyData.h"
#include "IPCSendCopyData.h"
#include "PacketItem.h"
#include "RoomGameRecords.h"

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

// One received message: its channel codes, a copy of its bytes, and the window that sent it.
struct tagRoomEndMessage {
    WORD main, sub;
    std::string data;
    HWND sender;
};

class CRoomEnd : public CComponentObject<IChannelMessageSink> {
public:
    std::vector<tagRoomEndMessage> received;
    std::vector<bool> sendResults;  // of the answer to 0/1, in order
    // Set only by an accepted ready message; it is the target of every Send.
    HWND game = nullptr;

    explicit CRoomEnd(const std::string& blockName) : m_strBlock(blockName)
    {
        WNDCLASSA type{};
        type.lpfnWndProc = RoomProc;
        type.hInstance = GetModuleHandleA(nullptr);
        type.lpszClassName = "DemoRoomEnd";
        // A later instance's registration fails because the class already exists, and its window
        // is then made from the class already registered.
        RegisterClassA(&type);
        m_hWindow = CreateWindowExA(0, "DemoRoomEnd", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        // Until this is set, RoomProc finds no object and passes WM_COPYDATA to DefWindowProcA.
        SetWindowLongPtrA(m_hWindow, GWLP_USERDATA, LONG_PTR(this));
        m_Receiver.SetChannelMessageSink(this);
        // Block layout as used here: WORD size at offset 0, the game's window at offset 2 (read by
        // WindowInBlock), and the room's window as a 32-bit value at offset 10.
        m_hBlock = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 14, blockName.c_str());
        m_pView = static_cast<BYTE*>(MapViewOfFile(m_hBlock, FILE_MAP_ALL_ACCESS, 0, 0, 14));
        const WORD size = 14;
        const DWORD room = DWORD(ULONG_PTR(m_hWindow));
        std::memcpy(m_pView, &size, 2);
        std::memcpy(m_pView + 10, &room, 4);
    }
    ~CRoomEnd()
    {
        if (m_Process.hProcess != nullptr) {
            // A game still running is killed so that no process outlives the test.
            if (WaitForSingleObject(m_Process.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(m_Process.hProcess, 0);
            CloseHandle(m_Process.hProcess);
            CloseHandle(m_Process.hThread);
        }
        UnmapViewOfFile(m_pView);
        CloseHandle(m_hBlock);
        DestroyWindow(m_hWindow);
    }
    // Never deletes: the object is owned by its test or scene, not by the channel.
    bool Release() override { return true; }

    // The game started as a room starts it, with the log and scenario in its
    // environment.
    bool Start(const std::string& program, const std::string& log, const char* scenario)
    {
        // The child gets these because CreateProcessA is given no environment block and so
        // inherits this process's.
        SetEnvironmentVariableA("HUB_DEMO_GAME_LOG", log.c_str());
        SetEnvironmentVariableA("HUB_DEMO_GAME_SCENARIO", scenario);
        std::string line = "\"" + program + "\" /RoomToken:" + m_strBlock + " /ServerType:1 /Attribute:2";
        STARTUPINFOA start{};
        start.cb = sizeof(start);
        // CreateProcessA may modify the command line in place, so it gets the string's writable
        // buffer.
        return CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start,
                              &m_Process) != FALSE;
    }
    // Handles messages until the condition holds or the time is up.
    template <class Condition>
    bool PumpUntil(Condition condition, DWORD milliseconds)
    {
        const DWORD start = GetTickCount();
        while (!condition()) {
            // Unsigned subtraction keeps the elapsed time correct across a GetTickCount
            // wraparound.
            if (GetTickCount() - start > milliseconds) return false;
            // Sleeps up to 50 ms or until input arrives, then drains the queue, so the loop
            // neither spins nor lets a pending message wait.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            MSG message;
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        }
        return true;
    }
    bool Ended(DWORD milliseconds)
    {
        // Needs a successful Start, since it waits on the started process's handle.
        return PumpUntil([&] { return WaitForSingleObject(m_Process.hProcess, 0) == WAIT_OBJECT_0; }, milliseconds);
    }
    bool Send(WORD main, WORD sub, const void* data = nullptr, WORD size = 0)
    {
        return CIPCSendCopyData(game, m_hWindow).SendData(main, sub, data, size);
    }
    HWND WindowInBlock() const
    {
        DWORD window = 0;
        std::memcpy(&window, m_pView + 2, 4);
        return HWND(ULONG_PTR(window));
    }
    std::size_t Count(WORD main, WORD sub) const
    {
        std::size_t count = 0;
        for (const tagRoomEndMessage& message : received) count += message.main == main && message.sub == sub;
        return count;
    }
    DWORD ProcessId() const { return m_Process.dwProcessId; }

    bool OnChannelMessage(WORD main, WORD sub, const void* data, WORD size, HWND sender) override
    {
        // Every message is recorded before it is judged, refused ready messages included, which is
        // how the tests count them.
        received.push_back({main, sub, std::string(static_cast<const char*>(data), size), sender});
        if (main == CHANNEL_MAIN_CLIENT && sub == CHANNEL_SUB_READY) return OnReady(sender);
        // Apart from the ready message, only messages from the accepted game window are taken.
        if (sender != game || game == nullptr) return false;
        return true;
    }

private:
    bool OnReady(HWND sender)
    {
        DWORD process = 0;
        GetWindowThreadProcessId(sender, &process);
        // GA_ROOT returns the sender itself only for a top-level window; a child window or a
        // window of another process is refused, and game stays null.
        if (GetAncestor(sender, GA_ROOT) != sender || process != m_Process.dwProcessId) return false;
        game = sender;
        tagRoomGameInfo room{};
        room.dwUserID = 7, room.wTableID = 2, room.wChairID = 1, room.wKindID = 10, room.wServerID = 3;
        room.wChairCount = 4;
        std::strcpy(room.szKindName, "演示斗地主");
        std::strcpy(room.szServerName, "新手场");
        sendResults.push_back(Send(CHANNEL_MAIN_ROOM, CHANNEL_SUB_ROOM_DATA, &room, sizeof(room)));
        const struct {
            DWORD id;
            WORD chair;
            BYTE status;
            const char* name;
        } users[] = {{7, 1, 2, "演示玩家", }, {8, 0, 2, "同桌甲"}, {9, 2, 3, "同桌乙"}, {10, 0xFFFF, 4, "旁观者"}};
        for (const auto& user : users) {
            // 96 spare bytes bound the items; only the head plus the items written is sent.
            std::vector<BYTE> bytes(sizeof(tagGameUserInfo) + 96);
            tagGameUserInfo info{};
            info.dwUserID = user.id, info.wTableID = 2, info.wChairID = user.chair, info.cbUserStatus = user.status;
            std::memcpy(bytes.data(), &info, sizeof(info));
            CSendPacketHelper items(bytes.data() + sizeof(info), WORD(bytes.size() - sizeof(info)));
            items.AddPacket(user.name, WORD(std::strlen(user.name) + 1), USER_ITEM_NAME);
            if (user.id == 7) items.AddPacket("0123456789abcdef0123456789abcdef", 33, USER_ITEM_PASSWORD);
            sendResults.push_back(Send(CHANNEL_MAIN_USERS, CHANNEL_SUB_USER_RECORD, bytes.data(),
                                       WORD(sizeof(info) + items.GetDataSize())));
        }
        sendResults.push_back(Send(CHANNEL_MAIN_CONTROL, CHANNEL_SUB_ALL_SENT));
        for (WORD sub : {4, 5}) {
            // Head 100 and the sub, then the 6 payload bytes, 10 in all, as the game logs.
            const BYTE packet[] = {100, 0, BYTE(sub), 0, 'q', 'u', 'e', 'u', 'e', 'd'};
            sendResults.push_back(Send(CHANNEL_MAIN_RELAY, CHANNEL_SUB_FROM_SERVER, packet, sizeof(packet)));
        }
        // The head plus 110 items of 37 bytes, the 4074-byte sign table the game logs.
        std::vector<BYTE> signs(CHANNEL_RELAY_HEAD + 110 * 37);
        signs[0] = 102, signs[2] = BYTE(553 & 0xFF), signs[3] = BYTE(553 >> 8);
        sendResults.push_back(Send(CHANNEL_MAIN_RELAY, CHANNEL_SUB_FROM_SERVER, signs.data(), WORD(signs.size())));
        return true;
    }

    static LRESULT CALLBACK RoomProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<CRoomEnd*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (message == WM_COPYDATA && self != nullptr) return self->m_Receiver.OnCopyData(wParam, lParam) ? TRUE : FALSE;
        return DefWindowProcA(window, message, wParam, lParam);
    }

    std::string m_strBlock;
    HWND m_hWindow = nullptr;
    HANDLE m_hBlock = nullptr;
    BYTE* m_pView = nullptr;
    CIPCRecvCopyData m_Receiver;
    // Zeroed, so hProcess stays null until Start succeeds and the destructor then skips the
    // process.
    PROCESS_INFORMATION m_Process{};
};
