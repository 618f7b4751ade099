/*
 * The login window. It builds its controls and reads the account and line files when created,
 * serves as the site of its CLogonConversation, and forwards commands, timers, the Enter key and
 * socket events to it. m_Input keeps what the boxes cannot show: whether the password box stands
 * for a remembered password, and that password's digest. ReadInput merges these with the controls'
 * current values. Alerts and dialogs that the conversation asks for are queued in m_Notices and
 * shown from a posted message, so no modal box runs inside a socket callback or a timer. Closing
 * hides the window and tells the host.
 */
#include "LogonFrame.h"

#include "AlertDlg.h"
#include "ErrorDlg.h"
#include "FailureLog.h"
#include "LogonFiles.h"
#include "LogonLayout.h"
#include "ModuleFolders.h"
#include "SkinUi.h"
#include "SolarCalendar.h"
#include "Utility.h"
#include "WinApp.h"
#include "WindowMessages.h"

#include <cstdio>
#include <ctime>

void OpenLogonPage(const char* format)
{
    char address[512];
    // kPortalAddress is inserted through format. A result longer than 511 characters is cut.
    std::snprintf(address, sizeof(address), format, kPortalAddress);
    HubOpenUrl(address);
}

CLogonFrame::CLogonFrame(ILobbyWndSink* host, ILogonFrameOwner& owner)
    : m_pHost(host), m_Owner(owner), m_Conversation(*this)
{
    // ReadInput replaces this value with the terms check box's state.
    m_Input.terms = true;
}

CLogonFrame::~CLogonFrame()
{
    if (IsWindow()) DestroyWindow();
}

bool CLogonFrame::Release()
{
    // The owner decides the frame's fate. Release itself always reports success.
    m_Owner.EndFrame(this);
    return true;
}

void* CLogonFrame::QueryInterface(const IID& iid, DWORD version)
{
    // Serves the login window sink and the socket sink.
    return QueryServedInterface<ILoginWndSink, IClientSocketSink>(this, iid, version);
}

bool CLogonFrame::CreateFrame()
{
    HICON icon = LoadIconA(HUB_THIS_MODULE, MAKEINTRESOURCEA(IDI_LOGON_WINDOW));
    // A failed class registration throws, so CreateFrame never returns false for that reason.
    if (!RegisterWndClass(kLoginWndClass, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_CLASSDC, nullptr,
                          LoadCursorA(nullptr, IDC_ARROW), icon))
        throw CResourceException();
    return CreateEx(WS_EX_APPWINDOW | WS_EX_CONTROLPARENT, kLoginWndClass, "",
                    WS_SYSMENU | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 0, 0, nullptr);
}

int CLogonFrame::OnCreate(CREATESTRUCTA* create)
{
    SetWindowText(kLoginWndTitle);
    m_Font.CreateFont(12, "宋体");
    m_UnderlineFont.CreateFont(12, "宋体", FW_NORMAL, true);
    // Removes the caption and the sizing border that the creation style would add.
    SetWindowLongA(m_hWnd, GWL_STYLE, GetWindowLongA(m_hWnd, GWL_STYLE) & ~(WS_CAPTION | WS_THICKFRAME));
    CreateControls();
    // Files load before SetInsertFirst, so loaded items keep the files' order.
    LoadFiles();
    // From now on both boxes put new items first.
    m_AccountBox.SetInsertFirst(true);
    m_LineBox.SetInsertFirst(true);
    m_Conversation.Reset();  // the input state, collapsed
    // Hidden until their commands come; their pages load meanwhile.
    m_Registry.CreateHidden(this);
    m_QQUnion.CreateHidden(this);
    CenterWindow(HubGetMainWindow());
    JoinPreTranslate();
    return 0;
}

void CLogonFrame::LoadFiles()
{
    std::string folder = WorkingFolder();
    // The accounts come from WorkingFolder. The line index kept in the account file chooses the
    // initial line.
    WORD lineIndex = LoadAccounts(folder, m_AccountBox.Items());
    if (m_AccountBox.GetCount() > 0) m_AccountBox.SetCurSel(0);
    int line = LoadLines(folder, lineIndex, ServerIniValue, m_Lines, m_LineBox.Items());
    // -1 (no lines) leaves the line box without a selection.
    if (line >= 0) SelectLine(line);
}

void CLogonFrame::ShowFrame()
{
    m_Conversation.Reset();
    ShowWindow(SW_SHOW);
    FocusForLogon();
}

void CLogonFrame::FocusForLogon()
{
    // Called on each showing: the first account of the box decides the focus.
    const ListItem* first = m_AccountBox.Items().GetItem(0);
    if (first == nullptr) {
        // With no accounts, the password box shows its placeholder and no remembered digest stays
        // active.
        m_AccountBox.SetEditFocus();
        m_PasswordBox.SetPasswordText(nullptr);
        m_Input.rememberedDigest = false;
    } else if ((first->wFlags & ACCOUNT_FLAG_REMEMBER) == 0) {
        // Focus moves to the password box only when the first account does not remember its
        // password. Otherwise the focus stays where it was.
        m_PasswordBox.SetEditFocus();
    }
    // Fills the password box and the check boxes from the first account.
    m_AccountBox.SetCurSel(0);
}

bool CLogonFrame::OnTabKey()
{
    HWND focus = GetFocus();
    // Tab toggles between the two edits. On any other control it is not consumed, so the message
    // continues normally.
    if (focus == m_AccountBox.Edit().m_hWnd) m_PasswordBox.SetEditFocus();
    else if (focus == m_PasswordBox.Edit().m_hWnd) m_AccountBox.SetEditFocus();
    else return false;
    return true;
}

void CLogonFrame::HideLoginFrame(bool save)
{
    ShowWindow(SW_HIDE);
    Invalidate();
    if (!save) return;
    int line = m_LineBox.GetCurSel();
    // 0xFFFF records "no line". LoadLines maps an index that is not below the count back to 0.
    WORD lineIndex = line < 0 ? 0xFFFF : WORD(line);
    // Accounts are saved to ProgramFolder, and the result is not checked.
    SaveAccounts(ProgramFolder(), lineIndex, m_AccountBox.Items());
}

void CLogonFrame::OnDestroy()
{
    LeavePreTranslate();
    // All four conversation timers are killed with the window.
    for (UINT id : {IDT_LOGON_DOTS, IDT_SWITCH_LINE, IDT_LOGON_TIMEOUT, IDT_AUTO_LOGON}) KillTimer(id);
    m_BackImage.Destroy();
    m_StripImage.Destroy();
    m_Font.DeleteObject();
    m_UnderlineFont.DeleteObject();
}

void CLogonFrame::PostNcDestroy()
{
    // After the window is gone, the web dialogs go too.
    for (CWebLogonDlg* dialog : {static_cast<CWebLogonDlg*>(&m_QQUnion), static_cast<CWebLogonDlg*>(&m_Registry)}) {
        if (!dialog->IsWindow()) continue;
        dialog->ResetBrowser();
        dialog->DestroyWindow();
    }
}

void CLogonFrame::HideWebDialogs()
{
    // Only a visible dialog has its browser reset. Hidden ones keep their loaded pages.
    for (CWebLogonDlg* dialog : {static_cast<CWebLogonDlg*>(&m_QQUnion), static_cast<CWebLogonDlg*>(&m_Registry)})
        if (dialog->IsWindow() && IsWindowVisible(dialog->m_hWnd)) dialog->ResetBrowser();
}

LRESULT CLogonFrame::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // The skinned controls see every message first and may consume it.
    if (m_Controls.OnWndMsg(msg, wParam, lParam, &result)) return result;
    switch (msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
        OnMouse(msg, lParam);
        return 0;
    case WM_PRINTCLIENT:
        DrawFrame(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_CLOSE:
        // Close only hides the window. The frame and its conversation stay alive for the next
        // showing.
        HideFrame();
        if (m_pHost != nullptr) m_pHost->OnLoginWndEvent(LOGIN_WND_EVENT_CLOSED);
        return 0;
    case WM_LOGON_UNRESOLVED:
        m_Conversation.OnUnresolved();
        return 0;
    case WM_LOGON_NOTICES:
        ShowQueuedNotices();
        return 0;
    case WM_EDIT_CHANGE:
        // Typing into a box makes any logon an ordinary one again, and a
        // remembered password one typed anew.
        m_Conversation.OnInputEdited();
        // wParam carries the ID of the control that changed. Only a password edit drops the
        // remembered digest.
        if (int(wParam) == m_PasswordBox.GetDlgCtrlID()) m_Input.rememberedDigest = false;
        return 0;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

bool CLogonFrame::PreTranslateMessage(MSG* msg)
{
    // Enter anywhere in the window starts the logon, before a control sees
    // it, unless it takes a row of an open list.
    if (msg->message != WM_KEYDOWN || (msg->hwnd != m_hWnd && !IsChild(m_hWnd, msg->hwnd))) return false;
    if (msg->wParam == VK_RETURN) {
        // Enter is consumed even when an open list takes it as the choice of a row.
        if (!m_AccountBox.OnEnterKey() && !m_LineBox.OnEnterKey()) m_Conversation.LogIn();
        return true;
    }
    return msg->wParam == VK_TAB && OnTabKey();
}

bool CLogonFrame::OnCommand(UINT id, UINT code, HWND control)
{
    switch (id) {
    case IDC_JOINT_LOGIN:
        m_QQUnion.ShowDialog();
        return true;
    case IDC_CLOSE_FRAME:
        PostMessage(WM_CLOSE);
        return true;
    case IDC_LOG_IN:
        m_Conversation.LogIn();
        return true;
    case IDC_SERVICE:
        OpenLogonPage(kServiceChatPage);
        return true;
    case IDC_LINE_TOGGLE:
        m_bExpanded = !m_bExpanded;
        // Toggles between the back image's full height and the collapsed height.
        SetHeight(m_bExpanded ? m_BackImage.GetHeight() : kCollapsedHeight);
        return true;
    case IDC_CANCEL_LOGON:
        m_Conversation.Cancel();
        return true;
    case IDC_ACCOUNT_BOX:
        // Only a selection change reaches the conversation. Other account box notifications are
        // swallowed.
        if (code == CBN_SELECTION) m_Conversation.OnAccountSelect(m_AccountBox.GetCurSel(), m_AccountBox.GetText());
        return true;
    case IDC_SIGN_UP:
        m_Registry.ShowDialog();
        return true;
    case IDC_FIND_PASSWORD:
        OpenLogonPage(kFindPasswordPage);
        return true;
    case IDC_MEMBERSHIP:
        OpenLogonPage(kMembershipPage);
        return true;
    case IDC_REMEMBER_CHECK:
        if (m_RememberCheck.GetCheck()) ShowTip(LogonTip::Remember);
        return true;
    case IDC_RECONNECT:
        m_Conversation.Reconnect();
        return true;
    }
    return false;
}

void CLogonFrame::OnTimer(UINT_PTR id) { m_Conversation.OnTimer(UINT(id)); }

bool CLogonFrame::SendData(WORD main, WORD sub, const void* data, WORD size)
{
    // Without a loaded socket the data is dropped, yet the call reports success.
    if (IClientSocket* socket = m_SocketLoader.GetInterface()) socket->SendData(main, sub, data, size);
    return true;
}

bool CLogonFrame::SendData(WORD main, WORD sub)
{
    if (IClientSocket* socket = m_SocketLoader.GetInterface()) socket->SendData(main, sub);
    return true;
}

bool CLogonFrame::CloseSocket(bool notify)
{
    IClientSocket* socket = m_SocketLoader.GetInterface();
    // Without a loaded socket there is nothing to close, and the call reports false.
    return socket != nullptr && socket->CloseSocket(notify);
}

bool CLogonFrame::OnLogonFinish(const char* account) { return m_Conversation.OnLogonFinish(account); }

bool CLogonFrame::OnSocketConnect(int error, const char* text, IClientSocket*)
{
    m_Conversation.OnSocketConnect(error, text);
    return true;
}

bool CLogonFrame::OnSocketRead(tagCommand command, void* data, WORD size, IClientSocket*)
{
    return m_Conversation.OnSocketRead(command, data, size);
}

bool CLogonFrame::OnSocketClose(IClientSocket*, bool)
{
    // A connection the server closes ends the logon only through the time-out.
    return true;
}

tagLogonInput CLogonFrame::ReadInput()
{
    // Starts from m_Input, so the remembered digest and its flag carry over. The control values
    // below replace the rest.
    tagLogonInput input = m_Input;
    // A box that shows its placeholder reads as empty, so the placeholder text is never sent.
    input.account = m_AccountBox.IsPlaceholder() ? "" : m_AccountBox.GetText();
    input.password = m_PasswordBox.IsPlaceholder() ? "" : m_PasswordBox.GetText();
    input.terms = m_TermsCheck.GetCheck();
    input.remember = m_RememberCheck.GetCheck();
    input.lineSelection = m_LineBox.GetCurSel();
    const ListItem* line = m_LineBox.Items().GetItem(input.lineSelection);
    // A selection with no item, such as -1, gives an empty line name.
    input.lineName = line != nullptr ? line->szText : "";
    return input;
}

tagClientSerial CLogonFrame::GetClientSerial()
{
    tagClientSerial serial{};
    CUtility::GetClientSerial(&serial);
    return serial;
}

void CLogonFrame::PostUnresolved() { PostMessage(WM_LOGON_UNRESOLVED); }

void CLogonFrame::SelectLine(int index) { m_LineBox.SetCurSel(index); }

void CLogonFrame::ShowTip(LogonTip tip)
{
    // Beside the box or check box it is about (the terms box is never shown,
    // so its tip points at the visible check box).
    RECT rect{};
    int shift = kCheckTipShift;
    switch (tip) {
    case LogonTip::Account:
        rect = FramePlace(IDC_ACCOUNT_BOX);
        shift = kBoxTipShift;
        m_AccountBox.SetEditFocus();
        break;
    case LogonTip::Password:
        rect = FramePlace(IDC_PASSWORD_BOX);
        shift = kBoxTipShift;
        m_PasswordBox.SetEditFocus();
        break;
    case LogonTip::Remember:
    case LogonTip::Terms:
        rect = m_RememberCheck.GetControlRect();
        break;
    }
    // The rectangle is converted from client to screen coordinates and then moved left by the
    // tip's shift.
    MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    OffsetRect(&rect, -shift, 0);
    m_TipTool.ShowTip(int(tip), rect);
}

void CLogonFrame::ResetPasswordBox()
{
    // nullptr puts the box back to its placeholder, while an empty string leaves it empty in
    // password mode.
    m_PasswordBox.SetPasswordText(nullptr);
    m_Input.rememberedDigest = false;
}

void CLogonFrame::ClearPassword()
{
    m_PasswordBox.SetPasswordText("");
    m_Input.rememberedDigest = false;
}

void CLogonFrame::ShowRememberedPassword(const std::string& digest)
{
    // Eight masked characters stand for the remembered password; typing
    // replaces them, and then the typed text counts.
    m_PasswordBox.SetPasswordText("********");
    m_Input.rememberedDigest = true;
    m_Input.digest = digest;
}

void CLogonFrame::FillInput(const char* account, const char* password)
{
    // The account first: choosing it resets the password box.
    m_AccountBox.SetText(account);
    m_PasswordBox.SetPasswordText(password);
    m_Input.rememberedDigest = false;
}

void CLogonFrame::HideFrame()
{
    // Hides the window without saving accounts, unlike HideLoginFrame(true).
    ShowWindow(SW_HIDE);
    Invalidate();
}

void CLogonFrame::Notify(tagNotice::Kind kind, const std::string& text)
{
    m_Notices.push_back({kind, text});
    // Several notices raised before the message arrives are shown in order by one pass. The extra
    // posted messages then find the queue empty.
    PostMessage(WM_LOGON_NOTICES);
}

void CLogonFrame::Alert(const std::string& text) { Notify(tagNotice::AlertText, text); }
void CLogonFrame::AlertBuiltIn() { Notify(tagNotice::AlertBuiltIn, ""); }
void CLogonFrame::ServerMessage(const std::string& text) { Notify(tagNotice::ServerText, text); }
void CLogonFrame::WrongPassword() { Notify(tagNotice::WrongPassword, ""); }

void CLogonFrame::ShowQueuedNotices()
{
    // A notice raised while a dialog is up waits for it: one box at a time.
    if (m_bShowingNotices) return;
    // The modal loops below can dispatch another WM_LOGON_NOTICES. That message returns at the
    // check above, and the while loop shows its notice after the current box closes.
    m_bShowingNotices = true;
    while (!m_Notices.empty()) {
        tagNotice notice = m_Notices.front();
        m_Notices.pop_front();
        switch (notice.kind) {
        case tagNotice::AlertText:
            CAlertDlg(notice.text.c_str(), m_Font, this).DoModal();
            break;
        case tagNotice::AlertBuiltIn:
            CAlertDlg(TRUE, m_Font, this).DoModal();
            break;
        case tagNotice::ServerText:
            SkinMessageBoxA(m_hWnd, notice.text.c_str(), kLoginWndTitle, MB_OK, -1);
            break;
        case tagNotice::WrongPassword: {
            CErrorDlg dialog(this);
            dialog.LoadTxtFont(m_Font, m_UnderlineFont, kLinkColour);
            INT_PTR result = dialog.DoModal();
            // The dialog's result chooses the page: one result opens password recovery, another
            // opens the service chat.
            if (result == ERROR_DLG_FIND_PASSWORD) OpenLogonPage(kFindPasswordPage);
            if (result == ERROR_DLG_CUSTOMER_SERVICE) OpenLogonPage(kServiceChatPage);
            break;
        }
        }
        // The box had the pointer: no control of the window stays hovered or pressed.
        m_Controls.RestoreFocus();
    }
    m_bShowingNotices = false;
}

void CLogonFrame::WriteLog(const char* subject, const char* detail, int code)
{
    // Entries that come after the window is destroyed are dropped.
    if (!IsWindow()) return;
    std::time_t now = std::time(nullptr);
    // Each line is stamped with the local time of the call.
    AppendFailureLog(FormatLogonLogLine(std::localtime(&now), subject, detail, code).c_str());
}
