#pragma once
// The room's chat windows, children of the room view: the two chat views
// with their message proxies (element.dll), the chat input with its preset
// phrases, the chat bar's buttons and the chat tool bar. The room view makes
// them, places them (RoomLayout) and gives them to its chat (CRoomChat).

#include "FramekitInterface.h"
#include "RoomChat.h"
#include "RoomLayout.h"
#include "SkinButton.h"
#include "SkinComboBox.h"
#include "SkinRichEdit.h"
#include "SkinToolBar.h"
#include "TempldateHelper.h"

#include <memory>
#include <string>

class CMessageProxyHelper : public CTempldateHelper<IMessageProxy> {
public:
    CMessageProxyHelper()
        : CTempldateHelper<IMessageProxy>(IMessageProxy::kId, INTERFACE_VERSION, "element.dll", "CreateMessageProxy")
    {
    }
};

class CRoomChatControls {
public:
    // The views and the input in the room window.
    void CreateViews(HWND room);
    // The chat bar's buttons with their pictures, and the hidden tool bar.
    void CreateChatBar(HWND room, const std::string& res);
    // The input's limit and phrases, the views' background, margins and
    // link notifications; once the windows exist.
    void InitWindows();
    // The windows and proxies as the chat takes them.
    tagRoomChatWindows Windows(CWnd* room, CClientUserManager* users, CUserListView* list);

    // The bar's pictures of the layout mode (the chat under the tables) or
    // of the right column.
    void ApplyChatLayout(bool layoutMode, const std::string& res);

    CSkinComboBox& GetInput() { return m_ChatInput; }
    CSkinRichEdit& GetView(int view) { return view == 0 ? m_ChatMessage : m_ChatMessage2; }
    CMessageProxyHelper& GetProxy(int view) { return view == 0 ? m_MessageHelper : m_MessageHelper2; }
    CSkinButton* GetButton(int button) const;
    // The button's id, picture and tip, in the bar's order.
    static UINT ButtonId(int button);
    static const char* ButtonTip(int button);

private:
    CSkinComboBox m_ChatInput;
    CSkinRichEdit m_ChatMessage, m_ChatMessage2;
    CMessageProxyHelper m_MessageHelper, m_MessageHelper2;
    std::unique_ptr<CSkinButton> m_pChatButtons[ChatButtonCount];
    CSkinToolBar m_ChatToolBar;
};
