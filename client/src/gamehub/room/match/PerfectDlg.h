#pragma once
// The match profile form (template 197): the server asks for the fields its
// mask leaves open; the others show "已验证" (the forum number "澄岚用户")
// and are sent with that text. OK stops at the first empty field; with all
// of them filled it sends the profile (500/109) and ends. Name, identity
// number and telephone travel only in that packet: nothing here logs them.

#include "SkinDialog.h"

struct IClientSocket;

class CPerfectDlg : public CSkinDialog {
public:
    CPerfectDlg(IClientSocket* socket, BYTE mask, DWORD userId, HWND parent);
    ~CPerfectDlg() override;

protected:
    BOOL OnInitDialog() override;
    void DrawFrame(CDC* dc, int cx, int cy) override;
    void OnOK() override;

private:
    IClientSocket* m_pSocket;
    BYTE m_cbMask;
    DWORD m_dwUserID;
    HFONT m_hLabelFont = nullptr, m_hTitleFont = nullptr;
};
