#pragma once
// The login frame's conversation with the login server, apart from its
// window: the checks of the input, the connection to the chosen line, the
// rotation through the lines when a connection fails, the time-out, the
// failure reply, the hand-over of every other packet to the host and the end
// of logon. The frame owns one and hands it its socket events, timers and
// commands; the conversation reaches the window only through ILogonFrameSite.

#include "ComboItems.h"
#include "LogonIds.h"
#include "LogonInterface.h"
#include "LogonPackets.h"
#include "LogonRecords.h"
#include "SocketInterface.h"
#include "WebLogonResult.h"

#include <string>
#include <vector>

// The frame's window timers.
constexpr UINT IDT_LOGON_DOTS = 1000;      // 500 ms: the dots of "正在登陆"
constexpr UINT IDT_SWITCH_LINE = 1001;     // 500 ms: the "切换线路" animation
constexpr UINT IDT_LOGON_TIMEOUT = 1002;   // 30000 ms, from the connection on
constexpr UINT IDT_AUTO_LOGON = 1003;      // 500 ms, once, after a web result
constexpr UINT kDotsPeriodMs = 500;
constexpr UINT kLogonTimeoutMs = 30000;
constexpr UINT kAutoLogonDelayMs = 500;

// Logon kinds.
constexpr BYTE LOGON_KIND_ORDINARY = 0;
constexpr BYTE LOGON_KIND_JOINT = 1;  // the credential came from the joint-login page

// Tips of the tip window.
enum class LogonTip { Account = 1, Password = 2, Remember = 3, Terms = 4 };

// A connect that never starts because the line's address does not resolve
// counts as that line's connection failure with this code.
constexpr int kUnresolvedAddressError = 11001;

inline constexpr const char* kNoLineText = "请选择登陆线路";
inline constexpr const char* kNoAddressText = "抱歉,未找到可用登录地址#";
inline constexpr const char* kLineBusyText = "亲爱的玩家,线路繁忙请稍后尝试！";
inline constexpr const char* kLoggingInText = "正在登陆";
inline constexpr const char* kSwitchingLineText = "切换线路";
inline constexpr const char* kConnectLogDetail = "connect!!!";
inline constexpr const char* kUnresolvedText = "网络中断或者网络链接失败！";

// What the boxes hold when a logon starts.
struct tagLogonInput {
    std::string account;           // without the placeholder
    std::string password;          // empty while the box shows its placeholder
    bool rememberedDigest = false; // the box shows a remembered password, untouched
    std::string digest;            // that password's MD5 text
    bool terms = false;
    bool remember = false;
    int lineSelection = -1;        // the line box's selection
    std::string lineName;          // the line box's text
};

// What the conversation asks of the frame's window.
class ILogonFrameSite {
public:
    virtual tagLogonInput ReadInput() = 0;
    virtual const std::vector<LoginLine>& Lines() = 0;
    virtual const CComboItems& LineBox() = 0;
    virtual CComboItems& AccountBox() = 0;
    // The socket, loaded on first use; null with the loader's text.
    virtual IClientSocket* GetSocket(std::string& failure) = 0;
    virtual IUnknownEx* GetSocketSink() = 0;
    virtual ILobbyWndSink* GetHost() = 0;
    virtual tagClientSerial GetClientSerial() = 0;

    virtual void StartTimer(UINT id, UINT periodMs) = 0;
    virtual void StopTimer(UINT id) = 0;
    // Runs the conversation's command (reconnect) or its unresolved-line
    // failure after the current message.
    virtual void PostReconnect() = 0;
    virtual void PostUnresolved() = 0;

    // The logging-in state's controls, the collapse and the repaint;
    // resetPassword: the password box returns to its placeholder.
    virtual void ShowLogonState(bool on, bool resetPassword) = 0;
    virtual void StatusChanged() = 0;
    virtual void EnableCancel(bool enable) = 0;
    virtual void SelectLine(int index) = 0;
    virtual void ShowTip(LogonTip tip) = 0;
    virtual void SetRememberBox(bool ticked) = 0;
    virtual void SetTermsBox(bool ticked) = 0;
    // The password box back to its grey placeholder.
    virtual void ResetPasswordBox() = 0;
    // The password box empty in password mode, or standing for a remembered
    // password (masked, never its text) that a logon sends as this digest.
    virtual void ClearPassword() = 0;
    virtual void ShowRememberedPassword(const std::string& digest) = 0;
    virtual void FillInput(const char* account, const char* password) = 0;
    virtual void HideWebDialogs() = 0;
    virtual void HideFrame() = 0;

    // Shown after the current message returns, never inside a socket callback.
    virtual void Alert(const std::string& text) = 0;
    virtual void AlertBuiltIn() = 0;
    virtual void ServerMessage(const std::string& text) = 0;
    virtual void WrongPassword() = 0;
    virtual void WriteLog(const char* subject, const char* detail, int code) = 0;

protected:
    ~ILogonFrameSite() = default;
};


class CLogonConversation {
public:
    explicit CLogonConversation(ILogonFrameSite& site, WORD port = LOGON_PORT);
    CLogonConversation(const CLogonConversation&) = delete;
    CLogonConversation& operator=(const CLogonConversation&) = delete;
    ~CLogonConversation();

    // The window was shown for a new logon, or created.
    void Reset();
    // Log in (button, Enter, the automatic logon).
    void LogIn();
    void Cancel();
    void Reconnect();
    void OnTimer(UINT id);
    void OnWebResult(const tagWebLogonResult& result);
    // The user typed into the account or password box.
    void OnInputEdited() { m_cbLogonKind = LOGON_KIND_ORDINARY; }
    void OnUnresolved();
    // The account box reports a change: its selection (-1 for none) and text.
    void OnAccountSelect(int selection, const std::string& boxText);

    void OnSocketConnect(int error, const char* text);
    bool OnSocketRead(tagCommand command, void* data, WORD size);
    bool OnLogonFinish(const char* account);

    bool IsLoggingIn() const { return m_bLoggingIn; }
    BYTE GetLogonKind() const { return m_cbLogonKind; }
    int GetLineCursor() const { return m_nLineCursor; }
    const std::string& GetStatusAccount() const { return m_strStatus1; }
    const std::string& GetStatusText() const { return m_strStatus2; }

private:
    bool ConnectLine(const std::string& lineName);
    void SetLogonState(bool on);
    void FailureReply(const void* data, WORD size);
    void OnConnectFailure(int error, const char* text);
    const LoginLine* FindLine(const std::string& name) const;
    void TakeLineSelection();
    void ForgetPassword();

    ILogonFrameSite& m_Site;
    WORD m_wPort;
    BYTE m_cbLogonKind = LOGON_KIND_ORDINARY;
    bool m_bLoggingIn = false;
    int m_nLineCursor = 0;
    int m_nStartLine = 0;
    int m_nLineCount = 0;
    tagAccountRecord m_PendingRecord{};
    bool m_bPendingDigest = false;  // the pending password is already the MD5 text
    WORD m_wDotCounter = 0;
    std::string m_strStatus1;
    std::string m_strStatus2;
};
