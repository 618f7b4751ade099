#include "RoomChat.h"

#include "ChatLines.h"
#include "ClientUserManager.h"
#include "ColourPopup.h"
#include "DlgChatCommand.h"
#include "DropButton.h"
#include "DlgChatCommandUsed.h"
#include "DlgChatFont.h"
#include "DlgChatMessageFilter.h"
#include "DlgChatPrefix.h"
#include "DlgUserDisplay.h"
#include "DlgUserInout.h"
#include "GlobalAttemper.h"
#include "GlobalOption.h"
#include "GlobalUnits.h"
#include "PortalAddress.h"
#include "ReceivedChat.h"
#include "RoomTemplateIds.h"
#include "ShellObjects.h"
#include "SkinButton.h"
#include "SkinComboBox.h"
#include "SkinRichEdit.h"
#include "UserListView.h"
#include "WindowMessages.h"

#include <shellapi.h>

#include <cstdint>
#include <set>

namespace {

constexpr const char* kSwappedImage = "\\room\\Related_1.bmp";
constexpr const char* kUnswappedImage = "\\room\\Related.bmp";
constexpr std::size_t kTargetNameMax = 31;
constexpr DWORD kActionGames = 100;
constexpr int kColourRise = 150;
constexpr int kExpressionGap = 2;

std::set<std::uint64_t>& LiveChats()
{
    static std::set<std::uint64_t> chats;
    return chats;
}

std::uint64_t NextChatSerial()
{
    static std::uint64_t serial = 0;
    return ++serial;
}

std::string NickAndName(const tagRoomUserRecord& user)
{
    return std::string(FieldText(user.szNickname)) + "[" + std::string(FieldText(user.szName)) + "]";
}

bool IsWebLink(const std::string& text)
{
    static constexpr char kScheme[] = "http://";
    if (text.size() <= 7) return false;
    for (std::size_t i = 0; i < 7; ++i)
        if (char(tolower(static_cast<unsigned char>(text[i]))) != kScheme[i]) return false;
    return true;
}

}  // namespace

CRoomChat::CRoomChat(IRoomChatSite& site, CGlobalOption& options)
    : m_Site(site), m_Options(options), m_Limiter(site.GetChatTickCount()), m_Serial(NextChatSerial())
{
    LiveChats().insert(m_Serial);
}

CRoomChat::~CRoomChat()
{
    LiveChats().erase(m_Serial);
}

bool CRoomChat::IsAlive(std::uint64_t serial)
{
    return LiveChats().count(serial) != 0;
}

void CRoomChat::Attach(const tagRoomChatWindows& windows)
{
    m_Windows = windows;
}

// ---------------------------------------------------------------------------
// The room's messages

bool CRoomChat::OnCommand(UINT id, UINT code)
{
    switch (id) {
    case IDC_ROOM_SEND: OnSendButton(); return true;
    case IDC_ROOM_EXPRESSION: ShowExpression(); return true;
    case IDC_ROOM_CHAT_TOOL_COLOR: ShowColourPicker(); return true;
    case IDC_ROOM_CHAT_TOOL_CLEAR:
        if (m_Windows.pProxies[0] != nullptr) m_Windows.pProxies[0]->CleanScreen();
        return true;
    case IDC_ROOM_COMMAND:
        if (code == DROP_NOTIFY_DROP) ShowHistoryMenu();
        else ChooseCommand(SelectedUserID(), false);
        return true;
    case IDM_CHAT_CHOOSE_COMMAND: ChooseCommand(SelectedUserID(), false); return true;
    case IDC_ROOM_PREFIX:
        if (code == DROP_NOTIFY_DROP) ShowPrefixMenu();
        else ChoosePrefix();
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
    CSkinRichEdit* first = m_Windows.pViews[0];
    if (first != nullptr && header->hwndFrom == first->GetSafeHwnd()) {
        if (header->code == CSkinRichEdit::kRightClickCode) {
            if (!m_Site.IsMatchRoom() && m_Windows.pRoom != nullptr)
                ::PostMessageA(m_Windows.pRoom->GetSafeHwnd(), WM_ROOM_CHAT_MENU, 0, 0);
            return true;
        }
        if (header->code == EN_LINK) {
            OnLink(*reinterpret_cast<const ENLINK*>(header));
            return true;
        }
        return false;
    }
    const CUserListView* list = m_Windows.pUserList;
    if (list != nullptr && header->hwndFrom == list->GetSafeHwnd() && header->code == NM_DBLCLK) {
        IUserItem* user = SelectedUser();
        if (user != nullptr && user->GetUserID() != m_Site.GetLocalUserID()) SetChatTarget(user->GetUserRecord());
        return false;  // the list's other handling goes on
    }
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
    const tagChatGate gate = m_Limiter.OnSend(m_Site.GetChatTickCount());
    if (gate.Gate != enChatGate::Send) {
        InsertSystemLine(kChatViewFirst | kChatViewSecond, CChatRateLimiter::PauseText(gate.nSecondsLeft));
        return;
    }
    DWORD target = m_dwChatTargetID;
    if (IUserItem* selected = SelectedUser()) target = selected->GetUserID();
    const std::string text = InputText();
    if (!text.empty()) {
        char filtered[kChatActionTextSize] = "";
        g_GlobalAttemper.ParseWord(text.c_str(), filtered, int(sizeof(filtered)));
        SetInput("");
        SendUserChat(target, filtered, m_bWhisper);
    }
    FocusInput();
}

bool CRoomChat::SendUserChat(DWORD targetId, const char* text, bool whisper)
{
    if (text == nullptr) return false;
    if (IsChatActionLine(text)) return SendChatAction(text, targetId);
    const tagRoomUserRecord* local = LocalUser();
    if (local == nullptr) return false;
    const tagRoomUserRecord* whisperTarget = whisper ? FindUser(targetId) : nullptr;
    const CUserProfile& profile = m_Options.m_UserProfile;
    const tagChatLines lines =
        ComposeUserChat(*local, whisperTarget, profile.GetCurrentPrefix(), profile.GetChatFontTag(), text);
    InsertMarkup(kChatViewFirst | kChatViewSecond, lines.strShow);
    const RoomBytes message = BuildUserChat(local->dwUserID, targetId, whisper, lines.strSend);
    m_Site.SendChatPacket(message.data(), WORD(message.size()));
    return true;
}

bool CRoomChat::SendChatAction(const char* text, DWORD targetId)
{
    if (text == nullptr || *text == '\0') return false;
    const tagRoomUserRecord* local = LocalUser();
    if (local == nullptr) return false;
    if (local->cbMemberFlag == 0 && local->dwExtraValue3 < kActionGames) {
        InsertSystemLine(kChatViewFirst | kChatViewSecond, ChatActionRefusedText(kPortalAddress));
        return true;
    }
    CUserProfile& profile = m_Options.m_UserProfile;
    IChatElementContainer* commands = profile.GetChatCommandContainer();
    const std::string name(ChatActionName(text));
    tagChatElement* command = commands != nullptr ? commands->FindElement(name.c_str()) : nullptr;
    if (command == nullptr || m_Windows.pProxies[0] == nullptr) return false;
    const tagChatActionParts parts = ChatActionParts(*command, *local, FindUser(targetId));
    char action[kChatActionTextSize] = "";
    m_Windows.pProxies[0]->FormatGreeting(action, sizeof(action), parts.strPattern.c_str(), parts.strFirst.c_str(),
                                          parts.strSecond.c_str(), FALSE);
    const tagChatLines lines = ComposeChatAction(*local, profile.GetChatFontTag(), action);
    const RoomBytes message = BuildUserChat(local->dwUserID, targetId, false, lines.strSend);
    m_Site.SendChatPacket(message.data(), WORD(message.size()));
    InsertMarkup(kChatViewFirst | kChatViewSecond, lines.strShow);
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
    m_strChatTarget = std::string(FieldText(user->szName)).substr(0, kTargetNameMax);
    SetInput(ChatTargetInput(*user));
    FocusInput();
    return true;
}

// ---------------------------------------------------------------------------
// Receiving

bool CRoomChat::OnUserChat(const void* data, WORD size)
{
    tagChatDelivery delivery;
    const ChatUserLookup find = [this](DWORD userId) { return FindUser(userId); };
    if (!ReceiveUserChat(data, size, find, LocalUser(), m_Options.m_UserProfile.m_dwChatFilter, delivery)) return false;
    if (delivery.cbViews != kChatViewNone) InsertMarkup(delivery.cbViews, delivery.strText);
    return true;
}

// ---------------------------------------------------------------------------
// The chat bar

void CRoomChat::ShowExpression()
{
    if (m_Windows.pRoom == nullptr) return;
    if (GetExpression() == nullptr && !m_ExpressionHelper.CreateInstance()) return;
    IExpression* picker = GetExpression();
    HWND window = picker->GetExpressionHwnd();
    if ((window == nullptr || !::IsWindow(window)) && !picker->CreateExpressionWnd(m_Windows.pRoom)) return;
    const RECT button = ScreenRect(IDC_ROOM_EXPRESSION);
    const SIZE size = picker->GetExpressionSize();
    picker->ShowExpressionWnd(button.left, button.top - kExpressionGap - size.cy);
}

void CRoomChat::ShowColourPicker()
{
    if (m_Windows.pRoom == nullptr) return;
    const RECT button = ScreenRect(IDC_ROOM_CHAT_TOOL_COLOR);
    // The picker deletes itself when its choice ends.
    new CColourPopup(POINT{button.left, button.top - kColourRise}, m_Options.m_crChatTX, m_Windows.pRoom, 0,
                     "默认颜色", "更多颜色");
}

void CRoomChat::ChooseCommand(DWORD targetId, bool makeTarget)
{
    CUserProfile& profile = m_Options.m_UserProfile;
    const std::uint64_t serial = m_Serial;
    CDlgChatCommand dialog(profile.GetChatCommandContainer(), m_Windows.pRoom);
    const INT_PTR answer = dialog.DoModal();
    if (!IsAlive(serial) || answer != IDOK || dialog.m_strCommand.empty()) return;
    profile.AddCommandHistory(dialog.m_strCommand.c_str());
    std::string input = "``" + dialog.m_strCommand + " ";
    if (const tagRoomUserRecord* target = FindUser(targetId)) {
        input += makeTarget ? NickAndName(*target) : std::string(FieldText(target->szName));
        if (makeTarget) m_dwChatTargetID = targetId;
    }
    SetInput(input);
    FocusInput();
}

void CRoomChat::ShowHistoryMenu()
{
    const std::vector<std::string> history = m_Options.m_UserProfile.m_CommandHistory;
    HMENU menu = CreatePopupMenu();
    for (std::size_t i = 0; i < history.size(); ++i)
        AppendMenuA(menu, MF_STRING, IDM_CHAT_HISTORY_FIRST + i, history[i].c_str());
    const RECT button = ScreenRect(IDC_ROOM_COMMAND);
    const UINT chosen = TrackMenu(menu, button.left, button.top, TPM_BOTTOMALIGN);
    DestroyMenu(menu);
    if (chosen < IDM_CHAT_HISTORY_FIRST || chosen >= IDM_CHAT_HISTORY_FIRST + history.size()) return;
    const DWORD selected = SelectedUserID();
    SendChatAction(history[chosen - IDM_CHAT_HISTORY_FIRST].c_str(), selected != 0 ? selected : m_dwChatTargetID);
}

bool CRoomChat::SelectPrefix(int index)
{
    CUserProfile& profile = m_Options.m_UserProfile;
    const tagRoomUserRecord* local = LocalUser();
    if (index >= 0 && (local == nullptr || !IsChatAllowed(*local))) {
        profile.m_nPrefixIndex = -1;
        InsertSystemLine(kChatViewFirst | kChatViewSecond, ChatPrefixRefusedText(kPortalAddress));
        return false;
    }
    profile.m_nPrefixIndex = index < 0 ? -1 : index;
    return true;
}

void CRoomChat::ChoosePrefix()
{
    CUserProfile& profile = m_Options.m_UserProfile;
    const std::uint64_t serial = m_Serial;
    CDlgChatPrefix dialog(profile.GetChatPrefixContainer(), profile.m_nPrefixIndex, m_Windows.pRoom);
    const INT_PTR answer = dialog.DoModal();
    if (!IsAlive(serial) || answer != IDOK) return;
    SelectPrefix(dialog.m_nPrefixIndex);
}

void CRoomChat::ShowPrefixMenu()
{
    CUserProfile& profile = m_Options.m_UserProfile;
    IChatElementContainer* prefixes = profile.GetChatPrefixContainer();
    const int count = prefixes != nullptr ? prefixes->GetElementCount() : 0;
    const int selected = profile.m_nPrefixIndex >= 0 && profile.m_nPrefixIndex < count ? profile.m_nPrefixIndex : -1;
    HMENU menu = CreatePopupMenu();
    for (int i = 0; i < count; ++i) {
        const tagChatElement* prefix = prefixes->GetElementAt(i);
        AppendMenuA(menu, MF_STRING | (i == selected ? MF_CHECKED : 0), IDM_CHAT_PREFIX_FIRST + UINT(i),
                    prefix != nullptr ? prefix->strName.c_str() : "");
    }
    AppendMenuA(menu, MF_STRING | (selected < 0 ? MF_CHECKED : 0), IDM_CHAT_PREFIX_FIRST + UINT(count), "无前缀");
    const RECT button = ScreenRect(IDC_ROOM_PREFIX);
    const UINT chosen = TrackMenu(menu, button.left, button.top, TPM_BOTTOMALIGN);
    DestroyMenu(menu);
    if (chosen < IDM_CHAT_PREFIX_FIRST || chosen > IDM_CHAT_PREFIX_FIRST + UINT(count)) return;
    const int index = int(chosen - IDM_CHAT_PREFIX_FIRST);
    SelectPrefix(index == count ? -1 : index);
}

void CRoomChat::ShowOptionMenu()
{
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, IDM_CHAT_USER_DISPLAY, "用户显示设置");
    AppendMenuA(menu, MF_STRING, IDM_CHAT_FONT, "字体及颜色设置");
    AppendMenuA(menu, MF_STRING, IDM_CHAT_FILTER, "信息过滤设置");
    const RECT button = ScreenRect(IDC_ROOM_OPTION);
    const UINT chosen = TrackMenu(menu, button.left, button.top, TPM_BOTTOMALIGN);
    DestroyMenu(menu);

    CUserProfile& profile = m_Options.m_UserProfile;
    const std::uint64_t serial = m_Serial;
    if (chosen == IDM_CHAT_USER_DISPLAY) {
        tagListDisplay* records[kListDisplayCount];
        for (int i = 0; i < kListDisplayCount; ++i) records[i] = &profile.m_ListDisplay[i];
        CDlgUserDisplay dialog(records, kListDisplayCount, m_Windows.pRoom);
        if (dialog.DoModal() == IDOK && IsAlive(serial) && m_Windows.pUserList != nullptr)
            ::InvalidateRect(m_Windows.pUserList->GetSafeHwnd(), nullptr, TRUE);
    } else if (chosen == IDM_CHAT_FONT) {
        CHARFORMAT2A format = AsCharFormat(profile.m_ChatFormat);
        CDlgChatFont dialog(&format, m_Windows.pRoom);
        if (dialog.DoModal() == IDOK && IsAlive(serial)) profile.m_ChatFormat = AsChatFormat(format);
    } else if (chosen == IDM_CHAT_FILTER) {
        CDlgChatMessageFilter dialog(profile.m_dwChatFilter, m_Windows.pRoom);
        if (dialog.DoModal() == IDOK && IsAlive(serial)) profile.m_dwChatFilter = dialog.GetChatFilter();
    }
}

void CRoomChat::ShowUserInout()
{
    CUserProfile& profile = m_Options.m_UserProfile;
    const std::uint64_t serial = m_Serial;
    CDlgUserInout dialog(profile.m_strEnterMsg.c_str(), profile.m_strLeaveMsg.c_str(), profile.m_nShowInOut,
                         m_Windows.pRoom);
    if (dialog.DoModal() != IDOK || !IsAlive(serial)) return;
    profile.m_strEnterMsg = dialog.m_strEnter;
    profile.m_strLeaveMsg = dialog.m_strLeave;
    profile.m_nShowInOut = dialog.m_bShowInout;
}

void CRoomChat::ShowCommandsUsed()
{
    CUserProfile& profile = m_Options.m_UserProfile;
    CDlgChatCommandUsed dialog(&profile.m_CommandHistory, profile.GetChatCommandContainer(), m_Windows.pRoom);
    dialog.DoModal();
}

void CRoomChat::ToggleWhisper()
{
    if (m_Windows.pWhisper == nullptr) return;
    m_Windows.pWhisper->_SetCheck(!m_Windows.pWhisper->_GetCheck());
    m_bWhisper = m_Windows.pWhisper->_GetCheck();
}

void CRoomChat::SwapViews()
{
    CSkinRichEdit* first = m_Windows.pViews[0];
    CSkinRichEdit* second = m_Windows.pViews[1];
    if (first == nullptr || second == nullptr) return;
    m_bChatSwapped = !m_bChatSwapped;
    if (m_Windows.pSwap != nullptr)
        m_Windows.pSwap->SetButtonImage((g_GlobalUnits.GetResDirectory() +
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
// The first view's menu and links

void CRoomChat::ShowViewMenu()
{
    CSkinRichEdit* front = FrontView();
    if (front == nullptr || m_Site.IsMatchRoom()) return;
    CHARRANGE selection{};
    ::SendMessageA(front->GetSafeHwnd(), EM_EXGETSEL, 0, LPARAM(&selection));
    const std::vector<std::string> history = m_Options.m_UserProfile.m_CommandHistory;

    HMENU special = CreatePopupMenu();
    AppendMenuA(special, MF_STRING, IDM_CHAT_CLEAR, "清屏\t(`clear)");
    AppendMenuA(special, MF_STRING | MF_GRAYED, IDM_CHAT_SEARCH, "找人\t(`search)");
    AppendMenuA(special, MF_STRING | MF_GRAYED, IDM_CHAT_TELL, "传音\t(`tell)");
    AppendMenuA(special, MF_STRING, IDM_CHAT_SAVE, "保存聊天内容\t(`save)");
    HMENU mine = CreatePopupMenu();
    for (std::size_t i = 0; i < history.size(); ++i)
        AppendMenuA(mine, MF_STRING, IDM_CHAT_HISTORY_FIRST + i, history[i].c_str());
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING | (selection.cpMin == selection.cpMax ? MF_GRAYED : 0), IDM_CHAT_COPY,
                "复制(&C)\tCtrl+C");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_POPUP, UINT_PTR(special), "特殊动作");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, IDM_CHAT_COMMANDS_USED, "编辑常用动作");
    AppendMenuA(menu, MF_STRING, IDM_CHAT_CHOOSE_COMMAND, "选择命令");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_POPUP, UINT_PTR(mine), "我的动作");
    POINT at{};
    ::GetCursorPos(&at);
    const UINT chosen = TrackMenu(menu, at.x, at.y, TPM_TOPALIGN);
    DestroyMenu(menu);  // and its pop-ups

    DWORD target = SelectedUserID();
    if (target == 0) target = m_Site.GetLocalUserID();
    switch (chosen) {
    case IDM_CHAT_COPY: ::SendMessageA(front->GetSafeHwnd(), WM_COPY, 0, 0); return;
    case IDM_CHAT_CLEAR:
        for (IMessageProxy* proxy : m_Windows.pProxies)
            if (proxy != nullptr) proxy->CleanScreen();
        return;
    case IDM_CHAT_SAVE: front->SaveMessage(nullptr); return;
    case IDM_CHAT_COMMANDS_USED: ShowCommandsUsed(); return;
    case IDM_CHAT_CHOOSE_COMMAND: ChooseCommand(target, true); return;
    default:
        if (chosen >= IDM_CHAT_HISTORY_FIRST && chosen < IDM_CHAT_HISTORY_FIRST + history.size())
            SendChatAction(history[chosen - IDM_CHAT_HISTORY_FIRST].c_str(), target);
        return;
    }
}

void CRoomChat::OnLink(const ENLINK& link)
{
    if (link.msg != WM_LBUTTONDOWN && link.msg != WM_LBUTTONDBLCLK && link.msg != WM_RBUTTONDOWN) return;
    const LONG length = link.chrg.cpMax - link.chrg.cpMin;
    if (length <= 0 || length > 1024) return;
    std::string text(std::size_t(length) * 2 + 2, '\0');
    TEXTRANGEA range{link.chrg, text.data()};
    const LRESULT copied = ::SendMessageA(link.nmhdr.hwndFrom, EM_GETTEXTRANGE, 0, LPARAM(&range));
    text.resize(std::size_t(copied > 0 ? copied : 0));
    if (text.empty()) return;
    if (link.msg == WM_LBUTTONDOWN) {
        if (IsWebLink(text)) {
            ::ShellExecuteA(nullptr, "open", text.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
            return;
        }
        IUserItem* user = FindUserByName(text);
        CUserListView* list = m_Windows.pUserList;
        const int row = user != nullptr && list != nullptr ? list->FindUserRow(user) : -1;
        if (row < 0) return;
        LVITEMA state{};
        state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageA(list->GetSafeHwnd(), LVM_SETITEMSTATE, WPARAM(row), LPARAM(&state));
        ::SendMessageA(list->GetSafeHwnd(), LVM_ENSUREVISIBLE, WPARAM(row), FALSE);
    } else if (link.msg == WM_LBUTTONDBLCLK) {
        if (IUserItem* user = FindUserByName(text)) SetChatTarget(user->GetUserRecord());
    } else {
        m_strLinkName = text;
        ::GetCursorPos(&m_ptLink);
        if (m_Windows.pRoom != nullptr) ::PostMessageA(m_Windows.pRoom->GetSafeHwnd(), WM_ROOM_CHAT_LINK_MENU, 0, 0);
    }
}

void CRoomChat::ShowLinkMenu()
{
    if (m_strLinkName.empty() || !m_ShowUserMenu) return;
    IUserItem* user = FindUserByName(m_strLinkName);
    m_strLinkName.clear();
    m_ShowUserMenu(user, m_ptLink.x, m_ptLink.y);
}

// ---------------------------------------------------------------------------

RECT CRoomChat::ScreenRect(UINT id) const
{
    RECT rect{};
    HWND room = m_Windows.pRoom != nullptr ? m_Windows.pRoom->GetSafeHwnd() : nullptr;
    HWND control = room != nullptr ? ::GetDlgItem(room, int(id)) : nullptr;
    if (control == nullptr && m_Windows.pInput != nullptr) control = m_Windows.pInput->GetSafeHwnd();
    ::GetWindowRect(control != nullptr ? control : room, &rect);
    return rect;
}

UINT CRoomChat::TrackMenu(HMENU menu, int x, int y, UINT align) const
{
    HWND owner = m_Windows.pRoom != nullptr ? m_Windows.pRoom->GetSafeHwnd() : nullptr;
    if (owner == nullptr) return 0;
    ::SetForegroundWindow(owner);
    const UINT chosen = UINT(::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | align, x, y, 0,
                                              owner, nullptr));
    ::PostMessageA(owner, WM_NULL, 0, 0);
    return chosen;
}

const tagRoomUserRecord* CRoomChat::LocalUser() const
{
    return FindUser(m_Site.GetLocalUserID());
}

const tagRoomUserRecord* CRoomChat::FindUser(DWORD userId) const
{
    if (userId == 0 || m_Windows.pUsers == nullptr) return nullptr;
    IUserItem* user = m_Windows.pUsers->FindUserItemByID(userId);
    return user != nullptr ? user->GetUserRecord() : nullptr;
}

IUserItem* CRoomChat::FindUserByName(const std::string& name) const
{
    if (m_Windows.pUsers == nullptr) return nullptr;
    for (WORD i = 0; IUserItem* user = m_Windows.pUsers->GetUserItemAt(i); ++i)
        if (FieldText(user->GetUserRecord()->szName) == name) return user;
    return nullptr;
}

IUserItem* CRoomChat::SelectedUser() const
{
    CUserListView* list = m_Windows.pUserList;
    const int row = list != nullptr ? list->GetSelectedItem() : -1;
    if (row < 0) return nullptr;
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    if (!::SendMessageA(list->GetSafeHwnd(), LVM_GETITEMA, 0, LPARAM(&item))) return nullptr;
    return reinterpret_cast<IUserItem*>(item.lParam);
}

DWORD CRoomChat::SelectedUserID() const
{
    IUserItem* user = SelectedUser();
    return user != nullptr ? user->GetUserID() : 0;
}

void CRoomChat::InsertMarkup(BYTE views, const std::string& markup)
{
    for (int i = 0; i < 2; ++i)
        if ((views & (i == 0 ? kChatViewFirst : kChatViewSecond)) && m_Windows.pProxies[i] != nullptr)
            m_Windows.pProxies[i]->InsertMarkup(markup.c_str(), nullptr);
}

void CRoomChat::InsertSystemLine(BYTE views, const std::string& text)
{
    for (int i = 0; i < 2; ++i)
        if ((views & (i == 0 ? kChatViewFirst : kChatViewSecond)) && m_Windows.pProxies[i] != nullptr)
            m_Windows.pProxies[i]->InsertSystemString(text.c_str(), 0);
}

void CRoomChat::SetInput(const std::string& text)
{
    if (m_Windows.pInput == nullptr) return;
    HWND input = m_Windows.pInput->GetSafeHwnd();
    ::SetWindowTextA(input, text.c_str());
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
    CSkinRichEdit* second = m_Windows.pViews[1];
    if (second != nullptr && second->GetSafeHwnd() != nullptr && ::IsWindowVisible(second->GetSafeHwnd()))
        return second;
    return m_Windows.pViews[0];
}
