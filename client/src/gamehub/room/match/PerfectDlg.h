#pragma once
// The match profile form (template 197): the server asks for the fields its
// mask leaves open; the others show "已验证" (the forum number "澄岚用户")
// and are sent with that text. OK stops at the first empty field; with all
// of them filled it keeps the profile (500/109) and ends: the room sends it
// once the dialog's loop has returned and the room is still held (the form
// keeps no socket of the room, whose close does not close it). Name,
// identity number and telephone travel only in that packet: nothing here
// logs them.

#include "RoomCommandRequests.h"
#include "SkinDialog.h"

class CPerfectDlg : public CSkinDialog {
public:
    CPerfectDlg(BYTE mask, DWORD userId, HWND parent);
    ~CPerfectDlg() override;

    // After OK: the profile to send.
    const tagRoomRequest& GetRequest() const { return m_Request; }

protected:
    BOOL OnInitDialog() override;
    void DrawFrame(CDC* dc, int cx, int cy) override;
    void OnOK() override;

private:
    BYTE m_cbMask;
    DWORD m_dwUserID;
    HFONT m_hLabelFont = nullptr, m_hTitleFont = nullptr;
    tagRoomRequest m_Request;
};
