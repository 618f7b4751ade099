/*
 * Runs a room's chat over the windows that Attach hands it. The room forwards its commands,
 * notifications and posted messages to OnCommand, OnNotify and OnMessage, which dispatch to the
 * chat bar's handlers. Outgoing text passes the rate limiter and the lobby's word filter, then
 * SendUserChat or SendChatAction, which show the composed line in both views and give the packet
 * to the site. Received chat goes through ReceiveUserChat into the views its routing chose. Every
 * line reaches a view through ForViews, which, while ViewsStale is set, holds the view's drawing
 * and queues lines past a burst until FlushViews writes them and releases drawing.
 */
#include "RoomChat.h"

#include "ChatLines.h"
#include "ClientUserManager.h"
#include "ColourPopup.h"
#include "DropButton.h"
#include "GlobalOption.h"
#include "IRoomLobby.h"
#include "PortalAddress.h"
#include "ReceivedChat.h"
#include "RoomTemplateIds.h"
#include "SkinAttribute.h"
#include "SkinButton.h"
#include "SkinComboBox.h"
#include "SkinRichEdit.h"
#include "UserListView.h"
#include "WindowMessages.h"

#include <shellapi.h>

namespace {

// The swap button's image while m_bChatSwapped is set; kUnswappedImage otherwise.
constexpr const char* kSwappedImage = "\\room\\Related_1.bmp";
constexpr const char* kUnswappedImage = "\\room\\Related.bmp";
// SetChatTarget keeps at most this many bytes of the target's name: a 40-byte name keeps its first
// 31.
constexpr std::size_t kTargetNameMax = 31;
// A user whose cbMemberFlag is 0 and whose dwExtraValue3 is below this is refused chat actions.
constexpr DWORD kActionGames = 100;
// How far above the colour button's top the popup's point is placed.
constexpr int kColourRise = 150;
// The expression picker's bottom sits this many pixels above the button's top.
constexpr int kExpressionGap = 2;

bool IsWebLink(const std::string& text)
{
    static constexpr char kScheme[] = "http://";
    if (text.size() <= 7) return false;
    for (std::size_t i = 0; i < 7; ++i)
        if (char(tolower(static_cast<unsigned char>(text[i]))) != kScheme[i]) return false;
    return true;
}

}  // namespace

// m_Options is the lobby's shared option object, so colour and profile changes made here are seen
// elsewhere; the limiter starts from the site's current tick.
CRoomChat::CRoomChat(IRoomChatSite& site, IRoomLobby& lobby)
    : m_Site(site), m_Lobby(lobby), m_Options(lobby.GetOptions()), m_Limiter(site.GetChatTickCount())
{
}

void CRoomChat::Attach(const tagRoomChatWindows& windows)
{
    // The pointers are copied, not owned; until this runs they are all null and the handlers skip
    // the missing windows.
    m_Windows = windows;
}

// ---------------------------------------------------------------------------
// The room's messages

bool CRoomChat::OnCommand(UINT id, UINT code)
{
    // True stops the room's own handling of the id; false lets it go on.
    switch (id) {
    case IDC_ROOM_SEND: OnSendButton(); return true;
    case IDC_ROOM_EXPRESSION: ShowExpression(); return true;
    case IDC_ROOM_CHAT_TOOL_COLOR: ShowColourPicker(); return true;
    // The clear tool empties only the first view, together with the lines waiting for it.
    case IDC_ROOM_CHAT_TOOL_CLEAR: ClearViews(kChatViewFirst); return true;
    // The drop buttons: their main part (8) opens the dialog, their arrow
    // (9) the menu; other codes are not theirs.
    case IDC_ROOM_COMMAND:
        if (code == DROP_NOTIFY_DROP) ShowHistoryMenu();
        else if (code == DROP_NOTIFY_CLICK) ChooseCommand(SelectedUserID(), enCommandFor::ChatBar);
        return true;
    case IDM_CHAT_CHOOSE_COMMAND: ChooseCommand(SelectedUserID(), enCommandFor::ChatBar); return true;
    case IDC_ROOM_PREFIX:
        if (code == DROP_NOTIFY_DROP) ShowPrefixMenu();
        else if (code == DROP_NOTIFY_CLICK) ChoosePrefix();
        return true;
    case IDC_ROOM_OPTION: ShowOptionMenu(); return true;
    case IDM_CHAT_INOUT: ShowUserInout(); return true;
    case IDM_CHAT_COMMANDS_USED: ShowCommandsUsed(); return true;
    case IDC_ROOM_PRIVATE: ToggleWhisper(); return true;
    case IDC_ROOM_RELATED: SwapViews(); return true;
    default: return false;
    }
}

bool CRoomChat::OnNotify(const NMHDR* header)
{
    if (header == nullptr) return false;
    // Only the first view's right clicks and links are handled; the second view's notifications
    // fall through to the checks below.
    CSkinRichEdit* first = m_Windows.pViews[0];
    if (first != nullptr && header->hwndFrom == first->GetSafeHwnd()) {
        if (header->code == CSkinRichEdit::kRightClickCode) {
            // In a match room the right click is swallowed and no menu is posted.
            if (!m_Site.IsMatchRoom() && m_Windows.pRoom != nullptr)
                ::PostMessageA(m_Windows.pRoom->GetSafeHwnd(), WM_ROOM_CHAT_MENU, 0, 0);
            return true;
        }
        if (header->code == EN_LINK) {
            // EN_LINK notifications carry an ENLINK whose first member is the NMHDR, so the header
            // can be read as the whole ENLINK.
            OnLink(*reinterpret_cast<const ENLINK*>(header));
            return true;
        }
        return false;
    }
    const CUserListView* list = m_Windows.pUserList;
    if (list != nullptr && header->hwndFrom == list->GetSafeHwnd() && header->code == NM_DBLCLK) {
        IUserItem* user = SelectedUser();
        // Double-clicking the local user's own row sets no target.
        if (user != nullptr && user->GetUserID() != m_Site.GetLocalUserID()) SetChatTarget(user->GetUserRecord());
        return false;  // the list's other handling goes on
    }
    // idFrom 0 is the id ShowColourPicker gives the popup; the chosen colour replaces the shared
    // option's chat text colour.
    if (header->code == COLOUR_POPUP_CHOSEN && header->idFrom == 0) {
        m_Options.m_crChatTX = reinterpret_cast<const tagColourPopupNotify*>(header)->crColour;
        return true;
    }
    return false;
}

bool CRoomChat::OnMessage(UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    case WM_EXPRESSION_CHOSEN: {
        // wParam carries the expression's index; an unknown index gives no item, leaving the input
        // unchanged, though the focus still returns to it.
        const tagExpressionItem* item =
            GetExpression() != nullptr ? GetExpression()->GetExpressionItem(WORD(wParam)) : nullptr;
        if (item != nullptr) SetInput(InputText() + std::string(FieldText(item->szCode)));
        FocusInput();
        return true;
    }
    case WM_ROOM_CHAT_MENU: ShowViewMenu(); return true;
    case WM_ROOM_CHAT_LINK_MENU: ShowLinkMenu(); return true;
    default: return false;
    }
}

// ---------------------------------------------------------------------------
// Sending

void CRoomChat::OnSendButton()
{
    // The limiter is asked before the input is read: a refused send shows the pause text in both
    // views and leaves the typed text in the input.
    const tagChatGate gate = m_Limiter.OnSend(m_Site.GetChatTickCount());
    if (gate.Gate != enChatGate::Send) {
        InsertSystemLine(kChatViewBoth, CChatRateLimiter::PauseText(gate.nSecondsLeft).c_str());
        return;
    }
    DWORD target = m_dwChatTargetID;
    // A user selected in the list overrides the stored chat target; with no selection the stored
    // target, 0 when none, is used.
    if (IUserItem* selected = SelectedUser()) target = selected->GetUserID();
    const std::string text = InputText();
    if (!text.empty()) {
        // FilterWords writes at most sizeof(filtered) bytes into the buffer.
        char filtered[kChatActionTextSize] = "";
        m_Lobby.FilterWords(text.c_str(), filtered, int(sizeof(filtered)));
        // The input is emptied before the send; empty input sends nothing but still refocuses.
        SetInput("");
        SendUserChat(target, filtered, m_bWhisper);
    }
    FocusInput();
}

bool CRoomChat::SendUserChat(DWORD targetId, const char* text, bool whisper)
{
    if (text == nullptr) return false;
    // Lines IsChatActionLine accepts go to SendChatAction, and the whisper flag is dropped for
    // them.
    if (IsChatActionLine(text)) return SendChatAction(text, targetId);
    const tagRoomUserRecord* local = LocalUser();
    if (local == nullptr) return false;
    // whisperTarget is null when not whispering or when the target is not among the room's users;
    // the packet still carries the whisper flag and targetId as given.
    const tagRoomUserRecord* whisperTarget = whisper ? FindUser(targetId) : nullptr;
    const CUserProfile& profile = m_Options.m_UserProfile;
    const tagChatLines lines =
        ComposeUserChat(*local, whisperTarget, profile.GetCurrentPrefix(), profile.GetChatFontTag(), text);
    // The local copy goes into both views before the packet is sent; the packet's length is
    // narrowed to a WORD.
    InsertMarkup(kChatViewBoth, lines.strShow);
    const RoomBytes message = BuildUserChat(local->dwUserID, targetId, whisper, lines.strSend);
    m_Site.SendChatPacket(message.data(), WORD(message.size()));
    return true;
}

bool CRoomChat::SendChatAction(const char* text, DWORD targetId)
{
    if (text == nullptr || *text == '\0') return false;
    const tagRoomUserRecord* local = LocalUser();
    if (local == nullptr) return false;
    // The refusal counts as handled: true is returned, so SendUserChat also answers true although
    // nothing was sent.
    if (local->cbMemberFlag == 0 && local->dwExtraValue3 < kActionGames) {
        InsertSystemLine(kChatViewBoth, ChatActionRefusedText(kPortalAddress).c_str());
        return true;
    }
    CUserProfile& profile = m_Options.m_UserProfile;
    IChatElementContainer* commands = profile.GetChatCommandContainer();
    const std::string name(ChatActionName(text));
    tagChatElement* command = commands != nullptr ? commands->FindElement(name.c_str()) : nullptr;
    // An unknown command name or a missing first proxy gives false, with nothing shown or sent;
    // the first view's proxy does the formatting even for lines the second view shows.
    if (command == nullptr || m_Windows.pProxies[0] == nullptr) return false;
    const tagChatActionParts parts = ChatActionParts(*command, *local, FindUser(targetId));
    char action[kChatActionTextSize] = "";
    // FormatGreeting fills the pattern with the two names into action, bounded by its size.
    m_Windows.pProxies[0]->FormatGreeting(action, sizeof(action), parts.strPattern.c_str(), parts.strFirst.c_str(),
                                          parts.strSecond.c_str(), FALSE);
    const tagChatLines lines = ComposeChatAction(*local, profile.GetChatFontTag(), action);
    // Actions are never sent as whispers, and here the packet leaves before the line is shown.
    const RoomBytes message = BuildUserChat(local->dwUserID, targetId, false, lines.strSend);
    m_Site.SendChatPacket(message.data(), WORD(message.size()));
    InsertMarkup(kChatViewBoth, lines.strShow);
    return true;
}

bool CRoomChat::SetChatTarget(const tagRoomUserRecord* user)
{
    if (user == nullptr) {
        m_dwChatTargetID = 0;
        m_strChatTarget.clear();
        FocusInput();
        return true;
    }
    m_dwChatTargetID = user->dwUserID;
    // The stored name is cut to kTargetNameMax bytes.
    m_strChatTarget = std::string(FieldText(user->szName)).substr(0, kTargetNameMax);
    // The input is replaced by the target's line, so any text already typed is lost.
    SetInput(ChatTargetInput(*user));
    FocusInput();
    return true;
}

// ---------------------------------------------------------------------------
// Receiving

bool CRoomChat::OnUserChat(const void* data, WORD size)
{
    tagChatDelivery delivery;
    // The lookup captures this and is used only during the call below.
    const ChatUserLookup find = [this](DWORD userId) { return FindUser(userId); };
    const DWORD filter = m_Options.m_UserProfile.m_dwChatFilter;
    // The profile's filter is read at each message; false means the size disagreed and is passed
    // up to the room.
    if (!::ReceiveUserChat(data, size, find, LocalUser(), filter, delivery)) return false;
    // Nothing is inserted when the routing chose no view or the text was empty.
    if (delivery.cbViews != kChatViewNone) InsertMarkup(delivery.cbViews, delivery.strText);
    return true;
}

// ---------------------------------------------------------------------------
// The session's lines

void CRoomChat::InsertSystemLine(BYTE views, const char* text)
{
    if (text == nullptr) return;
    // The text is copied into the write because the write may wait in a view's burst after the
    // caller's buffer is gone.
    ForViews(views, [line = std::string(text)](IMessageProxy& proxy) { proxy.InsertSystemString(line.c_str(), 0); });
}

void CRoomChat::InsertMarkupLine(BYTE views, const char* markup)
{
    if (markup == nullptr) return;
    ForViews(views, [line = std::string(markup)](IMessageProxy& proxy) { proxy.InsertMarkup(line.c_str(), ""); });
}

void CRoomChat::InsertPlainLine(const char* text)
{
    if (text == nullptr) return;
    ForViews(kChatViewBoth,
             [line = std::string(text)](IMessageProxy& proxy) { proxy.InsertString(line.c_str(), RGB(0, 0, 0), 0, true); });
}

void CRoomChat::InsertNoticeLine(const char* markup)
{
    if (markup == nullptr) return;
    // Each view's write moves the caret to the end (EM_SETSEL with -1), inserts the notice picture
    // there, then the markup followed by a line end.
    std::string picture = std::string(CSkinAttribute::GetResourceDirectory()) + "\\Msg\\notice.png";
    ForViews(kChatViewBoth, [picture = std::move(picture), line = std::string(markup)](IMessageProxy& proxy) {
        if (CSkinRichEdit* view = proxy.GetRichEdit()) {
            view->SendMessage(EM_SETSEL, WPARAM(-1), -1);
            view->InsertImage(picture.c_str());
        }
        proxy.InsertMarkup(line.c_str(), "\n");
    });
}

void CRoomChat::InsertGiftLine(const char* markup)
{
    if (markup == nullptr) return;
    // Gift lines always use one format: 180 twips (9 points), red, the GB2312 character set and a
    // fixed face, and go only to the first view.
    CHARFORMAT2A base{};
    base.cbSize = sizeof(base);
    base.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_LINK | CFM_SIZE | CFM_COLOR | CFM_FACE |
                  CFM_OFFSET | CFM_CHARSET;
    base.yHeight = 180;
    base.crTextColor = RGB(255, 0, 0);
    base.bCharSet = GB2312_CHARSET;
    lstrcpynA(base.szFaceName, "宋体", LF_FACESIZE);
    ForViews(kChatViewFirst, [base, line = std::string(markup)](IMessageProxy& proxy) {
        proxy.InsertMarkupFormat(line.c_str(), &base);
        // An empty markup with a line end closes the formatted line.
        proxy.InsertMarkup("", "\n");
    });
}

void CRoomChat::ClearFirstChatView()
{
    ClearViews(kChatViewFirst);
}

// ---------------------------------------------------------------------------
// The chat bar's pickers and switches

void CRoomChat::ShowExpression()
{
    if (m_Windows.pRoom == nullptr) return;
    // The picker is created through the helper on first use; if that fails nothing is shown.
    if (GetExpression() == nullptr && !m_ExpressionHelper.CreateInstance()) return;
    IExpression* picker = GetExpression();
    HWND window = picker->GetExpressionHwnd();
    // Its window is created again when it has none or the old one was destroyed.
    if ((window == nullptr || !::IsWindow(window)) && !picker->CreateExpressionWnd(m_Windows.pRoom)) return;
    const RECT button = ScreenRect(IDC_ROOM_EXPRESSION);
    const SIZE size = picker->GetExpressionSize();
    // Placed so its bottom sits kExpressionGap above the button: with a top of 500 and a height of
    // 200 the picker's top is at 298.
    picker->ShowExpressionWnd(button.left, button.top - kExpressionGap - size.cy);
}

void CRoomChat::ShowColourPicker()
{
    if (m_Windows.pRoom == nullptr) return;
    // The popup's point is kColourRise above the button's top-left; its id 0 is what OnNotify
    // matches.
    const RECT button = ScreenRect(IDC_ROOM_CHAT_TOOL_COLOR);
    // The picker deletes itself when its choice ends.
    new CColourPopup(POINT{button.left, button.top - kColourRise}, m_Options.m_crChatTX, m_Windows.pRoom, 0,
                     "默认颜色", "更多颜色");
}

void CRoomChat::ToggleWhisper()
{
    if (m_Windows.pWhisper == nullptr) return;
    // m_bWhisper is read back from the button after the toggle, so it follows the button's actual
    // state.
    m_Windows.pWhisper->_SetCheck(!m_Windows.pWhisper->_GetCheck());
    m_bWhisper = m_Windows.pWhisper->_GetCheck();
}

void CRoomChat::SwapViews()
{
    CSkinRichEdit* first = m_Windows.pViews[0];
    CSkinRichEdit* second = m_Windows.pViews[1];
    if (first == nullptr || second == nullptr) return;
    // A held view reads as hidden: hidden again, it would show at the flush.
    FlushViews(true);
    // After the flip the view now in front takes the other's position and size, and the other is
    // hidden.
    m_bChatSwapped = !m_bChatSwapped;
    if (m_Windows.pSwap != nullptr)
        m_Windows.pSwap->SetButtonImage((m_Lobby.GetResDirectory() +
                                         (m_bChatSwapped ? kSwappedImage : kUnswappedImage)).c_str(),
                                        true, false, RGB(255, 0, 255));
    CSkinRichEdit* shown = m_bChatSwapped ? second : first;
    CSkinRichEdit* hidden = m_bChatSwapped ? first : second;
    RECT rect{};
    ::GetWindowRect(hidden->GetSafeHwnd(), &rect);
    ::MapWindowPoints(nullptr, ::GetParent(hidden->GetSafeHwnd()), reinterpret_cast<POINT*>(&rect), 2);
    ::SetWindowPos(shown->GetSafeHwnd(), nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ::ShowWindow(hidden->GetSafeHwnd(), SW_HIDE);
}

// ---------------------------------------------------------------------------
// The first view's links

void CRoomChat::OnLink(const ENLINK& link)
{
    // Only left clicks, left double clicks and right clicks on a link are acted on.
    if (link.msg != WM_LBUTTONDOWN && link.msg != WM_LBUTTONDBLCLK && link.msg != WM_RBUTTONDOWN) return;
    const LONG length = link.chrg.cpMax - link.chrg.cpMin;
    // Empty ranges and ranges over 1024 characters are ignored; the buffer allows two bytes per
    // character plus two, room for multibyte text and its terminator.
    if (length <= 0 || length > 1024) return;
    std::string text(std::size_t(length) * 2 + 2, '\0');
    TEXTRANGEA range{link.chrg, text.data()};
    const LRESULT copied = ::SendMessageA(link.nmhdr.hwndFrom, EM_GETTEXTRANGE, 0, LPARAM(&range));
    // The string is cut to the count EM_GETTEXTRANGE reports; a failed copy leaves it empty and
    // nothing happens.
    text.resize(std::size_t(copied > 0 ? copied : 0));
    if (text.empty()) return;
    if (link.msg == WM_LBUTTONDOWN) {
        // A left click opens a web link through the shell; any other text is taken as a user's
        // name and that user's row is selected, focused and scrolled into view.
        if (IsWebLink(text)) {
            ::ShellExecuteA(nullptr, "open", text.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
            return;
        }
        IUserItem* user = FindUserByName(text);
        CUserListView* list = m_Windows.pUserList;
        const int row = user != nullptr && list != nullptr ? list->FindUserRow(user) : -1;
        // A name not found among the users or not in the list does nothing.
        if (row < 0) return;
        LVITEMA state{};
        state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageA(list->GetSafeHwnd(), LVM_SETITEMSTATE, WPARAM(row), LPARAM(&state));
        ::SendMessageA(list->GetSafeHwnd(), LVM_ENSUREVISIBLE, WPARAM(row), FALSE);
    } else if (link.msg == WM_LBUTTONDBLCLK) {
        if (IUserItem* user = FindUserByName(text)) SetChatTarget(user->GetUserRecord());
    } else {
        // The name and cursor point are kept for ShowLinkMenu, which runs once the posted message
        // arrives.
        m_strLinkName = text;
        ::GetCursorPos(&m_ptLink);
        if (m_Windows.pRoom != nullptr) ::PostMessageA(m_Windows.pRoom->GetSafeHwnd(), WM_ROOM_CHAT_LINK_MENU, 0, 0);
    }
}

// ---------------------------------------------------------------------------

RECT CRoomChat::ScreenRect(UINT id) const
{
    RECT rect{};
    HWND room = m_Windows.pRoom != nullptr ? m_Windows.pRoom->GetSafeHwnd() : nullptr;
    HWND control = room != nullptr ? ::GetDlgItem(room, int(id)) : nullptr;
    // The input's window stands in when the room has no such control; with neither, the room's own
    // window is measured, and with no room the rectangle stays zero.
    if (control == nullptr && m_Windows.pInput != nullptr) control = m_Windows.pInput->GetSafeHwnd();
    ::GetWindowRect(control != nullptr ? control : room, &rect);
    return rect;
}

const tagRoomUserRecord* CRoomChat::LocalUser() const
{
    // Null when the local user's id is 0 or not among the room's users.
    return FindUser(m_Site.GetLocalUserID());
}

const tagRoomUserRecord* CRoomChat::FindUser(DWORD userId) const
{
    // Id 0 is never looked up and always gives null.
    if (userId == 0 || m_Windows.pUsers == nullptr) return nullptr;
    IUserItem* user = m_Windows.pUsers->FindUserItemByID(userId);
    return user != nullptr ? user->GetUserRecord() : nullptr;
}

IUserItem* CRoomChat::FindUserByName(const std::string& name) const
{
    return m_Windows.pUsers != nullptr ? ::FindUserByName(*m_Windows.pUsers, name) : nullptr;
}

IUserItem* CRoomChat::SelectedUser() const
{
    return m_Windows.pUserList != nullptr ? m_Windows.pUserList->GetSelectedUser() : nullptr;
}

DWORD CRoomChat::SelectedUserID() const
{
    IUserItem* user = SelectedUser();
    // 0 stands for no selection.
    return user != nullptr ? user->GetUserID() : 0;
}

void CRoomChat::InsertMarkup(BYTE views, const std::string& markup)
{
    // The markup is copied into the write and inserted with a null line end.
    ForViews(views, [markup](IMessageProxy& proxy) { proxy.InsertMarkup(markup.c_str(), nullptr); });
}

void CRoomChat::ForViews(BYTE views, const ViewWrite& write)
{
    for (int i = 0; i < 2; ++i) {
        IMessageProxy* proxy = m_Windows.pProxies[i];
        if ((views & ViewBit(i)) == 0 || proxy == nullptr) continue;
        // With no ViewsStale callback each write goes in at once and no drawing is held.
        if (!ViewsStale) {
            write(*proxy);
            continue;
        }
        tagViewBurst& burst = m_Bursts[i];
        const DWORD now = m_Site.GetChatTickCount();
        // The first line after a flush starts the burst's clock; every line moves its last-line
        // time.
        if (burst.nWritten == 0 && burst.Waiting.empty()) burst.dwStarted = now;
        burst.dwLastLine = now;
        if (CSkinRichEdit* view = m_Windows.pViews[i]) view->HoldDrawing();
        // The callback fires once per flush cycle; FlushViews clears the flag.
        if (!m_bViewsStale) {
            m_bViewsStale = true;
            ViewsStale();
        }
        // The first kBurstLines lines are written at once; after that, or whenever lines already
        // wait, new ones queue so their order is kept.
        if (burst.Waiting.empty() && burst.nWritten < kBurstLines) {
            ++burst.nWritten;
            write(*proxy);
            continue;
        }
        burst.Waiting.push_back(write);
        // The queue keeps only the newest kFloodLines: with 40 written and 150 more arriving, the
        // newest 100 wait and the 50 oldest are dropped.
        if (burst.Waiting.size() > kFloodLines) burst.Waiting.pop_front();
    }
}

void CRoomChat::FlushViews(bool whole)
{
    // Cleared first so that a view's next line, or the flood branch below, can raise ViewsStale
    // again.
    m_bViewsStale = false;
    bool flooded = false;
    for (int i = 0; i < 2; ++i) {
        tagViewBurst& burst = m_Bursts[i];
        IMessageProxy* proxy = m_Windows.pProxies[i];
        // A line came a moment ago, within the flood's time: more are
        // coming, and the view is drawn when they stop.
        const DWORD now = m_Site.GetChatTickCount();
        const bool written = burst.nWritten != 0 || !burst.Waiting.empty();
        // A view is skipped only when not whole, it has lines, its last line came under
        // kQuietMilliseconds ago and its burst began under kFloodDrawMilliseconds ago. Lines every
        // 50 ms from tick 0 are held at tick 500 and drawn at tick 1000; unsigned subtraction
        // keeps this right across tick wrap.
        if (!whole && written && now - burst.dwLastLine < kQuietMilliseconds &&
            now - burst.dwStarted < kFloodDrawMilliseconds) {
            flooded = true;
            continue;
        }
        std::deque<ViewWrite> waiting;
        // The queue is taken out before replay so the burst's queue is empty afterwards; without a
        // proxy its lines are dropped.
        waiting.swap(burst.Waiting);
        if (proxy != nullptr)
            for (const ViewWrite& write : waiting) write(*proxy);
        burst.nWritten = 0;
        // Drawing is released for every view not skipped, including views that got no lines.
        if (CSkinRichEdit* view = m_Windows.pViews[i]) view->ReleaseDrawing();
    }
    if (flooded && ViewsStale) {
        // A view still flooding asks for another refresh so its draw comes when due.
        m_bViewsStale = true;
        ViewsStale();
    }
}

void CRoomChat::ClearViews(BYTE views)
{
    for (int i = 0; i < 2; ++i) {
        if ((views & ViewBit(i)) == 0) continue;
        // Only the waiting lines go; the written count and the held drawing are left for the next
        // flush.
        m_Bursts[i].Waiting.clear();
        if (m_Windows.pProxies[i] != nullptr) m_Windows.pProxies[i]->CleanScreen();
    }
}

void CRoomChat::SetInput(const std::string& text)
{
    if (m_Windows.pInput == nullptr) return;
    HWND input = m_Windows.pInput->GetSafeHwnd();
    ::SetWindowTextA(input, text.c_str());
    // The caret goes to the end of the new text.
    const LPARAM end = MAKELPARAM(WORD(text.size()), WORD(text.size()));
    ::SendMessageA(input, CB_SETEDITSEL, 0, end);
}

void CRoomChat::FocusInput()
{
    if (m_Windows.pInput == nullptr) return;
    HWND input = m_Windows.pInput->GetSafeHwnd();
    ::SetFocus(input);
    const int length = ::GetWindowTextLengthA(input);
    ::SendMessageA(input, CB_SETEDITSEL, 0, MAKELPARAM(WORD(length), WORD(length)));
}

std::string CRoomChat::InputText() const
{
    if (m_Windows.pInput == nullptr) return {};
    char text[kChatActionTextSize] = "";
    ::GetWindowTextA(m_Windows.pInput->GetSafeHwnd(), text, int(kChatLineMax + 1));
    return text;
}

CSkinRichEdit* CRoomChat::FrontView() const
{
    // What the chat keeps, not the views' visibility: a collapsed column or a
    // hidden room shows neither.
    CSkinRichEdit* second = m_Windows.pViews[1];
    // The second view when swapped and present, otherwise the first, which may be null before
    // Attach.
    return m_bChatSwapped && second != nullptr ? second : m_Windows.pViews[0];
}
