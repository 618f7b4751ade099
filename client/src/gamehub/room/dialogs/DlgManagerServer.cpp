/*
 * Runs the room-options dialog. Each click on a known option button sends that button's option and
 * on/off value to the server through the socket given by SetClientSocket. The dialog keeps no
 * option state of its own.
 */
#include "DlgManagerServer.h"

#include "RoomDialogIds.h"
#include "RoomDialogParts.h"

CDlgManagerServer::CDlgManagerServer(HWND parent) : CSkinDialog(IDD_MANAGER_SERVER, parent) {}

bool CDlgManagerServer::SetClientSocket(IUnknownEx* socket)
{
    // Returns false when the object has no IClientSocket, and the socket is then null.
    m_pIClientSocket = QueryRoomInterface<IClientSocket>(socket);
    return m_pIClientSocket != nullptr;
}

BOOL CDlgManagerServer::OnInitDialog()
{
    m_Buttons.AttachAll(m_hWnd);
    SetWindowText("房间管理");
    return CSkinDialog::OnInitDialog();
}

bool CDlgManagerServer::OnCommand(UINT id, UINT code, HWND control)
{
    // Only BN_CLICKED from ids in the option table counts. Everything else goes to the base
    // dialog.
    const tagRoomOptionButton* button = code == BN_CLICKED ? FindRoomOptionButton(id) : nullptr;
    if (button == nullptr) return CSkinDialog::OnCommand(id, code, control);
    SendRoomRequest(m_pIClientSocket, BuildRoomOption(button->cbOption, button->bOn));
    return true;
}
