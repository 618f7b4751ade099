/*
 * Builds the room's chat controls and hands them to the chat. CreateViews makes the two read-only
 * rich edit views, only the first visible, and the drop-down input; CreateChatBar makes the tool
 * bar and the chat bar's buttons from kChatButtons. InitWindows, run after CreateViews, limits and
 * fills the input and sets up the views' margins and link events. Windows collects the controls,
 * proxies, user manager and list into the tagRoomChatWindows that CRoomChat::Attach takes.
 * ApplyChatLayout switches five buttons' images between the two layouts; the buttons are owned
 * here and indexed in enChatBarButton's order.
 */
#include "RoomChatControls.h"

#include "DropButton.h"
#include "RoomTemplateIds.h"

#include <richedit.h>

namespace {

// The chat input's preset phrases.
constexpr const char* kPhrases[] = {
    "快点吧我等的花儿也谢了",
    "大家好，很高兴见到各位！",
    "怎么又断线了，网络太差了...",
    "不要走，决战到天亮。",
    "和你合作真是太愉快了...",
    "我们交个朋友，能告诉我你的联系方式吗？",
    "你是MM,还是GG?",
    "快点，花儿都凋谢了！",
    "痛快，痛快，来十斤牛肉，八碗好酒！",
    "不要吵了，有什么好吵的...",
    "再见了，我会想念大家的！BYE",
};

// drop selects a CDropButton with an arrow image instead of a plain skin button.
struct tagChatButtonLook {
    UINT id;
    const char* image;
    const char* tip;
    bool drop;
};
// In the order of enChatBarButton.
constexpr tagChatButtonLook kChatButtons[ChatButtonCount] = {
    {IDC_ROOM_EXPRESSION, "\\room\\Expression_1.bmp", "表情", false},
    {IDC_ROOM_COMMAND, "\\room\\Command_1.bmp", "聊天命令", true},
    {IDC_ROOM_PREFIX, "\\room\\Prefix_1.bmp", "前缀", true},
    {IDC_ROOM_OPTION, "\\room\\Option_1.bmp", "聊天选择", false},
    {IDC_ROOM_SPEAKER, "\\room\\Speaker.bmp", "小喇叭", false},
    {IDC_ROOM_RELATED, "\\room\\Related.bmp", "与我有关", false},
    {IDC_ROOM_MANAGE, "\\room\\Manage.bmp", "网管室", false},
    {IDC_ROOM_SEND, "\\room\\Send_1.bmp", "发送", false},
    {IDC_ROOM_PRIVATE, "\\room\\Private.bmp", "私聊", false},
    {IDC_ROOM_CHAT_LAYOUT, "\\room\\chat_layout.bmp", "切换窗口模式", false},
};

struct tagChatLayoutImage {
    int nButton;
    const char* pszMode;    // the layout mode under the tables
    const char* pszColumn;  // the chat in the right column
    bool bDrop;
};
// Only these five buttons change with the layout; bDrop must match kChatButtons' drop for the same
// button, since ApplyChatLayout casts on it.
constexpr tagChatLayoutImage kChatLayoutImages[] = {
    {ChatButtonExpression, "\\room\\Expression.bmp", "\\room\\Expression_1.bmp", false},
    {ChatButtonCommand, "\\room\\Command.bmp", "\\room\\Command_1.bmp", true},
    {ChatButtonPrefix, "\\room\\prefix.bmp", "\\room\\Prefix_1.bmp", true},
    {ChatButtonOption, "\\room\\option.bmp", "\\room\\Option_1.bmp", false},
    {ChatButtonSend, "\\room\\Send.bmp", "\\room\\Send_1.bmp", false},
};

}  // namespace

UINT CRoomChatControls::ButtonId(int button)
{
    // An index out of range gives 0 here, an empty tip below and a null button in GetButton.
    return button >= 0 && button < ChatButtonCount ? kChatButtons[button].id : 0;
}

const char* CRoomChatControls::ButtonTip(int button)
{
    return button >= 0 && button < ChatButtonCount ? kChatButtons[button].tip : "";
}

CSkinButton* CRoomChatControls::GetButton(int button) const
{
    return button >= 0 && button < ChatButtonCount ? m_pChatButtons[button].get() : nullptr;
}

void CRoomChatControls::CreateViews(HWND room)
{
    // All three controls start with empty rectangles; nothing here sizes them.
    const RECT none{0, 0, 0, 0};
    m_ChatMessage.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, none, room,
                         IDC_ROOM_CHAT_MESSAGE);
    // The second view starts hidden; SwapViews shows it.
    m_ChatMessage2.Create(WS_CHILD | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, none, room,
                          IDC_ROOM_CHAT_MESSAGE2);
    m_ChatInput.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL,
                       RECT{0, 0, 0, 200}, room, IDC_ROOM_CHAT_INPUT);
}

void CRoomChatControls::CreateChatBar(HWND room, const std::string& res)
{
    m_ChatToolBar.LoadBackImage((res + "\\room\\Chat\\bg.bmp").c_str(), true);
    // The tool items are added only when the tool bar's window was created.
    if (m_ChatToolBar.Create(WS_CHILD, RECT{0, 0, 0, 0}, room)) {
        m_ChatToolBar.SetItemSpace(2);
        m_ChatToolBar.AddToolItem(IDC_ROOM_EXPRESSION, 3, (res + "\\room\\Chat\\face.png").c_str(), "", 0);
        m_ChatToolBar.AddToolItem(IDC_ROOM_CHAT_TOOL_COLOR, 3, (res + "\\room\\Chat\\color.png").c_str(), "", 0);
        m_ChatToolBar.AddToolItem(IDC_ROOM_CHAT_TOOL_CLEAR, 3, (res + "\\room\\Chat\\clear.png").c_str(), "", 0);
    }
    for (int i = 0; i < ChatButtonCount; ++i) {
        const tagChatButtonLook& entry = kChatButtons[i];
        m_pChatButtons[i] = entry.drop ? std::make_unique<CDropButton>() : std::make_unique<CSkinButton>();
        CSkinButton* button = m_pChatButtons[i].get();
        // A button whose window fails keeps its object without an image; GetButton still returns
        // it, and ApplyChatLayout skips it for having no window.
        if (!button->Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{0, 0, 20, 20}, room, entry.id)) continue;
        if (entry.drop)
            static_cast<CDropButton*>(button)->SetButtonImage((res + entry.image).c_str(),
                                                             (res + "\\room\\Drop_1.bmp").c_str(), true);
        else
            button->SetButtonImage((res + entry.image).c_str(), true, false, RGB(255, 0, 255));
    }
}

void CRoomChatControls::InitWindows()
{
    // The input takes at most 511 characters, the most a chat line sends.
    m_ChatInput.SendMessage(CB_LIMITTEXT, 511, 0);
    for (const char* phrase : kPhrases) m_ChatInput.SendMessage(CB_ADDSTRING, 0, LPARAM(phrase));
    for (CSkinRichEdit* view : {&m_ChatMessage, &m_ChatMessage2}) {
        view->SetBackgroundColour(RGB(255, 255, 255));
        RECT inner = view->GetClientRect();
        // A 2-pixel margin inside each view, taken from its client rectangle at this moment.
        InflateRect(&inner, -2, -2);
        view->SendMessage(EM_SETRECT, 0, LPARAM(&inner));
        // ENM_LINK is added to the existing mask so link clicks reach CRoomChat::OnNotify as
        // EN_LINK.
        view->SendMessage(EM_SETEVENTMASK, 0, view->SendMessage(EM_GETEVENTMASK, 0, 0) | ENM_LINK);
    }
}

tagRoomChatWindows CRoomChatControls::Windows(CWnd* room, CClientUserManager* users, CUserListView* list)
{
    tagRoomChatWindows windows;
    windows.pRoom = room;
    windows.pInput = &m_ChatInput;
    windows.pViews[0] = &m_ChatMessage;
    windows.pViews[1] = &m_ChatMessage2;
    // A helper without an interface gives a null proxy, and CRoomChat skips that view's writes.
    windows.pProxies[0] = m_MessageHelper.GetInterface();
    windows.pProxies[1] = m_MessageHelper2.GetInterface();
    windows.pWhisper = GetButton(ChatButtonPrivate);
    windows.pSwap = GetButton(ChatButtonRelated);
    windows.pUsers = users;
    windows.pUserList = list;
    return windows;
}

void CRoomChatControls::ApplyChatLayout(bool layoutMode, const std::string& res)
{
    for (const tagChatLayoutImage& image : kChatLayoutImages) {
        CSkinButton* button = GetButton(image.nButton);
        // Buttons without a window are left as they are.
        if (button == nullptr || button->GetSafeHwnd() == nullptr) continue;
        const std::string picture = res + (layoutMode ? image.pszMode : image.pszColumn);
        if (image.bDrop) {
            const std::string drop = res + (layoutMode ? "\\room\\Drop.bmp" : "\\room\\Drop_1.bmp");
            static_cast<CDropButton*>(button)->SetButtonImage(picture.c_str(), drop.c_str(), true);
        } else {
            button->SetButtonImage(picture.c_str(), true, false, RGB(255, 0, 255));
        }
    }
}
