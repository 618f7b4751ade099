// The main frame's close flow as the frame will run it: what each answer of
// the exit window does, in order, and what a close does while nobody is
// logged on or while the exit window runs.
#include "CloseFlow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CRecordingFrame : public ICloseFlowHost {
public:
    bool loggedOn = true;
    int answer = EXIT_RESULT_CANCEL;
    CCloseFlow* flow = nullptr;
    bool closeAgainWhileRunning = false;
    std::vector<std::string> calls;

    void DropPressedControls() override { calls.push_back("DropPressedControls"); }
    bool IsUserLoggedOn() override { return loggedOn; }
    int RunExitWindow() override
    {
        calls.push_back("RunExitWindow");
        // The tray's "退出" while the window runs.
        if (closeAgainWhileRunning) flow->OnClose();
        return answer;
    }
    void FrontExitWindow() override { calls.push_back("FrontExitWindow"); }
    void ShowLoginWindow() override { calls.push_back("ShowLoginWindow"); }
    void ActivatePlazaView() override { calls.push_back("ActivatePlazaView"); }
    void CloseAllRooms() override { calls.push_back("CloseAllRooms"); }
    void HideUserPicture() override { calls.push_back("HideUserPicture"); }
    void SaveOptions() override { calls.push_back("SaveOptions"); }
    void TellFriendListUserLeaves() override { calls.push_back("TellFriendList"); }
    void EmptyServerList() override { calls.push_back("EmptyServerList"); }
    void ClearTrayBalloon() override { calls.push_back("ClearTrayBalloon"); }
    void ClearAccountRecord() override { calls.push_back("ClearAccountRecord"); }
    void DestroyFrame() override { calls.push_back("DestroyFrame"); }
};

using Calls = std::vector<std::string>;

TEST(CloseFlow, EachAnswerOfTheExitWindow)
{
    const struct {
        int answer;
        Calls calls;
    } cases[] = {
        {EXIT_RESULT_CANCEL, {"DropPressedControls", "RunExitWindow"}},
        // Rooms close before the options are saved: saving deletes the
        // options the rooms point at.
        {EXIT_RESULT_SWITCH_ACCOUNT,
         {"DropPressedControls", "RunExitWindow", "ShowLoginWindow", "ActivatePlazaView", "CloseAllRooms",
          "HideUserPicture", "SaveOptions", "TellFriendList", "EmptyServerList", "ClearTrayBalloon",
          "ClearAccountRecord"}},
        {EXIT_RESULT_EXIT,
         {"DropPressedControls", "RunExitWindow", "CloseAllRooms", "SaveOptions", "TellFriendList", "DestroyFrame"}},
        // Whatever else the window answers (it was destroyed) changes nothing.
        {0, {"DropPressedControls", "RunExitWindow"}},
        {-1, {"DropPressedControls", "RunExitWindow"}},
    };
    for (const auto& c : cases) {
        CRecordingFrame frame;
        frame.answer = c.answer;
        CCloseFlow flow(frame);
        flow.OnClose();
        EXPECT_EQ(frame.calls, c.calls) << "answer " << c.answer;
        EXPECT_FALSE(flow.IsExitWindowRunning());
    }
}

TEST(CloseFlow, NobodyLoggedOnEndsWithoutTheExitWindow)
{
    CRecordingFrame frame;
    frame.loggedOn = false;
    CCloseFlow flow(frame);
    flow.OnClose();
    EXPECT_EQ(frame.calls, (Calls{"DropPressedControls", "DestroyFrame"}));
}

TEST(CloseFlow, ACloseWhileTheExitWindowRunsFrontsIt)
{
    CRecordingFrame frame;
    CCloseFlow flow(frame);
    frame.flow = &flow;
    frame.closeAgainWhileRunning = true;
    frame.answer = EXIT_RESULT_EXIT;
    flow.OnClose();
    // One window, one exit: the frame is destroyed once.
    EXPECT_EQ(frame.calls, (Calls{"DropPressedControls", "RunExitWindow", "FrontExitWindow", "CloseAllRooms",
                                  "SaveOptions", "TellFriendList", "DestroyFrame"}));
    // Once it has ended, a close opens it again.
    frame.calls.clear();
    frame.closeAgainWhileRunning = false;
    frame.answer = EXIT_RESULT_CANCEL;
    flow.OnClose();
    EXPECT_EQ(frame.calls, (Calls{"DropPressedControls", "RunExitWindow"}));
}

}  // namespace
