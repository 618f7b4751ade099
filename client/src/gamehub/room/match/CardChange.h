#pragma once
// The match card exchange of a match room (template 195): made once the
// room is a match room, told the room's connection and the local user at
// the end of the logon, and shown with what the server offers (or by the
// room's command 1039). The user types how many of his cards he exchanges;
// OK sends the exchange (500/107) and hides the dialog, as Cancel does.
// Without a connection OK says so in a box, whose loop may release the room
// and this dialog with it: the dialog is touched after it only while the
// room is still held.

#include "RoomHold.h"
#include "SkinDialog.h"
#include "SkinImage.h"

#include <cstdint>
#include <functional>

struct IClientSocket;

class CCardChange : public CSkinDialog {
public:
    CCardChange();
    ~CCardChange() override;

    // The hidden modeless window, owned by parent; true when it exists.
    bool Create(HWND parent);
    bool IsCreated() const { return GetSafeHwnd() != nullptr; }
    void SetConnection(IClientSocket* socket, DWORD userId)
    {
        m_pSocket = socket;
        m_dwUserID = userId;
    }
    // The cards owned and the beans one card gives: the total starts at one
    // card's beans.
    void SetCardInfo(WORD cards, std::int64_t beansPerCard);
    void SetRoomHold(std::function<CRoomHold()> hold) { m_HoldSource.Set(std::move(hold)); }
    void Show();
    void Hide();

    IClientSocket* GetConnection() const { return m_pSocket; }
    DWORD GetUserID() const { return m_dwUserID; }
    WORD GetCards() const { return m_wCards; }
    std::int64_t GetBeansPerCard() const { return m_lBeansPerCard; }
    std::int64_t GetTotal() const { return m_lTotal; }
    bool IsShown() const { return GetSafeHwnd() != nullptr && ::IsWindowVisible(m_hWnd); }

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void DrawFrame(CDC* dc, int cx, int cy) override;
    void OnOK() override;
    void OnCancel() override { Hide(); }

private:
    void OnCountChanged();

    IClientSocket* m_pSocket = nullptr;
    DWORD m_dwUserID = 0;
    WORD m_wCards = 0;
    std::int64_t m_lBeansPerCard = 0;
    std::int64_t m_lTotal = 0;
    CSkinImage m_ImageEmblem;
    HFONT m_hTitleFont = nullptr, m_hTextFont = nullptr;
    CRoomHoldSource m_HoldSource;
};
