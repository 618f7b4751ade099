#pragma once
// The wrong-password dialog, exported by the library as a class: two lines
// of text with a link each, a close and a find button. Its result says what
// the user chose: 1 close, 2 find the password, 3 contact customer service.

#include "CTLButton.h"
#include "Dialog.h"
#include "DialogLook.h"
#include "LinkHyper.h"
#include "LogonApi.h"

constexpr INT_PTR ERROR_DLG_CLOSED = 1;
constexpr INT_PTR ERROR_DLG_FIND_PASSWORD = 2;
constexpr INT_PTR ERROR_DLG_CUSTOMER_SERVICE = 3;

class LOGON_CLASS CErrorDlg : public CDialog {
public:
    // IDD_ERROR of LogonIds.h, which stays out of the host's sources.
    static const UINT IDD;

    explicit CErrorDlg(CWnd* owner);
    ~CErrorDlg() override;

    // The links' fonts (plain, and under the pointer) and colour; false when
    // either font is null.
    BOOL LoadTxtFont(HFONT plain, HFONT hover, DWORD colour);

protected:
    BOOL OnInitDialog() override;
    void OnPaint() override;
    bool OnEraseBkgnd(HDC) override { return true; }
    void OnSize(UINT type, int cx, int cy) override;
    bool OnSetCursor();
    void OnLButtonDown(LPARAM point);
    // Every message goes to the links and buttons first.
    bool OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;

    void OnErrorCancel();
    void OnErrorSearch();
    void OnErrorAppeal();

private:
    CSkinImage m_Icon;
    CDialogLook m_Look;
    CCTLButton m_CloseButton;
    CCTLButton m_FindButton;
    CLinkHyper m_FindLink;
    CLinkHyper m_ServiceLink;
    COLORREF m_LinkColour = 0xC67116;
    HFONT m_hPlainFont = nullptr;
    HFONT m_hHoverFont = nullptr;
};
