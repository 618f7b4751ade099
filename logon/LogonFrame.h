#pragma once
// The login window: one hidden top-level window of class "7025LoginWnd" that
// the host drives through the library's exports. It serves the host the
// window's interface and the socket its sink, keeps the remembered accounts
// and the login lines, and leaves the logon itself to its conversation.

#include "CTLButton.h"
#include "CTLCheck.h"
#include "ComboItems.h"
#include "Font.h"
#include "GUIControl.h"
#include "LinkHyper.h"
#include "LogonConversation.h"
#include "LogonInterface.h"
#include "PortalPage.h"
#include "QQUnion.h"
#include "Registry.h"
#include "SkinCombox.h"
#include "SocketLoader.h"
#include "StyleEdit.h"
#include "TipTool.h"
#include "Wnd.h"

#include <deque>
#include <string>
#include <vector>

inline constexpr const char* kLoginWndClass = "7025LoginWnd";

// Pages opened with the shell's "open" verb; %s stands for the operator's
// portal (PortalPage.h).
inline constexpr const char* kFindPasswordPage = "%s//passport/safe/forgetpassword.aspx";
inline constexpr const char* kMembershipPage = "%s//shop//vip";
inline constexpr const char* kEventPage = "%s/event/index.aspx";
inline constexpr const char* kServiceChatPage = "%s/service/webchat.aspx";
void OpenLogonPage(const char* format);
inline constexpr const char* kLoginWndTitle = "澄岚世界";
// Links, plain and underlined under the pointer.
inline constexpr COLORREF kLinkColour = 0xC67116;

class CLogonFrame;

// The frame's one owner (the library's module): Release on the frame's
// interfaces asks it to end the frame, window and object together.
class ILogonFrameOwner {
public:
    virtual void EndFrame(const CLogonFrame* frame) = 0;

protected:
    ~ILogonFrameOwner() = default;
};

class CLogonFrame : public CWnd,
                    public ILoginWndSink,
                    public IClientSocketSink,
                    public ILogonFrameSite,
                    public IWebLogonSink {
public:
    CLogonFrame(ILobbyWndSink* host, ILogonFrameOwner& owner);
    ~CLogonFrame() override;

    // Registers the class and creates the hidden window; raises the
    // framework's resource failure when the class cannot be registered.
    bool CreateFrame();
    void ShowFrame();
    // save: also write the remembered accounts.
    void HideLoginFrame(bool save);

    // IUnknownEx, for both interfaces.
    bool IsValid() override { return true; }
    // Asks the owner to end the window and this object; the pointer is gone after.
    bool Release() override;
    void* QueryInterface(const IID& iid, DWORD version) override;

    // ILoginWndSink
    bool SendData(WORD main, WORD sub, const void* data, WORD size) override;
    bool SendData(WORD main, WORD sub) override;
    bool CloseSocket(bool notify) override;
    bool OnLogonFinish(const char* account) override;

    // IClientSocketSink
    bool OnSocketConnect(int error, const char* text, IClientSocket* socket) override;
    bool OnSocketRead(tagCommand command, void* data, WORD size, IClientSocket* socket) override;
    bool OnSocketClose(IClientSocket* socket, bool closedByServer) override;

    // IWebLogonSink: a web dialog's copy of its page's logon result.
    void OnWebLogonResult(const tagWebLogonResult& result) override { m_Conversation.OnWebResult(result); }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool PreTranslateMessage(MSG* msg) override;
    int OnCreate(CREATESTRUCTA* create) override;
    void OnPaint() override;
    // The whole window into a device context: painting, and WM_PRINT.
    void DrawFrame(HDC target);
    bool OnEraseBkgnd(HDC) override { return true; }
    void OnSize(UINT type, int cx, int cy) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;
    void PostNcDestroy() override;

private:
    // ILogonFrameSite
    tagLogonInput ReadInput() override;
    const std::vector<LoginLine>& Lines() override { return m_Lines; }
    const CComboItems& LineBox() override { return m_LineBox.Items(); }
    CComboItems& AccountBox() override { return m_AccountBox.Items(); }
    IClientSocket* GetSocket(std::string& failure) override { return m_SocketLoader.Get(failure); }
    IUnknownEx* GetSocketSink() override { return static_cast<IClientSocketSink*>(this); }
    ILobbyWndSink* GetHost() override { return m_pHost; }
    tagClientSerial GetClientSerial() override;
    void StartTimer(UINT id, UINT periodMs) override { SetTimer(id, periodMs); }
    void StopTimer(UINT id) override { KillTimer(id); }
    void PostReconnect() override { PostMessage(WM_COMMAND, IDC_RECONNECT, 0); }
    void PostUnresolved() override;
    void ShowLogonState(bool on, bool resetPassword) override;
    void StatusChanged() override { Invalidate(); }
    void EnableCancel(bool enable) override { m_Buttons[kCancelButton].EnableControl(enable); }
    void SelectLine(int index) override;
    void ShowTip(LogonTip tip) override;
    void SetRememberBox(bool ticked) override { m_RememberCheck.SetCheck(ticked); }
    void ResetPasswordBox() override;
    void SetTermsBox(bool ticked) override { m_TermsCheck.SetCheck(ticked); }
    void ClearPassword() override;
    void ShowRememberedPassword(const std::string& digest) override;
    void FillInput(const char* account, const char* password) override;
    void HideWebDialogs() override;
    void HideFrame() override;
    void Alert(const std::string& text) override;
    void AlertBuiltIn() override;
    void ServerMessage(const std::string& text) override;
    void WrongPassword() override;
    void WriteLog(const char* subject, const char* detail, int code) override;

    struct tagNotice {
        enum Kind { AlertText, AlertBuiltIn, ServerText, WrongPassword } kind;
        std::string text;
    };

    void LoadFiles();
    void CreateBoxes();
    // The focus for a new logon (ShowLoginWnd).
    void FocusForLogon();
    // Tab between the account and the password box; true when used.
    bool OnTabKey();
    // Layout and look (LogonFrameLook.cpp).
    void CreateControls();
    void LoadSkin(const std::string& folder);
    void PlaceControls();
    void CutRegion(int cx, int cy);
    void SetHeight(int height);
    void OnMouse(UINT msg, LPARAM lParam);
    bool InBanner(LPARAM lParam) const;
    void Notify(tagNotice::Kind kind, const std::string& text);
    void ShowQueuedNotices();

    ILobbyWndSink* m_pHost;
    ILogonFrameOwner& m_Owner;
    CSocketLoader m_SocketLoader;
    CLogonConversation m_Conversation;
    std::vector<LoginLine> m_Lines;
    tagLogonInput m_Input;  // the remembered password's stand-in; the rest is read from the controls
    std::deque<tagNotice> m_Notices;  // shown after the event that raised them
    bool m_bShowingNotices = false;
    CFont m_Font;                     // 12 pixels "宋体", plain and underlined
    CFont m_UnderlineFont;

    CSkinImage m_BackImage;
    CSkinImage m_StripImage;
    CGUIControl m_Controls;
    static constexpr int kCancelButton = 5;
    CCTLButton m_Buttons[6];  // IDC_JOINT_LOGIN ... IDC_CANCEL_LOGON
    CLinkHyper m_Links[3];    // IDC_SIGN_UP, IDC_FIND_PASSWORD, IDC_MEMBERSHIP
    CCTLCheck m_RememberCheck;
    CCTLCheck m_TermsCheck;   // never shown; its tick is still tested
    CCTLStatic m_ServerLabel;
    CSkinCombox m_AccountBox;
    CSkinCombox m_LineBox;     // a choice without typing
    CStyleEdit m_PasswordBox;
    CTipTool m_TipTool;
    CQQUnion m_QQUnion;       // joint login, created hidden with the window
    CRegistry m_Registry;     // quick sign-up, likewise
    BYTE m_cbSkinFlags = 0;
    bool m_bExpanded = false;
};
