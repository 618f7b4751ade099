#pragma once
// The room's commands that open its dialogs: the finders (1047, 1131,
// 1235), the table rule (1053), the whisper (1136) and the manager dialogs
// (1174 rights, 1175 and 1181 messages, 1176 room options, 1177 warning).
// The room view owns it and routes those commands here; the dialogs live
// here from their first use until the room goes. Commands on a user who has
// left do nothing; manager commands without their right do nothing.

#include "ChairWicket.h"
#include "DlgManagerMessage.h"
#include "DlgManagerServer.h"
#include "DlgManagerUserRight.h"
#include "DlgManagerWarning.h"
#include "DlgTableRule.h"
#include "UserWicket.h"
#include "WhisperDlg.h"

#include <functional>
#include <memory>
#include <vector>

// What the dialogs reach of the room, given by the room view.
struct tagRoomDialogLinks {
    HWND hRoomView = nullptr;
    IClientUserManager* pUserManager = nullptr;
    CGlobalOption* pGlobalOption = nullptr;
    // The clipboard, the logged-on user, the profile's list display.
    IRoomLobby* pLobby = nullptr;
    // The room's connection, as the object its dialogs query.
    std::function<IUnknownEx*()> Connection;
    // The room's hold, which the dialogs ask after the boxes and sit-downs
    // they run (a dialog's own life without it).
    std::function<CRoomHold()> Hold;
    // The user the last user menu was opened on.
    std::function<DWORD()> MenuUserID;
    // The local user's manager-right bits (0 before he is known).
    std::function<DWORD()> ManagerRight;
    std::function<WORD()> ServerType;
    std::function<WORD()> KindID;
    std::function<CGameOption*()> GameOption;
    std::function<CServerOption*()> ServerOption;
    // Whether the logged-on user is a member.
    std::function<bool()> IsMember;
    CWhisperDlg::WhisperHandler SendWhisper;
    CUserWicket::UserMenuHandler ShowUserMenu;
    IRankTierManager* pRankTier = nullptr;
    tagChairWicketRoom Seats;
    tagTableRuleRoom TableRule;
};

class CRoomDialogCommands {
public:
    explicit CRoomDialogCommands(tagRoomDialogLinks links) : m_Links(std::move(links)) {}
    ~CRoomDialogCommands();

    // True for the commands above (handled or refused).
    bool OnCommand(UINT id);
    static bool IsDialogCommand(UINT id);

    // The room's user-list column records (3/103), for the user finder.
    void SetColumnData(const tagColumnItem* columns, WORD count);
    // The room's users changing and leaving, for the user finder's list.
    void UpdateUserItem(IUserItem* user);
    void DeleteUserItem(IUserItem* user);
    // The global message being written (the preview the room shows).
    std::string GetManagerMessageText() const;

    CDlgManagerWarning* GetWarningDialog() { return m_pDlgManagerWarning.get(); }
    CDlgManagerUserRight* GetUserRightDialog() { return m_pDlgManagerUserRight.get(); }
    CDlgManagerMessage* GetMessageDialog() { return m_pDlgManagerMessage.get(); }
    CDlgManagerServer* GetServerDialog() { return m_pDlgManagerServer.get(); }
    CWhisperDlg* GetWhisperDialog() { return m_pWhisperDlg.get(); }
    CUserWicket* GetUserWicket() { return m_pUserWicket.get(); }
    CChairWicket* GetChairWicket() { return m_pChairWicket.get(); }
    CDlgTableRule* GetTableRuleDialog() { return m_pDlgTableRule.get(); }

private:
    void OpenUserWicket();
    void OpenChairWicket();
    void OpenTableRule();
    void OpenWhisper(IUserItem* user);
    void OpenUserRight(IUserItem* user);
    void OpenMessage(bool global);
    void OpenServer();
    void OpenWarning(IUserItem* user);
    IUserItem* MenuUser() const;
    IUnknownEx* Connection() const { return m_Links.Connection ? m_Links.Connection() : nullptr; }
    DWORD ManagerRight() const { return m_Links.ManagerRight ? m_Links.ManagerRight() : 0; }
    // Made from its template when it has no window; shown on top.
    static void Present(CDialog& dialog, HWND parent);

    tagRoomDialogLinks m_Links;
    std::vector<tagColumnItem> m_ColumnData;
    std::unique_ptr<CDlgManagerWarning> m_pDlgManagerWarning;
    std::unique_ptr<CDlgManagerUserRight> m_pDlgManagerUserRight;
    std::unique_ptr<CDlgManagerMessage> m_pDlgManagerMessage;
    std::unique_ptr<CDlgManagerServer> m_pDlgManagerServer;
    std::unique_ptr<CWhisperDlg> m_pWhisperDlg;
    std::unique_ptr<CUserWicket> m_pUserWicket;
    std::unique_ptr<CChairWicket> m_pChairWicket;
    std::unique_ptr<CDlgTableRule> m_pDlgTableRule;
};
