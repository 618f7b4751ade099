#pragma once
// A match room's windows and commands: the match panel in place of the
// tables (control 101), the card exchange dialog and the match commands
// (enrol and quit from the panel, the card exchange, the profile form). The
// session and the game link drive the panel through IRoomMatchSide.

#include "CardChange.h"
#include "CircusWnd.h"
#include "IRoomMatchSide.h"
#include "MatchCommands.h"

class CRoomConnection;
class IRoomLobby;

class CRoomMatch : public IRoomMatchSide {
public:
    // owner: the room view, the panel's parent and the dialogs' owner; room:
    // what the match commands reach of it. connection: the room's, whose
    // socket the card dialog takes (the room owns that dialog; the modal
    // ones send through the commands).
    CRoomMatch(CWnd& owner, IMatchCommandSide& room, IRoomFrame& frame, CRoomConnection& connection,
               IRoomLobby& lobby);

    CCircusWnd& GetPanel() { return m_CircusWnd; }
    CCardChange& GetCardChange() { return m_CardChange; }
    CMatchCommands& GetCommands() { return m_Commands; }
    // The panel closed (the room's end).
    void Close() { m_CircusWnd.CloseMatchPanel(); }
    // The room's hold, asked after the match dialogs' loops.
    void SetRoomHold(const std::function<CRoomHold()>& hold)
    {
        m_Commands.SetRoomHold(hold);
        m_CardChange.SetRoomHold(hold);
    }

    // WM_MATCH_ENROL from the panel, and the room's command 1039.
    void OnEnrolMessage(WPARAM command, LPARAM membersOnly);
    void OnCardExchange(IRoomViewItem* room);
    // The server's ask for the profile, once its box comes up.
    void RunProfileForm(BYTE mask);

    // IRoomMatchSide
    void CreateMatchPanel(WORD matchValue, WORD serverAttrib, BYTE matchMode) override;
    void DestroyMatchPanel() override;
    void CreateCardDialog() override;
    void SetCardConnection(DWORD userId) override;
    void ShowCardOffer(WORD cards, std::int64_t beansPerCard) override;
    void UpdateMatchTime(DWORD now, DWORD start, WORD hours, BYTE matchType) override;
    void SetEnrolState(const tagMatchEnrolState& state) override;
    void SetMatchPanelState(WORD first, WORD second) override;
    void RepaintMatchPanel() override;
    void OnMatchClientSeated() override;
    void OnMatchReEnrolAsked() override;
    void OnMatchClientClosed() override;

private:
    // The panel offers enrolment again (the game client is gone).
    void OfferEnrol();

    CWnd& m_Owner;
    CRoomConnection& m_Connection;
    IRoomLobby& m_Lobby;
    CCircusWnd m_CircusWnd;
    CCardChange m_CardChange;
    CMatchCommands m_Commands;
    // The game client asked to enrol again when it closes.
    bool m_bReEnrol = false;
};
