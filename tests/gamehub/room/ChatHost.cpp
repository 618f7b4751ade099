/*
 * Builds a room host that carries the chat: two rich-edit views with message proxies, a combo box
 * for input and a bar of skin buttons, all handed to a CRoomChat whose site records what it sends.
 * OpenChat creates the host window, opens a demo room with its users removed, then calls
 * CreateChat, and it sets the site's local user and clock only after all three succeed. Window
 * messages, commands and notifications go to the chat once it exists. PlaceChat lays the controls
 * out under the user list on each resize, and ViewText, InputText and SelectUser let a test read
 * and drive the windows.
 */
#include "ChatHost.h"

#include "GlobalRoomLobby.h"
#include "RoomTemplateIds.h"
#include "ShellObjects.h"
#include "WindowMessages.h"

#include <richedit.h>

#include <cstdio>
#include <cstring>

namespace {

struct tagHostButton {
    UINT id;
    const char* text;
    bool drop;
};
// The table's order is the bar's left-to-right order, because PlaceChat walks m_Buttons in
// insertion order. The drop flag picks a CDropButton, which gets the wider width.
constexpr tagHostButton kButtons[] = {
    {IDC_ROOM_EXPRESSION, "表情", false}, {IDC_ROOM_COMMAND, "命令", true},  {IDC_ROOM_PREFIX, "前缀", true},
    {IDC_ROOM_OPTION, "选项", false},     {IDC_ROOM_RELATED, "有关", false}, {IDC_ROOM_PRIVATE, "私聊", false},
    {IDC_ROOM_CHAT_TOOL_COLOR, "颜色", false}, {IDC_ROOM_SEND, "发送", false},
};
// A drop button's arrow takes a part of its width.
constexpr int kButtonWidth = 30, kDropButtonWidth = 46, kBarHeight = 24;

}  // namespace

tagRoomUserRecord ChatUser(DWORD userId, const char* name, BYTE member, std::int32_t games, BYTE relation)
{
    tagRoomUserRecord user{};
    user.dwUserID = userId;
    // snprintf truncates a name longer than the buffer and always terminates it.
    std::snprintf(user.szName, sizeof(user.szName), "%s", name);
    std::snprintf(user.szNickname, sizeof(user.szNickname), "%s的昵称", name);
    user.cbMemberFlag = member;
    user.lWinCount = games;
    user.dwExtraValue3 = DWORD(games);
    user.cbRelation = relation;
    user.wTableID = user.wChairID = 0xFFFF;
    user.cbUserStatus = 1;
    return user;
}

CChatHost::CChatHost() = default;

CChatHost::~CChatHost()
{
    // The chat is reset here because members are destroyed in reverse order of declaration.
    // Without this, m_Chat would outlive the views, input, proxies and buttons it was attached to.
    m_Chat.reset();
}

bool CChatHost::OpenChat(DWORD localUserId)
{
    tagDemoRoom room = MakeDemoRoom();
    // The room opens with no users, so a test adds exactly the ones it needs.
    room.Users.clear();
    room.dwLocalUserID = localUserId;
    if (!Create(1000, 700, true) || !OpenRoom(room) || !CreateChat()) return false;
    m_Site.dwLocalUserID = localUserId;
    m_Site.dwNow = 100000;
    return true;
}

bool CChatHost::CreateChat()
{
    // This is a placeholder rectangle; PlaceChat sets the real positions at the end of CreateChat.
    const RECT none{0, 0, 10, 10};
    // The second view is created without WS_VISIBLE, and PlaceChat moves whichever view is
    // visible.
    if (!m_Views[0].Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, none, m_hWnd,
                           IDC_ROOM_CHAT_MESSAGE) ||
        !m_Views[1].Create(WS_CHILD | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, none, m_hWnd,
                           IDC_ROOM_CHAT_MESSAGE2) ||
        !m_Input.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL,
                        RECT{0, 0, 10, 200}, m_hWnd, IDC_ROOM_CHAT_INPUT))
        return false;
    m_Input.SendMessage(CB_LIMITTEXT, 511, 0);
    for (int i = 0; i < 2; ++i) {
        m_Views[i].SetBackgroundColour(RGB(255, 255, 255));
        // ENM_LINK is added to the existing mask, so link clicks arrive as notifications that
        // OnNotify passes to the chat.
        m_Views[i].SendMessage(EM_SETEVENTMASK, 0, m_Views[i].SendMessage(EM_GETEVENTMASK, 0, 0) | ENM_LINK);
        if (!m_Proxies[i].CreateInstance() || !m_Proxies[i]->SetRichEditHwnd(&m_Views[i])) return false;
        tagChatFormat format{};
        format.crBracket = RGB(0, 0, 255);
        format.crSystem = RGB(255, 0, 0);
        m_Proxies[i]->SetDefaultFormat(&format);
    }
    for (const tagHostButton& entry : kButtons) {
        std::unique_ptr<CSkinButton> button(entry.drop ? new CDropButton() : new CSkinButton());
        if (!button->Create(entry.text, WS_CHILD | WS_VISIBLE, none, m_hWnd, entry.id)) return false;
        m_Buttons.push_back(std::move(button));
    }
    m_UserList.SetListDisplay(g_GlobalOption.m_UserProfile.m_ListDisplay);
    // The chat is made after the buttons, because Button returns null for an ID that is not yet
    // created.
    m_Chat = std::make_unique<CRoomChat>(m_Site, GetGlobalRoomLobby());
    tagRoomChatWindows windows;
    windows.pRoom = this;
    windows.pInput = &m_Input;
    windows.pViews[0] = &m_Views[0];
    windows.pViews[1] = &m_Views[1];
    windows.pProxies[0] = m_Proxies[0].GetInterface();
    windows.pProxies[1] = m_Proxies[1].GetInterface();
    windows.pWhisper = Button(IDC_ROOM_PRIVATE);
    windows.pSwap = Button(IDC_ROOM_RELATED);
    windows.pUsers = &m_UserManager;
    windows.pUserList = &m_UserList;
    m_Chat->Attach(windows);
    RECT client = GetClientRect();
    // Lays out once now, since an earlier OnSize returned early while the views did not exist.
    PlaceChat(client.right, client.bottom);
    return true;
}

CSkinButton* CChatHost::Button(UINT id) const
{
    for (const auto& button : m_Buttons)
        if (::GetDlgCtrlID(button->GetSafeHwnd()) == int(id)) return button.get();
    return nullptr;
}

void CChatHost::OnSize(UINT type, int cx, int cy)
{
    CRoomHost::OnSize(type, cx, cy);
    PlaceChat(cx, cy);
}

// Under the user list in the right column: the views, the bar, the input.
void CChatHost::PlaceChat(int width, int height)
{
    // Does nothing before CreateChat or at zero width.
    if (m_Views[0].GetSafeHwnd() == nullptr || width <= 0) return;
    RECT list{};
    ::GetWindowRect(m_UserList.GetSafeHwnd(), &list);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&list), 2);
    // For example, height 700 gives inputTop 674 and barTop 648, so the view spans from
    // list.bottom+4 down to 646.
    const int left = list.left, right = list.right, inputTop = height - kBarHeight - 2;
    const int barTop = inputTop - kBarHeight - 2;
    CSkinRichEdit& front = ::IsWindowVisible(m_Views[1].GetSafeHwnd()) ? m_Views[1] : m_Views[0];
    front.MoveWindow(left, list.bottom + 4, right - left, barTop - list.bottom - 6);
    int x = left;
    for (const auto& button : m_Buttons) {
        const int wide = dynamic_cast<CDropButton*>(button.get()) != nullptr ? kDropButtonWidth : kButtonWidth;
        button->MoveWindow(x, barTop, wide, kBarHeight);
        x += wide + 2;
    }
    // The height of 200 includes the combo's drop-down list.
    m_Input.MoveWindow(left, inputTop, right - left, 200);
}

LRESULT CChatHost::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Only these three messages reach the chat, and only once it exists. Every other message falls
    // through to the base host.
    if ((msg == WM_EXPRESSION_CHOSEN || msg == WM_ROOM_CHAT_MENU || msg == WM_ROOM_CHAT_LINK_MENU) && m_Chat != nullptr) {
        m_Chat->OnMessage(msg, wParam, lParam);
        return 0;
    }
    return CRoomHost::WindowProc(msg, wParam, lParam);
}

bool CChatHost::OnCommand(UINT id, UINT code, HWND)
{
    return m_Chat != nullptr && m_Chat->OnCommand(id, code);
}

bool CChatHost::OnNotify(NMHDR* header, LRESULT* result)
{
    if (m_Chat == nullptr || !m_Chat->OnNotify(header)) return false;
    *result = 0;
    return true;
}

std::string CChatHost::ViewText(int view) const
{
    const HWND edit = m_Views[view].GetSafeHwnd();
    GETTEXTLENGTHEX length{GTL_NUMBYTES | GTL_PRECISE, CP_ACP};
    // Gets the length in bytes for the ANSI code page. The buffer adds one byte for the terminator
    // and treats a negative result as zero.
    const LRESULT bytes = ::SendMessageA(edit, EM_GETTEXTLENGTHEX, WPARAM(&length), 0);
    std::string text(std::size_t(bytes > 0 ? bytes : 0) + 1, '\0');
    GETTEXTEX get{DWORD(text.size()), GT_DEFAULT, CP_ACP, nullptr, nullptr};
    ::SendMessageA(edit, EM_GETTEXTEX, WPARAM(&get), LPARAM(text.data()));
    // Trims the string to the first NUL.
    text.resize(std::strlen(text.c_str()));
    return text;
}

std::string CChatHost::InputText() const
{
    // 600 bytes covers the input's 511-character limit.
    char text[600] = "";
    ::GetWindowTextA(m_Input.GetSafeHwnd(), text, sizeof(text));
    return text;
}

void CChatHost::SelectUser(DWORD userId)
{
    IUserItem* user = userId != 0 ? m_UserManager.FindUserItemByID(userId) : nullptr;
    LVITEMA state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageA(m_UserList.GetSafeHwnd(), LVM_SETITEMSTATE, WPARAM(-1), LPARAM(&state));
    const int row = user != nullptr ? m_UserList.FindUserRow(user) : -1;
    // A userId of 0, an unknown ID or a user with no row leaves nothing selected.
    if (row < 0) return;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageA(m_UserList.GetSafeHwnd(), LVM_SETITEMSTATE, WPARAM(row), LPARAM(&state));
}
