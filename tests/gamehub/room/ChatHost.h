#pragma once
// The room's chat on the room host: the two chat views with their message
// proxies (element.dll), the chat input and the chat bar's buttons under
// the user list, and a CRoomChat over them whose room is recorded: the chat
// messages it sends, a clock the test moves, the room's kind and state. The
// chat's Wine tests, its scenes and its benchmark run on it.

#include "DropButton.h"
#include "RoomChat.h"
#include "RoomHost.h"
#include "RoomViewItem.h"
#include "SkinButton.h"
#include "SkinComboBox.h"
#include "SkinRichEdit.h"

#include <memory>
#include <string>
#include <vector>

// A room user for the chat: "<name>的昵称" his nickname, games won his play
// count and his extra value 3.
tagRoomUserRecord ChatUser(DWORD userId, const char* name, BYTE member, std::int32_t games, BYTE relation = 0);

class CRecordingChatSite : public IRoomChatSite {
public:
    bool SendChatPacket(const void* data, WORD size) override
    {
        const BYTE* bytes = static_cast<const BYTE*>(data);
        sent.emplace_back(bytes, bytes + size);
        return true;
    }
    DWORD GetLocalUserID() override { return dwLocalUserID; }
    bool IsMatchRoom() override { return bMatchRoom; }
    DWORD GetChatTickCount() override { return dwNow; }
    // A chat on the host has no frame: its room is kept while the site lives,
    // in the session the test names.
    CRoomHold HoldRoom() override { return CRoomHold(m_Life, nullptr, nullptr, [this] { return session; }); }
    void PostNotice(const char* text) override { notices.push_back(text); }
    // The room let go, as a frame's release inside a menu's loop would.
    void LetGoRoom() { m_Life.reset(); }

    std::vector<std::vector<BYTE>> sent;
    std::vector<std::string> notices;  // the room's boxes the chat asked for
    DWORD dwLocalUserID = 0;
    bool bMatchRoom = false;
    DWORD dwNow = 0;
    tagRoomSessionMark session{1, true};

private:
    std::shared_ptr<const int> m_Life = std::make_shared<const int>(0);
};

class CChatHost : public CRoomHost {
public:
    CChatHost();
    ~CChatHost() override;

    // The chat's windows and proxies on a created host; false when element.dll
    // serves no proxy.
    bool CreateChat();
    // The host made (hidden), an empty demo room opened for the local user
    // and its chat created, the chat's clock at 100,000 ms.
    bool OpenChat(DWORD localUserId);
    // The view's text as it reads (EM_GETTEXTEX, the system's code page).
    std::string ViewText(int view) const;
    std::string InputText() const;
    // The user's row selected in the user list (none: null).
    void SelectUser(DWORD userId);

    CRecordingChatSite m_Site;
    std::unique_ptr<CRoomChat> m_Chat;
    CSkinRichEdit m_Views[2];
    CSkinComboBox m_Input;
    CMessageProxyHelper m_Proxies[2];
    std::vector<std::unique_ptr<CSkinButton>> m_Buttons;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    bool OnNotify(NMHDR* header, LRESULT* result) override;
    void OnSize(UINT type, int cx, int cy) override;

private:
    void PlaceChat(int width, int height);
    CSkinButton* Button(UINT id) const;
};
