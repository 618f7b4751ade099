/*
 * Runs the seat-finder dialog. OnInitDialog skins the buttons, places the controls in pixels and
 * ticks the default options. Each button press reads the four check boxes as criteria and hands
 * them, with the room's FindSeat, to m_Search. Find shows the seat it finds. Sit searches from the
 * last table found, shows the seat, takes the room hold, asks the room to sit down and closes the
 * dialog only if the hold says the room is still kept.
 */
#include "ChairWicket.h"

#include "RoomDialogIds.h"
#include "RoomDialogParts.h"

CChairWicket::CChairWicket(HWND parent) : CSkinDialog(IDD_CHAIR_WICKET, parent) {}

BOOL CChairWicket::OnInitDialog()
{
    m_Buttons.AttachAll(m_hWnd);
    SetWindowText("查找座位");
    // The group box's place is given in pixels; what it holds and the
    // buttons below it follow in pixels too, whatever the font's units.
    ::MoveWindow(GetDlgItem(IDC_CHAIR_GROUP), 15, 45, 213 - 15, 185 - 45, FALSE);
    const int checks[] = {IDC_CHAIR_ONE_FREE, IDC_CHAIR_TWO_FREE, IDC_CHAIR_ALL_FREE, IDC_CHAIR_PARTLY_FREE};
    // The four check boxes sit at y = 68, 96, 124 and 152, each 18 pixels high.
    for (int i = 0; i < 4; ++i) ::MoveWindow(GetDlgItem(checks[i]), 30, 68 + 28 * i, 175, 18, FALSE);
    const int buttons[] = {IDC_CHAIR_FIND, IDC_CHAIR_SIT, IDCANCEL};
    // The three buttons sit at x = 15, 83 and 151, each 62 wide, 6 pixels apart.
    for (int i = 0; i < 3; ++i) ::MoveWindow(GetDlgItem(buttons[i]), 15 + 68 * i, 198, 62, 24, FALSE);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 228, 238, SWP_NOMOVE | SWP_NOZORDER);
    // These three ticks match tagCriteria's defaults; "partly free" stays clear.
    for (int id : {IDC_CHAIR_ONE_FREE, IDC_CHAIR_TWO_FREE, IDC_CHAIR_ALL_FREE})
        CheckDlgButton(m_hWnd, id, BST_CHECKED);
    return CSkinDialog::OnInitDialog();
}

CChairWicketSearch::tagCriteria CChairWicket::ReadCriteria() const
{
    CChairWicketSearch::tagCriteria criteria;
    criteria.bOneFree = IsDlgButtonChecked(m_hWnd, IDC_CHAIR_ONE_FREE) != 0;
    criteria.bTwoFree = IsDlgButtonChecked(m_hWnd, IDC_CHAIR_TWO_FREE) != 0;
    criteria.bAllFree = IsDlgButtonChecked(m_hWnd, IDC_CHAIR_ALL_FREE) != 0;
    criteria.bPartlyFree = IsDlgButtonChecked(m_hWnd, IDC_CHAIR_PARTLY_FREE) != 0;
    return criteria;
}

bool CChairWicket::Show(const CChairWicketSearch::tagOutcome& outcome)
{
    if (!outcome.bFound) {
        // The message comes from the failed search, and the seat is not shown.
        ShowRoomDialogBox(m_hWnd, outcome.pszMessage, "提示", MB_ICONINFORMATION);
        return false;
    }
    if (m_Room.ShowSeat) m_Room.ShowSeat(outcome.wTable, outcome.wChair);
    return true;
}

bool CChairWicket::OnCommand(UINT id, UINT code, HWND control)
{
    if (code == BN_CLICKED && id == IDC_CHAIR_FIND) {
        Show(m_Search.FindNext(ReadCriteria(), m_Room.FindSeat));
        return true;
    }
    if (code == BN_CLICKED && id == IDC_CHAIR_SIT) {
        const CChairWicketSearch::tagOutcome outcome = m_Search.FindToSit(ReadCriteria(), m_Room.FindSeat);
        if (Show(outcome)) {
            // The hold is taken before SitDown, whose dialogs may release the room. The window is
            // destroyed only when the hold is still kept.
            const CRoomHold hold = m_HoldSource.Take();
            if (m_Room.SitDown) m_Room.SitDown(outcome.wTable, outcome.wChair);
            if (hold.IsKept()) DestroyWindow();
        }
        return true;
    }
    // Any other command, including Cancel, goes to the base dialog.
    return CSkinDialog::OnCommand(id, code, control);
}
