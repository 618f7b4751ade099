#pragma once
// A manager's message to the room (system message) or to every room
// (global message). The global message's preview is shown in the room's own
// chat views through the room (WM_ROOM_MESSAGE_PREVIEW), never sent.

#include "DlgManagerText.h"
#include "RoomProtocol.h"

class CDlgManagerMessage : public CDlgManagerText {
public:
    // The room view: the parent and the window the global preview goes to.
    CDlgManagerMessage(HWND roomView, IRoomLobby& lobby);

    void SetGlobalMessage(bool global) { m_wSubCommand = global ? SUB_RS_SEND_GLOBAL_MESSAGE : SUB_RS_SEND_MESSAGE; }
    bool IsGlobalMessage() const { return m_wSubCommand == SUB_RS_SEND_GLOBAL_MESSAGE; }

protected:
    BOOL OnInitDialog() override;
    void OnSend() override;
    void OnPreview() override;

private:
    HWND m_hRoomView;
    WORD m_wSubCommand = SUB_RS_SEND_MESSAGE;
};
