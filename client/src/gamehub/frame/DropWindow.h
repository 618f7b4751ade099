#pragma once
// The exit window: asked when the main frame closes while a user is logged
// on. Over an embedded portal page it offers cancel (2), switch account (3)
// and exit (4); the frame carries out the answer (CloseFlow.h).
//
// Its page may ask for the operator's event page (window.external.openEvent,
// message 1126). Only a request made through this window's own browser by a
// page of the portal's host counts, and it opens the one fixed event page
// through the single-sign-on link: no address from the page is ever opened.

#include "Browser.h"
#include "Font.h"
#include "SkinButton.h"
#include "SkinDialog.h"

#include <memory>
#include <string>

class CDropWindow : public CSkinDialog {
public:
    explicit CDropWindow(HWND parent);
    ~CDropWindow() override;

    // The window while it runs: to the front (a second close while it runs).
    void BringToFront();

    // The event page's address on the portal; what 1126 opens for the
    // logged-on user through the single-sign-on link.
    static const char* EventPage();
    static std::string ExitPageAddress(DWORD userId);

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT type, int cx, int cy) override;
    void DrawFrame(CDC* dc, int cx, int cy) override;
    void OnDestroy() override;

    virtual std::unique_ptr<CBrowser> MakeBrowser();
    // Opens an address in the system's browser.
    virtual void OpenAddress(const std::string& address);

private:
    void OnPageEvent(WPARAM record);
    void PlaceControls(int cx, int cy);

    CFont m_Font;
    CSkinButton m_btCancel;
    CSkinButton m_btSwitch;
    CSkinButton m_btExit;
    std::unique_ptr<CBrowser> m_pBrowser;
};
