/*
 * Runs one logon attempt at a time for the login frame. LogIn checks the input through the site,
 * keeps the account and password in m_PendingRecord and connects to the chosen line.
 * OnSocketConnect then sends the request, and OnSocketRead, FailureReply or OnLogonFinish end the
 * attempt. A failed connection moves m_nLineCursor to the next line of the box, runs the
 * IDT_SWITCH_LINE animation and posts a reconnect, until the rotation comes back to m_nStartLine.
 * m_bLoggingIn gates the connect, unresolved and reconnect events, so that such events from an
 * ended attempt do nothing. Cancel, the failure paths and the end of logon wipe the pending
 * password with ForgetPassword.
 */
#include "LogonConversation.h"

#include "LogonFiles.h"

#include <cstring>

namespace {

// Indexed by a counter kept below kDotSteps, so the six entries give zero to five trailing dots
// after the status text.
const char* const kDots[] = {"", ".", "..", "...", "....", "....."};
constexpr WORD kDotSteps = 6;
// Failure codes whose reply text is shown as the server's own message. Any other code, or a reply
// that does not read, shows the wrong-password dialog instead.
constexpr DWORD kServerMessageCodes[] = {2, 4};

}  // namespace

CLogonConversation::CLogonConversation(ILogonFrameSite& site, WORD port) : m_Site(site), m_wPort(port) {}

CLogonConversation::~CLogonConversation() { ForgetPassword(); }

void CLogonConversation::ForgetPassword()
{
    // The typed password lives only as long as the attempt that needs it.
    volatile char* password = m_PendingRecord.szPassword;
    // The writes go through a volatile pointer, so they are kept even though the buffer is not
    // read again afterwards.
    for (size_t i = 0; i < sizeof(m_PendingRecord.szPassword); ++i) password[i] = 0;
    m_bPendingDigest = false;
}

void CLogonConversation::TakeLineSelection()
{
    int selection = m_Site.ReadInput().lineSelection;
    m_nLineCursor = m_nStartLine = selection < 0 ? 0 : selection;
    // The count is taken here, so lines added to the box during an attempt do not join that
    // attempt's rotation.
    m_nLineCount = m_Site.LineBox().GetCount();
}

void CLogonConversation::Reset()
{
    m_cbLogonKind = LOGON_KIND_ORDINARY;
    m_PendingRecord = tagAccountRecord{};
    ForgetPassword();
    // The kind is already ordinary at this point, so SetLogonState does not ask for the password
    // box to be reset.
    SetLogonState(false);
    TakeLineSelection();
}

void CLogonConversation::SetLogonState(bool on)
{
    // This is read before the off branch clears the kind. When a joint attempt ends, the password
    // box goes back to its placeholder. When an ordinary attempt ends, the typed text stays in the
    // box.
    bool resetPassword = m_cbLogonKind == LOGON_KIND_JOINT;
    m_bLoggingIn = on;
    m_wDotCounter = 0;
    if (on) {
        m_strStatus1 = m_PendingRecord.szAccount;
        m_strStatus2 = kLoggingInText;
        m_Site.StartTimer(IDT_LOGON_DOTS, kDotsPeriodMs);
    } else {
        m_Site.StopTimer(IDT_LOGON_DOTS);
        m_Site.StopTimer(IDT_SWITCH_LINE);
        m_cbLogonKind = LOGON_KIND_ORDINARY;
        m_strStatus1.clear();
        m_strStatus2.clear();
    }
    m_Site.ShowLogonState(on, resetPassword);
}

void CLogonConversation::LogIn()
{
    // A second start while one runs would connect the same socket anew.
    if (m_bLoggingIn) return;
    // Cleared for each attempt. Only OnLogonFinish sets the flags again, from the check boxes.
    m_PendingRecord.wFlags = 0;
    tagLogonInput input = m_Site.ReadInput();
    // Every rejected input resets the kind, so the next attempt is an ordinary one. Each check
    // returns before anything is copied or connected.
    auto stop = [&](LogonTip tip) {
        m_cbLogonKind = LOGON_KIND_ORDINARY;
        m_Site.ShowTip(tip);
    };
    if (!input.terms) return stop(LogonTip::Terms);
    if (input.account.empty()) return stop(LogonTip::Account);
    // The remembered digest is sent only on an ordinary logon. A joint logon always uses the text
    // that the web result filled into the box.
    bool digest = m_cbLogonKind == LOGON_KIND_ORDINARY && input.rememberedDigest;
    const std::string& password = digest ? input.digest : input.password;
    if (password.empty()) return stop(LogonTip::Password);

    CopyField(m_PendingRecord.szAccount, sizeof(m_PendingRecord.szAccount), input.account.c_str());
    // A longer password is cut to the field's size less one, and the last byte is forced to the
    // terminator.
    std::strncpy(m_PendingRecord.szPassword, password.c_str(), sizeof(m_PendingRecord.szPassword) - 1);
    m_PendingRecord.szPassword[sizeof(m_PendingRecord.szPassword) - 1] = '\0';
    m_bPendingDigest = digest;

    // Rotation starts at the line the user chose for this logon.
    TakeLineSelection();
    // This only succeeds in starting the connect. The logging-in state begins here, and the result
    // arrives later through OnSocketConnect or OnUnresolved.
    if (ConnectLine(input.lineName)) {
        SetLogonState(true);
        m_Site.EnableCancel(true);
    } else {
        m_cbLogonKind = LOGON_KIND_ORDINARY;
        ForgetPassword();
    }
    // Runs on success and on failure alike.
    m_Site.HideWebDialogs();
}

void CLogonConversation::Reconnect()
{
    // A reconnect posted before a cancel or a failure has nothing to continue.
    if (!m_bLoggingIn) return;
    // Uses the line box's current text. OnConnectFailure has already moved the box to the next
    // line with SelectLine.
    if (!ConnectLine(m_Site.ReadInput().lineName)) {
        SetLogonState(false);
        ForgetPassword();
    }
}

const LoginLine* CLogonConversation::FindLine(const std::string& name) const
{
    // Names are compared without regard to case. With duplicate names, the first line in the list
    // wins.
    for (const LoginLine& line : m_Site.Lines())
        if (GbkEqualNoCase(line.name.c_str(), name.c_str())) return &line;
    return nullptr;
}

bool CLogonConversation::ConnectLine(const std::string& lineName)
{
    // A non-empty failure text is the only sign of an error: a missing line name, the socket
    // loader's text, an unknown or address-less line, or a thrown text.
    std::string failure;
    IClientSocket* socket = nullptr;
    const LoginLine* line = nullptr;
    if (lineName.empty()) {
        failure = kNoLineText;
    } else if ((socket = m_Site.GetSocket(failure)) != nullptr) {
        socket->SetSocketSink(m_Site.GetSocketSink());
        line = FindLine(lineName);
        if (line == nullptr || line->address.empty()) failure = kNoAddressText + lineName;
    }
    if (failure.empty()) {
        // Drops any earlier connection without notifying the sink before connecting again.
        socket->CloseSocket(false);
        try {
            if (!socket->ConnectHost(line->address.c_str(), m_wPort)) {
                // No connect event will follow: the line failed, as if refused.
                m_Site.PostUnresolved();
            }
        } catch (const char* text) {
            // A null thrown text becomes empty, which then counts as success.
            failure = text != nullptr ? text : "";
        }
    }
    if (failure.empty()) return true;
    m_Site.Alert(failure);
    m_Site.WriteLog(failure.c_str(), kConnectLogDetail, 0);
    return false;
}

void CLogonConversation::OnUnresolved()
{
    // 11001 is passed as the error code, so the unresolved line is logged and rotated past like
    // any refused connection.
    if (m_bLoggingIn) OnConnectFailure(kUnresolvedAddressError, kUnresolvedText);
}

void CLogonConversation::OnSocketConnect(int error, const char* text)
{
    if (!m_bLoggingIn) return;
    if (error != 0) return OnConnectFailure(error, text);
    std::string failure;
    IClientSocket* socket = m_Site.GetSocket(failure);
    if (socket == nullptr) return;
    // With no account or password left (for example, wiped by a cancel that raced the connect),
    // the connection is dropped without sending anything.
    if (m_PendingRecord.szAccount[0] == '\0' || m_PendingRecord.szPassword[0] == '\0') {
        SetLogonState(false);
        socket->CloseSocket(false);
        return;
    }
    // The time-out counts only from a successful connection. Until then, failures drive the
    // rotation.
    m_Site.StartTimer(IDT_LOGON_TIMEOUT, kLogonTimeoutMs);
    std::string password = m_PendingRecord.szPassword;
    // A typed ordinary password is hashed here. A remembered one is already its digest, and a
    // joint password is sent exactly as the web page gave it.
    if (m_cbLogonKind == LOGON_KIND_ORDINARY && !m_bPendingDigest) password = MakePasswordDigest(password.c_str());
    BYTE buffer[PACKET_PAYLOAD_MAX];
    WORD size = BuildLogonRequest(buffer, m_PendingRecord.szAccount, password.c_str(), m_Site.GetClientSerial());
    socket->SendData(MAIN_LS_LOGON, SUB_LS_LOGON_ACCOUNT, buffer, size);
}

void CLogonConversation::OnConnectFailure(int error, const char* text)
{
    const CComboItems& box = m_Site.LineBox();
    if (m_nLineCursor < m_nLineCount) {
        const ListItem* item = box.GetItem(m_nLineCursor);
        const LoginLine* line = item != nullptr ? FindLine(item->szText) : nullptr;
        std::string subject = line != nullptr ? line->name + line->address : std::string(item ? item->szText : "");
        m_Site.WriteLog(subject.c_str(), text != nullptr ? text : "", error);
    }
    m_nLineCursor = m_nLineCount > 0 ? (m_nLineCursor + 1) % m_nLineCount : m_nStartLine;
    if (m_nLineCursor == m_nStartLine) {
        m_Site.StopTimer(IDT_LOGON_TIMEOUT);
        SetLogonState(false);
        ForgetPassword();
        m_Site.AlertBuiltIn();
        return;
    }
    // The counter restarts so that the switch animation shows its six frames before the reconnect.
    m_wDotCounter = 0;
    m_strStatus2.clear();
    m_Site.SelectLine(m_nLineCursor);
    std::string ignored;
    if (IClientSocket* socket = m_Site.GetSocket(ignored)) socket->CloseSocket(false);
    m_Site.StopTimer(IDT_LOGON_DOTS);
    m_Site.StartTimer(IDT_SWITCH_LINE, kDotsPeriodMs);
    m_Site.StatusChanged();
}

void CLogonConversation::OnTimer(UINT id)
{
    switch (id) {
    case IDT_LOGON_DOTS:
        // The dots cycle 0 to 5 and wrap, every 500 ms, for as long as the attempt waits.
        m_strStatus2 = std::string(kLoggingInText) + kDots[m_wDotCounter % kDotSteps];
        m_wDotCounter = WORD((m_wDotCounter + 1) % kDotSteps);
        m_Site.StatusChanged();
        break;
    case IDT_SWITCH_LINE:
        // Counter values 0 to 5 show six frames. The seventh tick, 3.5 s after the failure at 500
        // ms, stops the animation and posts the reconnect to the line already selected.
        if (m_wDotCounter < kDotSteps) {
            m_strStatus2 = std::string(kSwitchingLineText) + kDots[m_wDotCounter++];
            m_Site.StatusChanged();
            break;
        }
        m_Site.StopTimer(IDT_SWITCH_LINE);
        m_wDotCounter = 0;
        m_Site.StartTimer(IDT_LOGON_DOTS, kDotsPeriodMs);
        m_Site.PostReconnect();
        break;
    case IDT_LOGON_TIMEOUT:
        // All three timers are stopped before Cancel, which also stops the time-out and the
        // state's timers itself.
        m_Site.StopTimer(IDT_LOGON_TIMEOUT);
        m_Site.StopTimer(IDT_SWITCH_LINE);
        m_Site.StopTimer(IDT_LOGON_DOTS);
        // The socket is closed first, so that nothing of this attempt
        // arrives while the alert is up.
        Cancel();
        m_Site.Alert(kLineBusyText);
        break;
    case IDT_AUTO_LOGON:
        // One-shot: stopped before LogIn so that the automatic logon fires once.
        m_Site.StopTimer(IDT_AUTO_LOGON);
        LogIn();
        break;
    }
}

void CLogonConversation::Cancel()
{
    m_Site.StopTimer(IDT_LOGON_TIMEOUT);
    m_Site.StopTimer(IDT_AUTO_LOGON);
    SetLogonState(false);
    ForgetPassword();
    TakeLineSelection();
    m_Site.EnableCancel(false);
    std::string ignored;
    if (IClientSocket* socket = m_Site.GetSocket(ignored)) socket->CloseSocket(false);
}

bool CLogonConversation::OnSocketRead(tagCommand command, void* data, WORD size)
{
    if (command.wMainCmdID == MAIN_LS_LOGON && command.wSubCmdID == SUB_LS_LOGON_ERROR) {
        FailureReply(data, size);
        // Handled as a whole by FailureReply. The attempt is already over before this returns.
        return false;  // ends the connection: this logon is over
    }
    // Packets of this kind are accepted and dropped. Every other packet is the host's, and with no
    // host the read fails.
    if (command.wMainCmdID == MAIN_LS_OTHER && command.wSubCmdID == SUB_LS_OTHER_IGNORED) return true;
    ILobbyWndSink* host = m_Site.GetHost();
    return host != nullptr && host->OnLogonPacket(command.wMainCmdID, command.wSubCmdID, data, size);
}

void CLogonConversation::FailureReply(const void* data, WORD size)
{
    m_Site.StopTimer(IDT_AUTO_LOGON);
    m_Site.StopTimer(IDT_LOGON_TIMEOUT);
    SetLogonState(false);
    ForgetPassword();
    std::optional<LogonError> error = ReadLogonError(data, size);
    bool serverText = false;
    // Each listed code is compared in turn. With no readable error, serverText stays false.
    for (DWORD code : kServerMessageCodes) serverText |= error && error->code == code;
    if (serverText) m_Site.ServerMessage(error->text);
    else m_Site.WrongPassword();
    m_Site.ResetPasswordBox();
}

bool CLogonConversation::OnLogonFinish(const char* account)
{
    if (account == nullptr || account[0] == '\0') return false;
    CComboItems& accounts = m_Site.AccountBox();
    tagLogonInput input = m_Site.ReadInput();
    // A joint account is kept without any password and with the remember box unticked.
    if (m_cbLogonKind == LOGON_KIND_JOINT) {
        m_Site.SetRememberBox(false);
        // Remembered with the terms accepted: choosing it again must not stop
        // at the terms box, which the window never shows.
        if (accounts.IsNewItem(account)) accounts.AddItem(account, "", ACCOUNT_FLAG_TERMS);
    } else if (GbkEqualNoCase(m_PendingRecord.szAccount, account)) {
        WORD flags = WORD((input.remember ? ACCOUNT_FLAG_REMEMBER : 0) | (input.terms ? ACCOUNT_FLAG_TERMS : 0));
        m_PendingRecord.wFlags = flags;
        // Only a remembered password is kept, and only as its digest.
        std::string stored;
        if (input.remember) {
            // Stores the digest: taken as-is when the pending password already is one, otherwise
            // computed from the typed text.
            stored = m_bPendingDigest ? m_PendingRecord.szPassword : MakePasswordDigest(m_PendingRecord.szPassword);
            flags |= ACCOUNT_FLAG_DIGEST;
        }
        accounts.AddItem(m_PendingRecord.szAccount, stored.c_str(), flags);
    }
    m_Site.StopTimer(IDT_SWITCH_LINE);
    m_Site.StopTimer(IDT_LOGON_DOTS);
    m_Site.StopTimer(IDT_LOGON_TIMEOUT);
    m_Site.StopTimer(IDT_AUTO_LOGON);
    ForgetPassword();
    // Set directly, without SetLogonState, so the frame is hidden rather than switched back to its
    // input state.
    m_bLoggingIn = false;
    m_Site.HideFrame();
    std::string ignored;
    if (IClientSocket* socket = m_Site.GetSocket(ignored)) socket->CloseSocket(false);
    // The socket is closed before the host hears of the logon.
    if (ILobbyWndSink* host = m_Site.GetHost()) host->OnLoginWndEvent(LOGIN_WND_EVENT_LOGGED_ON);
    return true;
}

void CLogonConversation::OnWebResult(const tagWebLogonResult& result)
{
    // A web result that arrives during an attempt is dropped.
    if (m_bLoggingIn) return;
    tagWebLogonResult copy = result;
    // Forces a terminator at the end of each field, so a full-length field from the page cannot
    // run past its buffer.
    copy.szAccount[sizeof(copy.szAccount) - 1] = '\0';
    copy.szPassword[sizeof(copy.szPassword) - 1] = '\0';
    // The texts first: filling the boxes counts as an edit, which would undo the kind.
    m_Site.FillInput(copy.szAccount, copy.szPassword);
    // Any kind other than joint counts as ordinary.
    m_cbLogonKind = copy.cbLogonKind == LOGON_KIND_JOINT ? LOGON_KIND_JOINT : LOGON_KIND_ORDINARY;
    if (m_cbLogonKind == LOGON_KIND_JOINT) m_Site.SetRememberBox(false);
    // The automatic logon waits 500 ms, then IDT_AUTO_LOGON calls LogIn once.
    m_Site.StartTimer(IDT_AUTO_LOGON, kAutoLogonDelayMs);
}

void CLogonConversation::OnAccountSelect(int selection, const std::string& boxText)
{
    const ListItem* item = m_Site.AccountBox().GetItem(selection);
    // With nothing selected, the boxes return to a fresh account: terms ticked, remember off,
    // password placeholder.
    if (item == nullptr) {
        m_Site.SetTermsBox(true);
        m_Site.SetRememberBox(false);
        m_Site.ResetPasswordBox();
        return;
    }
    // When the selected item's text does not match the box text, the event is logged and the boxes
    // are left as they are.
    if (!GbkEqualNoCase(item->szText, boxText.c_str())) {
        m_Site.WriteLog("OnClientAlter", "error", 0);
        return;
    }
    // Tested as bits: the digest mark shares the remember flag's byte.
    bool remembered = (item->wFlags & ACCOUNT_FLAG_REMEMBER) != 0;
    // A remembered password is shown only when all three hold: the remember flag, the digest flag
    // and a stored text. Otherwise the box is emptied.
    if (remembered && (item->wFlags & ACCOUNT_FLAG_DIGEST) != 0 && item->szSecond[0] != '\0')
        m_Site.ShowRememberedPassword(item->szSecond);
    else
        m_Site.ClearPassword();
    m_Site.SetRememberBox(remembered);
    m_Site.SetTermsBox((item->wFlags & ACCOUNT_FLAG_TERMS) != 0);
}
