#pragma once
// What the joint-login and quick sign-up dialogs share: a modeless dialog,
// hidden until the login frame shows it, around a browser window that shows a
// portal page. The page may ask to close (the dialog resets: hidden, start
// page reloaded) or hand over a logon record, which reaches the login frame
// as a copy, and only when the page that sent it is one of the portal's own.

#include "Browser.h"
#include "Dialog.h"
#include "WebLogonResult.h"

#include <memory>
#include <string>

// The login frame's side: takes the copy of a web logon result.
class IWebLogonSink {
public:
    virtual void OnWebLogonResult(const tagWebLogonResult& result) = 0;

protected:
    ~IWebLogonSink() = default;
};

struct tagWebDialogLayout {
    UINT browserId;
    const char* title;
    SIZE size;
    RECT browserRect;  // left, top, width, height
    BYTE logonKind;    // what every result of this dialog is
};

class CWebLogonDlg : public CDialog {
public:
    // Created hidden; it loads its start page at once.
    bool CreateHidden(IWebLogonSink* sink);
    // Shown if hidden, activated, brought to the top and to the foreground.
    void ShowDialog();
    // Hidden, the page stopped and the start page loaded again.
    void ResetBrowser();

    const std::string& GetStartAddress() const { return m_strStartAddress; }
    CBrowser* GetBrowserWindow() const { return m_pBrowser.get(); }

protected:
    CWebLogonDlg(UINT templateId, const char* startPage, const tagWebDialogLayout& layout);
    ~CWebLogonDlg() override;

    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool PreTranslateMessage(MSG* msg) override;
    void OnOK() override {}
    void OnCancel() override { ResetBrowser(); }
    void OnSize(UINT, int, int) override { PlaceControls(); }
    void OnDestroy() override;
    void PostNcDestroy() override;

    // The dialog's own controls and look, after the browser exists.
    virtual void InitLook() {}
    virtual void PlaceControls() {}
    // The browser window object; tests give one that knows its page.
    virtual std::unique_ptr<CBrowser> MakeBrowser();
    void FocusHost();

    std::string m_strStartAddress;
    IWebLogonSink* m_pResultSink = nullptr;
    std::unique_ptr<CBrowser> m_pBrowser;

private:
    void OnPageLogon(WPARAM record);

    tagWebDialogLayout m_Layout;
};
