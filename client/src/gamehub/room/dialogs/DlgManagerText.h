#pragma once
// What the warning and message dialogs share: a text box of at most 511
// characters with a send, a preview and a close button, the room's
// connection, and a close that only hides the window (the object and what
// was typed stay for the next use).

#include "DialogSkinButtons.h"
#include "RoomHold.h"
#include "SkinDialog.h"
#include "SocketInterface.h"

#include <functional>
#include <string>

class IRoomLobby;

class CDlgManagerText : public CSkinDialog {
public:
    // False and no connection for a null object or one that is no socket.
    bool SetClientSocket(IUnknownEx* socket);
    // The text box's text, cut to 511 bytes between two characters.
    std::string GetMessageText() const;
    // The room's hold, asked after the boxes the dialog shows.
    void SetRoomHold(std::function<CRoomHold()> hold) { m_HoldSource.Set(std::move(hold)); }

protected:
    // lobby: the clipboard a sent text goes on.
    CDlgManagerText(UINT templateId, UINT textId, HWND parent, IRoomLobby& lobby);

    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void OnOK() override { OnSend(); }
    void OnCancel() override { ShowWindow(SW_HIDE); }

    virtual void OnSend() = 0;
    virtual void OnPreview() = 0;
    // After a send: the text goes on the clipboard, the box is emptied.
    void AfterSend(const std::string& text);
    void FocusText();
    // The preview box: the text under the caption, or the empty text's box.
    void PreviewText(const char* caption, const char* emptyText, UINT emptyIcon);

    IClientSocket* m_pIClientSocket = nullptr;
    CRoomHoldSource m_HoldSource;

private:
    IRoomLobby& m_Lobby;
    UINT m_uTextID;
    CDialogSkinButtons m_Buttons;
};
