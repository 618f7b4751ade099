#pragma once
// The plaza view, the main frame's home tab: a child dialog with the user
// panel (picture, name, membership, coins, place and three buttons), the
// game tree, a splitter, and the portal browser under its web tool bar.
// It hosts the login window (created at its initialisation, hidden with its
// accounts saved and freed at its destruction), answers the login window's
// events and reads the login server's packets into the logged-on user's
// record and the server list, which the tree shows. At the end of logon it
// shows the place choice: the city popup while the profile has recorded
// none, else the place check box (1171) with it. It serves the tree's
// clicks and the mobile edition's events (mobile.dll).
//
// Without an HTML engine the browsers stay blank and their events never
// come; everything else works the same.

#include "CTLCheck.h"
#include "CityDrift.h"
#include "Dialog.h"
#include "GUIControl.h"
#include "GamehubIds.h"
#include "HtmlBrower.h"
#include "IViewItem.h"
#include "LogonInterface.h"
#include "MobileApi.h"
#include "PlazaLogonPackets.h"
#include "ServerListView.h"
#include "SkinButton.h"
#include "SkinImage.h"
#include "SkinSplitter.h"
#include "SkinToolBar.h"
#include "WebBrowser.h"

#include <memory>
#include <string>

class CGameFrame;

class CPlazaViewItem : public CDialog,
                       public IViewItem,
                       public ITreeCtrlSink,
                       public ILobbyWndSink,
                       public ITCPMobileSink,
                       private IPlazaLogonHost {
public:
    explicit CPlazaViewItem(CGameFrame& frame);
    ~CPlazaViewItem() override;

    // The child dialog in the frame's client area.
    bool Create(HWND frame);
    ILoginWndSink* GetLoginWndSink() const { return m_pLoginWndSink; }
    const CSkinCheck& GetCityCheck() const { return m_CityCheck; }
    CCityDrift& GetCityDrift() { return m_CityDrift; }
    CServerListView& GetServerListView() { return m_ServerListView; }
    CSkinSplitter& GetSplitter() { return m_Splitter; }
    CSkinToolBar& GetWebToolBar() { return m_WebToolBar; }
    // Null when it could not be made.
    CHtmlBrower* GetHtmlBrower() const { return m_pHtmlBrower.get(); }
    // The picture page (102) or its loading page (103).
    CWebBrowser& GetPictureBrowser(UINT id) { return id == IDC_PLAZA_PICTURE_LOADING ? m_LoadingBrowser : m_PictureBrowser; }
    // The address each of them was last sent to.
    const std::string& GetPictureAddress(UINT id) const
    {
        return id == IDC_PLAZA_PICTURE_LOADING ? m_strLoadingAddress : m_strPictureAddress;
    }
    // The picture browser's event sink (DWebBrowserEvents2), connected
    // while the browser has a control.
    IDispatch* GetBrowserEventSink() { return &m_BrowserEvents; }
    bool IsListHidden() const { return m_bListHidden; }
    bool IsPictureLoaded() const { return m_bPictureLoaded; }
    // The place choice at the end of logon.
    void ShowPlaceDisplay();

    // For the frame: the portal browser shows the address (and is enabled
    // when asked); false without the browser.
    bool NavigateBanner(const char* address, bool enable);
    void EnableBanner(bool enable);
    // Acts only on a change: the picture pages are loaded or hidden.
    void ShowUserPicture(bool show);
    // Lays the view out for its client size.
    void RectifyControl(int cx, int cy);
    // A command of the tree's right-click menu on the item of that node.
    void OnTreeMenuCommand(UINT command, CListItem* item, HTREEITEM node);

    // IUnknownEx (the IViewItem table); the frame owns the plaza, nobody releases it.
    bool IsValid() override { return true; }
    bool Release() override { return true; }
    void* QueryInterface(const IID& iid, DWORD version) override;
    // IViewItem
    HWND GetWindowHandle() override { return m_hWnd; }
    bool IsRoomView() override { return false; }
    // ILobbyWndSink
    bool OnLoginWndEvent(WORD event) override;
    bool OnLogonPacket(WORD main, WORD sub, void* data, WORD size) override;
    // ITreeCtrlSink
    bool OnTreeLeftClick(CListItem* item, HTREEITEM node, CSkinTreeCtrl* tree) override;
    bool OnTreeRightClick(CListItem* item, HTREEITEM node, CSkinTreeCtrl* tree) override;
    bool OnTreeDoubleClick(CListItem* item, HTREEITEM node, CSkinTreeCtrl* tree) override;
    bool OnTreeItemExpanding(CListItem* item, HTREEITEM node, CSkinTreeCtrl* tree) override;
    bool OnQuickJoin(CListItem* item, HTREEITEM node, CSkinTreeCtrl* tree) override;
    // ITCPMobileSink
    bool OnMobileEvent(DWORD reserved, WORD event, const void* data) override;

protected:
    BOOL OnInitDialog() override;
    void OnDestroy() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnPaint() override;
    // The skin's window colour until the plaza's own panels paint over it.
    bool OnEraseBkgnd(HDC dc) override;
    // Enter and Escape do not end the view.
    void OnOK() override {}
    void OnCancel() override {}

private:
    // IPlazaLogonHost
    bool LoadUserProfile() override;
    void LookUpPlace(DWORD address, char* place, std::size_t size) override;
    IServerListSink* GetListSink() override;
    bool ExpandServerList() override;
    void OnLogonFinished(const char* account) override;

    // The picture browser's events, to the view.
    class CBrowserEvents : public IDispatch {
    public:
        explicit CBrowserEvents(CPlazaViewItem& view) : m_View(view) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
        // A member of the view: the view's life is its life.
        ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
        ULONG STDMETHODCALLTYPE Release() override { return 1; }
        HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
        HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
        HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                         UINT*) override;

    private:
        CPlazaViewItem& m_View;
    };

    void CreateBrowsers();
    void CreateWebToolBar();
    void CreatePanelButtons();
    void ConnectPictureEvents();
    void DisconnectPictureEvents();
    // The loading page and the picture page from the start.
    void NavigatePicture();
    void NavigatePictureBrowser(UINT id, const std::string& address);
    void OnDocumentComplete();
    void OnNavigateError(long status);
    void OnSplitterNotify(UINT code);
    void OnPortalCommand(UINT id);
    void OpenSignedOnPage(const char* page);
    void DrawUserPanel(HDC dc, const RECT& area);
    void PaintView(HDC dc);
    // The mobile edition's program, in its folder below the program folder.
    static std::string MobileProgramPath();
    // The user's answer: the check box and the record follow it.
    void SetCityDisplay(bool show);

    CGameFrame& m_Frame;
    CPlazaLogonPackets m_LogonPackets;
    bool m_bPictureError = false;
    bool m_bPictureLoaded = false;
    bool m_bShowPicture = false;
    bool m_bListHidden = false;
    DWORD m_dwBrowserCookie = 0;
    CSkinImage m_ImageBorderLeft, m_ImageBorderMid, m_ImageBorderRight;
    CWebBrowser m_PictureBrowser, m_LoadingBrowser;
    std::string m_strPictureAddress, m_strLoadingAddress;
    CSkinButton m_btRefresh, m_btShow, m_btVisualize;
    CCityDrift m_CityDrift;
    CSkinCheck m_CityCheck;
    CGUIControl m_GUIControl;
    CSkinToolBar m_WebToolBar;
    CSkinSplitter m_Splitter;
    CServerListView m_ServerListView;
    std::unique_ptr<CHtmlBrower> m_pHtmlBrower;
    ILoginWndSink* m_pLoginWndSink = nullptr;
    CBrowserEvents m_BrowserEvents{*this};
    int m_nLayoutWidth = 0;  // the width of the last layout
};
