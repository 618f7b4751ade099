#pragma once
// What a match room does on the user's match commands: enrol and quit
// (WM_MATCH_ENROL from the panel), the card exchange (command 1039), the
// profile form the server asks for, and the local user's record reaching the
// panel. The room view routes them here; its boxes go through the room's
// queue (shown after the handler), its packets through the room's
// connection. The city choice and the profile form run modal loops, in
// which the room may be closed and released: what they ask for is sent
// after the loop, and only while the room is still held.

#include "CardChange.h"
#include "CircusWnd.h"
#include "IMatchCommandSide.h"
#include "IRoomFrame.h"
#include "RoomHold.h"
#include "RoomUserRecord.h"

#include <functional>

class CMatchCommands {
public:
    // room: the room's side, which outlives the commands (kept by
    // reference); frame: for the other rooms the card exchange looks at.
    CMatchCommands(IMatchCommandSide& room, IRoomFrame& frame, CCircusWnd& panel, CCardChange& card);

    // The room's hold, taken before a modal loop and asked after it (without
    // one, the commands' own life).
    void SetRoomHold(std::function<CRoomHold()> hold) { m_HoldSource.Set(std::move(hold)); }

    // wParam 1002 enrol, 1003 quit; lParam 1 when the match is for members
    // only. The city choice runs modally on owner.
    void OnEnrolMessage(WPARAM command, LPARAM membersOnly, HWND owner);
    // 1039: refused while another bean or match room is open, or without
    // cards; else the card dialog with the user's cards at 1000 beans each.
    void OnCardExchange(IRoomViewItem* room, HWND owner);
    // The server's ask for the profile (its field mask), modal on owner.
    void RunProfileForm(BYTE mask, HWND owner);
    // A user's record arrived or changed: the local user's match data goes
    // to the panel in a room that shows match numbers.
    void OnUserRecord(const tagRoomUserRecord& user);

private:
    void PostNotice(const std::string& text, const char* caption, int extra);
    void Send(const struct tagRoomRequest& request);
    // Runs the dialog's loop; after OK, sends what it asks for while the
    // room is still held.
    template <class Dialog>
    void RunAndSend(Dialog& dialog);

    IMatchCommandSide& m_Room;
    IRoomFrame& m_Frame;
    CCircusWnd& m_Panel;
    CCardChange& m_CardChange;
    CRoomHoldSource m_HoldSource;
};
