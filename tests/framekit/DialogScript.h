#pragma once
// Drives modal dialogs from a script: the steps run one after the other from
// a thread timer while the dialogs' modal loops pump. A step answers true
// when it is done and false to be tried again at the next tick (the window it
// waits for is not there yet). Buttons are pressed by posting, so that no
// step waits inside the nested modal loop that a press may open.
//
// A step still waiting after the time-out is reported (tests make it a
// failure, SetTimeoutReport) and every dialog of the thread is cancelled, so
// that a broken dialog cannot hang the program.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class CDialogScript {
public:
    using Step = std::function<bool()>;

    explicit CDialogScript(DWORD timeoutMs = 8000) : m_timeoutMs(timeoutMs)
    {
        m_current = this;
        m_timer = SetTimer(nullptr, 0, 15, &CDialogScript::Tick);
    }
    ~CDialogScript()
    {
        KillTimer(nullptr, m_timer);
        if (m_current == this) m_current = nullptr;
    }
    CDialogScript(const CDialogScript&) = delete;
    CDialogScript& operator=(const CDialogScript&) = delete;

    CDialogScript& Then(Step step)
    {
        m_steps.push_back(std::move(step));
        return *this;
    }
    bool Finished() const { return m_next == m_steps.size(); }
    static void SetTimeoutReport(void (*report)(size_t step)) { m_report = report; }

    // A top-level dialog (or skinned message box) of this thread by caption.
    static HWND Find(const char* caption)
    {
        Search search{caption, nullptr};
        EnumThreadWindows(GetCurrentThreadId(), MatchDialog, LPARAM(&search));
        return search.found;
    }
    static std::string Text(HWND hwnd)
    {
        int length = GetWindowTextLengthA(hwnd);
        std::string text(size_t(length) + 1, '\0');
        text.resize(size_t(GetWindowTextA(hwnd, text.data(), length + 1)));
        return text;
    }
    static void Press(HWND dialog, int id)
    {
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(dialog, id)));
    }
    static void SetText(HWND dialog, int id, const std::string& text) { SetDlgItemTextA(dialog, id, text.c_str()); }
    // Replaces an edit's text as typing over a selection of all of it does,
    // with the change notified (a multi-line edit reports none for WM_SETTEXT).
    static void Type(HWND dialog, int id, const std::string& text)
    {
        SendDlgItemMessageA(dialog, id, EM_SETSEL, 0, -1);
        SendDlgItemMessageA(dialog, id, EM_REPLACESEL, TRUE, LPARAM(text.c_str()));
    }
    static bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
    // Whether the control has the focus. While another program is in front
    // (tests run side by side) the dialog is not active and no window of
    // this thread has the focus: it cannot be told then.
    static bool HasFocus(HWND dialog, int id)
    {
        return GetActiveWindow() != dialog || GetFocus() == GetDlgItem(dialog, id);
    }
    static bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

    // Waits for the dialog and does `act` with it, once.
    static Step On(const char* caption, std::function<void(HWND)> act)
    {
        return [caption, act] {
            HWND dialog = Find(caption);
            if (dialog == nullptr) return false;
            act(dialog);
            return true;
        };
    }

    // Waits for the skinned message box "提示", keeps its text and presses OK.
    static Step AnswerNotice(std::string* text)
    {
        return [text] {
            HWND box = Find("提示");
            if (box == nullptr) return false;
            *text = Text(GetDlgItem(box, 0xFFFF));
            Press(box, IDOK);
            return true;
        };
    }

private:
    struct Search {
        const char* caption;
        HWND found;
    };
    static bool IsDialog(HWND hwnd)
    {
        char name[64] = {};
        GetClassNameA(hwnd, name, sizeof(name));
        return lstrcmpA(name, "#32770") == 0;
    }
    static BOOL CALLBACK MatchDialog(HWND hwnd, LPARAM data)
    {
        auto* search = reinterpret_cast<Search*>(data);
        if (!IsDialog(hwnd) || !IsWindowVisible(hwnd) || Text(hwnd) != search->caption) return TRUE;
        search->found = hwnd;
        return FALSE;
    }
    static BOOL CALLBACK CancelDialog(HWND hwnd, LPARAM)
    {
        if (IsDialog(hwnd)) PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return TRUE;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        CDialogScript* self = m_current;
        if (self == nullptr || self->m_running || self->Finished()) return;
        self->m_running = true;
        if (self->m_waitStart == 0) self->m_waitStart = GetTickCount();
        if (self->m_steps[self->m_next]()) {
            ++self->m_next;
            self->m_waitStart = 0;
        } else if (GetTickCount() - self->m_waitStart > self->m_timeoutMs) {
            if (m_report != nullptr) m_report(self->m_next);
            self->m_next = self->m_steps.size();
            CancelAll();
        }
        self->m_running = false;
    }
    static void CancelAll() { EnumThreadWindows(GetCurrentThreadId(), CancelDialog, 0); }

    static inline CDialogScript* m_current = nullptr;
    static inline void (*m_report)(size_t step) = nullptr;
    std::vector<Step> m_steps;
    size_t m_next = 0;
    DWORD m_timeoutMs;
    DWORD m_waitStart = 0;
    bool m_running = false;
    UINT_PTR m_timer = 0;
};
