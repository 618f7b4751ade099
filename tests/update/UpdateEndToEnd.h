#pragma once
// The updater end to end under Wine against the platform peer: an install
// folder whose path has a space, the test release served by the peer's
// update server, update.exe run as the lobby starts it, its message boxes
// answered by a watcher that finds them by owning process.

#include "PeerControl.h"  // winsock2.h before windows.h
#include "Huffman.h"
#include "UpdateFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <functional>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

// Answers the message boxes of one process while it runs: each box's text
// is recorded, and the button that answer() names is pressed.
class CBoxAnswerer {
public:
    CBoxAnswerer(DWORD processId, std::function<int(const std::string&)> answer)
        : m_nProcess(processId), m_Answer(std::move(answer)), m_Thread([this] { Watch(); })
    {
    }
    ~CBoxAnswerer()
    {
        m_bStop = true;
        m_Thread.join();
    }
    std::vector<std::string> Texts()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Texts;
    }

private:
    static BOOL CALLBACK Visit(HWND hwnd, LPARAM self)
    {
        auto* answerer = reinterpret_cast<CBoxAnswerer*>(self);
        DWORD process = 0;
        GetWindowThreadProcessId(hwnd, &process);
        char className[16];
        if (process != answerer->m_nProcess || !IsWindowVisible(hwnd) || !GetClassNameA(hwnd, className, sizeof(className)) ||
            std::string(className) != "#32770" || GetDlgItem(hwnd, 0xFFFF) == nullptr)
            return TRUE;  // a message box has its text in control 0xFFFF
        for (HWND done : answerer->m_Answered)
            if (done == hwnd) return TRUE;
        char text[1024] = "";
        GetDlgItemTextA(hwnd, 0xFFFF, text, sizeof(text));
        int button = answerer->m_Answer(text);
        {
            std::lock_guard<std::mutex> lock(answerer->m_Mutex);
            answerer->m_Texts.push_back(text);
        }
        answerer->m_Answered.push_back(hwnd);
        PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), LPARAM(GetDlgItem(hwnd, button)));
        return TRUE;
    }
    void Watch()
    {
        while (!m_bStop) {
            EnumWindows(Visit, LPARAM(this));
            Sleep(50);
        }
    }

    DWORD m_nProcess;
    std::function<int(const std::string&)> m_Answer;
    std::vector<HWND> m_Answered;
    std::mutex m_Mutex;
    std::vector<std::string> m_Texts;
    std::atomic<bool> m_bStop{false};
    std::thread m_Thread;
};

}  // namespace e2e
