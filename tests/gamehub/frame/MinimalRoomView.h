#pragma once
// The least room view that the real main frame can enter: the recording room
// view (TestRoomView.h) with a hidden dialog window of its own (template 9105
// of the test program), a connection that the test settles, the status
// window's cancel answered by asking to be closed, and a top-level window that
// stands for its game client. It reaches the frame as a room does, through
// IRoomFrame. What it does is written to the journal.

#include "Dialog.h"
#include "IRoomFrame.h"
#include "TestRoomView.h"

#include <string>

// How the room's connection goes.
enum class enRoomConnect {
    Refused,  // ConnectServer fails at once
    Pending,  // connecting until the test calls Complete or Fail
};

class CMinimalRoomView : public CDialog, public CTestRoomView {
public:
    static constexpr UINT kTemplateId = 9105;
    static constexpr int kTitleId = 1001;

    CMinimalRoomView(RoomJournal& journal, std::string name, IRoomFrame& frame);
    ~CMinimalRoomView() override;

    enRoomConnect eConnect = enRoomConnect::Pending;
    bool bInitFails = false;

    // The window from template 9105, hidden, the frame its parent.
    bool CreateRoomWindow();
    // The room's logon ended: the status window goes and the frame is asked
    // for a tab (1034 with the room view object).
    void Complete();
    // The connection failed: the status window goes and the frame is asked to
    // close the room (1035 with its IRoomViewItem).
    void Fail();
    // The game client's window appears (a visible top-level window).
    void StartGameClient();
    HWND GetGameWindow() const { return m_hGameWnd; }
    // Room views made and not yet deleted.
    static int LiveCount() { return m_nLive; }

    // IRoomViewItem, IRoomViewShell
    void CloseRoomView() override;
    bool InitRoomViewItem(CListServer* server) override;
    bool ConnectServer() override;
    bool ShowGameWindow(int show) override;
    bool IsGameClientRunning() override;
    void LayoutControls(int cx, int cy) override;

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    // A room never ends like a dialog.
    void OnOK() override {}
    void OnCancel() override {}
    void OnSize(UINT type, int cx, int cy) override;

private:
    // The title line across the middle of the room.
    void PlaceTitle(int cx, int cy);

    static inline int m_nLive = 0;
    IRoomFrame& m_Frame;
    HWND m_hGameWnd = nullptr;
};
