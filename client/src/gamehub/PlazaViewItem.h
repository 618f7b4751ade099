#pragma once
// The plaza view, the main frame's home tab, as far as start-up and logon
// need it: the child dialog that hosts the login window (created at its
// initialisation, hidden with its accounts saved and freed at its
// destruction), answers the login window's events and reads the login
// server's packets into the logged-on user's record and the server list.
// At the end of logon it shows the place choice: the city popup while the
// profile has recorded none, else the place check box (1171) with it. Its
// panel, tree and browsers come with the plaza's own work.

#include "CTLCheck.h"
#include "CityDrift.h"
#include "Dialog.h"
#include "GUIControl.h"
#include "IViewItem.h"
#include "LogonInterface.h"
#include "PlazaLogonPackets.h"
#include "ServerListView.h"

class CGameFrame;

class CPlazaViewItem : public CDialog,
                       public IViewItem,
                       public ITreeCtrlSink,
                       public ILobbyWndSink,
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
    // The place choice at the end of logon.
    void ShowPlaceDisplay();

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
    bool OnTreeLeftClick(CListItem* item, HTREEITEM node, CServerListView* tree) override;
    bool OnTreeRightClick(CListItem* item, HTREEITEM node, CServerListView* tree) override;
    bool OnTreeDoubleClick(CListItem* item, HTREEITEM node, CServerListView* tree) override;
    bool OnTreeItemExpanding(CListItem* item, HTREEITEM node, CServerListView* tree) override;
    bool OnQuickJoin(CListItem* item, HTREEITEM node, CServerListView* tree) override;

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

    // The user's answer: the check box and the record follow it.
    void SetCityDisplay(bool show);

    CGameFrame& m_Frame;
    CPlazaLogonPackets m_LogonPackets;
    CCityDrift m_CityDrift;
    CSkinCheck m_CityCheck;
    CGUIControl m_GUIControl;
    CServerListView m_ServerListView;
    ILoginWndSink* m_pLoginWndSink = nullptr;
};
