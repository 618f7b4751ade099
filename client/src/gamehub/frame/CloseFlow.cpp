/*
 * Keeps a flag that is true only while RunExitWindow runs, so a nested close only fronts the
 * window. A cancel, or any answer other than switch account or exit, leaves everything as it was.
 */
#include "CloseFlow.h"

void CCloseFlow::OnClose()
{
    if (m_bExitWindowRunning) {
        m_Host.FrontExitWindow();
        return;
    }
    m_Host.DropPressedControls();
    if (!m_Host.IsUserLoggedOn()) {
        m_Host.DestroyFrame();
        return;
    }
    m_bExitWindowRunning = true;
    int result = m_Host.RunExitWindow();
    m_bExitWindowRunning = false;
    switch (result) {
    case EXIT_RESULT_SWITCH_ACCOUNT:
        m_Host.ShowLoginWindow();
        m_Host.ActivatePlazaView();
        m_Host.CloseAllRooms();
        m_Host.HideUserPicture();
        m_Host.SaveOptions();
        m_Host.TellFriendListUserLeaves();
        m_Host.EmptyServerList();
        m_Host.ClearTrayBalloon();
        // Cleared last. From here IsUserLoggedOn is false, so the next close destroys the frame at
        // once.
        m_Host.ClearAccountRecord();
        break;
    case EXIT_RESULT_EXIT:
        m_Host.CloseAllRooms();
        m_Host.SaveOptions();
        m_Host.TellFriendListUserLeaves();
        m_Host.DestroyFrame();
        break;
    default:
        break;
    }
}
