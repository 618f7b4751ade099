#pragma once
// What the main frame does when it is asked to close (WM_CLOSE): with
// nobody logged on the lobby ends at once; otherwise the exit window asks,
// and the frame cancels, switches the account or ends. The frame carries out
// each step through its host interface.
//
// The rooms are closed before the options are saved on both paths: saving
// deletes the game and room options that open rooms point at.
//
// One exit window at a time: a close asked for while it runs (the tray's
// "退出") brings it to the front instead of opening a second one, whose exit
// would destroy the frame under the first.

// The exit window's answers.
constexpr int EXIT_RESULT_CANCEL = 2;
constexpr int EXIT_RESULT_SWITCH_ACCOUNT = 3;
constexpr int EXIT_RESULT_EXIT = 4;

struct ICloseFlowHost {
    virtual void DropPressedControls() = 0;
    virtual bool IsUserLoggedOn() = 0;
    // Runs the exit window modally; its answer.
    virtual int RunExitWindow() = 0;
    virtual void FrontExitWindow() = 0;
    // Hides the frame and the tray icon, shows the login window.
    virtual void ShowLoginWindow() = 0;
    virtual void ActivatePlazaView() = 0;
    virtual void CloseAllRooms() = 0;
    virtual void HideUserPicture() = 0;
    virtual void SaveOptions() = 0;
    // The friend-list component's slot 4: the user leaves.
    virtual void TellFriendListUserLeaves() = 0;
    virtual void EmptyServerList() = 0;
    virtual void ClearTrayBalloon() = 0;
    virtual void ClearAccountRecord() = 0;
    virtual void DestroyFrame() = 0;

protected:
    ~ICloseFlowHost() = default;
};

class CCloseFlow {
public:
    explicit CCloseFlow(ICloseFlowHost& host) : m_Host(host) {}
    CCloseFlow(const CCloseFlow&) = delete;
    CCloseFlow& operator=(const CCloseFlow&) = delete;

    // WM_CLOSE. May be called again while the exit window runs.
    void OnClose();
    bool IsExitWindowRunning() const { return m_bExitWindowRunning; }

private:
    ICloseFlowHost& m_Host;
    bool m_bExitWindowRunning = false;
};
