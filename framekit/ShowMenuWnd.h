#pragma once
// The user menu's first level: a 460 x 400 panel with the player's picture
// page, three buttons, his signs and member level left of the entries. Its
// children, pictures and pages are made anew each time its window is made;
// the picture page shows once it has arrived, the loading page until then
// (and the error page after a failure). The object lives as long as the menu.

#include "ShowBrowser.h"
#include "SignView.h"
#include "SkinButton.h"
#include "SkinImage.h"
#include "ToolTipCtrl.h"
#include "UserMenuWnd.h"

#include <memory>

class CUserMenu;

class CShowMenuWnd : public CUserMenuWnd, private IHtmlViewEvents {
public:
    static constexpr UINT kShowBrowserId = 102, kLoadBrowserId = 103;
    static constexpr UINT kRequestButtonId = 1001, kGiftButtonId = 1002, kBuyButtonId = 1003;

    CShowMenuWnd(CUserMenu* root, const char* showUrl);
    ~CShowMenuWnd() override;

protected:
    DWORD ExtendedStyle() const override { return WS_EX_TOOLWINDOW | WS_EX_TOPMOST; }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int OnCreate(CREATESTRUCTA* create) override;
    void OnSize(UINT type, int cx, int cy) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void OnDestroy() override;
    void OnKillFocus(HWND next) override;
    void Paint(CDC& dc, const RECT& client) override;

private:
    void OnNavigateComplete2(CHtmlView* view, const char* url) override;
    void OnNavigateError(CHtmlView* view, const char* url, bool hasStatus, long status) override;

    void CreateChildren();
    void LoadPictures();
    void LoadPages();
    // Posts to the menu's owner, then ends the panel and with it the menu.
    void ReportAndClose(UINT msg, WPARAM wParam, LPARAM lParam);
    bool IsBrowserPage(HWND window) const;

    CUserMenu* m_pRoot;
    CToolTipCtrl m_ToolTip;
    std::unique_ptr<IShowBrowser> m_pShowBrowser;
    std::unique_ptr<IShowBrowser> m_pLoadBrowser;
    CSignView m_SignView;
    CSkinButton m_btRequest, m_btGift, m_btBuy;
    CSkinImage m_ImageLeft, m_ImageRight, m_ImageTop, m_ImageBottom, m_ImageFlag;
    DWORD m_dwCookie = 0;
    bool m_bFailed = false;
    char m_szShowUrl[256] = "";
};
