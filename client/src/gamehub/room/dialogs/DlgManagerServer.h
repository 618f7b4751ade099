#pragma once
// The room's options for a manager: each of the fourteen buttons switches
// one option of the room on or off at the server. Closing hides it.

#include "DialogSkinButtons.h"
#include "SkinDialog.h"
#include "SocketInterface.h"

class CDlgManagerServer : public CSkinDialog {
public:
    explicit CDlgManagerServer(HWND parent = nullptr);

    bool SetClientSocket(IUnknownEx* socket);

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void OnOK() override {}
    void OnCancel() override { ShowWindow(SW_HIDE); }

private:
    IClientSocket* m_pIClientSocket = nullptr;
    CDialogSkinButtons m_Buttons;
};
