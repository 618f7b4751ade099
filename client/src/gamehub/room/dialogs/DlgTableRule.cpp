/*
 * Edits the table rule on options it holds by reference. LoadValues copies them into the controls
 * under m_bLoading. OnCommand keeps each edit enabled with its check box and lights OK on the
 * first real change. OnOK validates through CheckTableRule before writing every field back and
 * calling the room's callbacks. The boss key edit is filtered as it is typed, members-only boxes
 * are refused to other users with a balloon tip, and DrawFrame paints three titled group frames
 * around the controls.
 */
#include "DlgTableRule.h"

#include "PortalAddress.h"
#include "RoomDialogIds.h"
#include "RoomDialogParts.h"
#include "SkinAttribute.h"
#include "TableRuleValues.h"

#include <cstdio>
#include <string>

CDlgTableRule::CDlgTableRule(HWND parent, CGameOption& game, CServerOption& server, CGlobalOption& global,
                             bool member)
    : CSkinDialog(IDD_TABLE_RULE, parent), m_GameOption(game), m_ServerOption(server), m_GlobalOption(global),
      m_bMember(member)
{
}

BOOL CDlgTableRule::OnInitDialog()
{
    m_Buttons.AttachAll(m_hWnd);
    SetWindowText("桌子设置");
    m_SmallIcon.SetAsSmallIcon(m_hWnd, CSkinAttribute::ResourcePath("\\room\\Icon\\setting.ico").c_str());
    CreateToolTip();
    // Both member links point at the same portal address and are underlined.
    for (int i = 0; i < 2; ++i) {
        m_MemberLinks[i].Attach(GetDlgItem(i == 0 ? IDC_RULE_MEMBER_LINK1 : IDC_RULE_MEMBER_LINK2));
        m_MemberLinks[i].SetHyperLinkUrl(kPortalAddress);
        m_MemberLinks[i].SetUnderline(true);
    }
    // OK is disabled after loading, so the dialog opens with nothing to apply until a change
    // enables it.
    LoadValues();
    ::EnableWindow(GetDlgItem(IDOK), FALSE);
    return CSkinDialog::OnInitDialog();
}

void CDlgTableRule::CreateToolTip()
{
    // The balloon tip, with its title and a parsed link, is attached by hand to the two
    // members-only boxes only; RefuseMemberBox shows it on demand.
    m_ToolTip.Create(this, TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_BALLOON);
    m_ToolTip.SendMessage(TTM_SETDELAYTIME, TTDT_AUTOPOP, kTipTime);
    m_ToolTip.SendMessage(TTM_SETMAXTIPWIDTH, 0, 350);
    m_ToolTip.SendMessage(TTM_SETTITLEA, TTI_INFO, LPARAM("友情提示"));
    const std::string text = std::string("只有会员才能使用此功能!\n如果您想成为会员请访问:<A>") + kPortalAddress + "</A>";
    for (int id : {IDC_RULE_WITH_MEMBER, IDC_RULE_PASSWORD_ON}) {
        CWnd* control = CWnd::FromHandle(GetDlgItem(id));
        if (control != nullptr) m_ToolTip.AddManualTool(control, text.c_str(), TTF_PARSELINKS);
    }
}

void CDlgTableRule::LoadValues()
{
    // While m_bLoading is set, OnCommand drops every notification except OK and Cancel, so the
    // text set here does not enable OK.
    m_bLoading = true;
    const CGameOption& game = m_GameOption;
    auto check = [this](int id, bool on) { CheckDlgButton(m_hWnd, id, on ? BST_CHECKED : BST_UNCHECKED); };
    check(IDC_RULE_WITH_MEMBER, game.m_bWithMember);
    check(IDC_RULE_EXCLUDE_INVITE, game.m_bExcludeInvite);
    check(IDC_RULE_LIMIT_WIN, game.m_bLimitWin);
    check(IDC_RULE_LIMIT_FLEE, game.m_bLimitFlee);
    check(IDC_RULE_LIMIT_SCORE, game.m_bLimitScore);
    check(IDC_RULE_LIMIT_DETEST, m_GlobalOption.m_bLimitDetest);
    check(IDC_RULE_CHECK_SAME_IP, m_GlobalOption.m_bCheckSameIP);
    check(IDC_RULE_SITDOWN_FOCUS, game.m_TableDisplay.bSitdownFocus);
    check(IDC_RULE_INVITE_FOCUS, game.m_TableDisplay.bInviteFocus);
    check(IDC_RULE_TABLE_DISPLAY_ON, game.m_TableDisplay.nTableDisplay != 0);
    check(IDC_RULE_SITDOWN_READY, game.m_TableDisplay.bSitdownReady);
    check(IDC_RULE_PASSWORD_ON, m_ServerOption.m_bPassword);

    // The combo holds two entries, at indices 0 and 1; the selection is whatever
    // FrontSameIPSelection gives for the stored count.
    for (const char* part : {"3", "4"}) SendDlgItemMessageA(m_hWnd, IDC_RULE_FRONT_SAME_IP, CB_ADDSTRING, 0, LPARAM(part));
    SendDlgItemMessageA(m_hWnd, IDC_RULE_FRONT_SAME_IP, CB_SETCURSEL, FrontSameIPSelection(m_GlobalOption.m_cbFrontSameIP), 0);
    for (const char* name : kTableDisplayNames)
        SendDlgItemMessageA(m_hWnd, IDC_RULE_TABLE_DISPLAY, CB_ADDSTRING, 0, LPARAM(name));
    const int display = game.m_TableDisplay.nTableDisplay;
    // A stored display outside the names' range opens at the first entry: -1, or
    // kTableDisplayCount itself, selects 0.
    SendDlgItemMessageA(m_hWnd, IDC_RULE_TABLE_DISPLAY, CB_SETCURSEL,
                        display >= 0 && display < kTableDisplayCount ? display : 0, 0);

    // Two characters cap each rate edit at 99.
    SendDlgItemMessageA(m_hWnd, IDC_RULE_WIN_RATE, EM_LIMITTEXT, 2, 0);
    SendDlgItemMessageA(m_hWnd, IDC_RULE_FLEE_RATE, EM_LIMITTEXT, 2, 0);
    SendDlgItemMessageA(m_hWnd, IDC_RULE_LESS_SCORE, EM_LIMITTEXT, 11, 0);
    SendDlgItemMessageA(m_hWnd, IDC_RULE_PASSWORD, EM_LIMITTEXT, kTablePasswordMax, 0);
    SendDlgItemMessageA(m_hWnd, IDC_RULE_BOSS_KEY, EM_LIMITTEXT, 2, 0);
    char number[16];
    std::snprintf(number, sizeof(number), "%d", game.m_cbWinRate);
    SetDlgItemTextA(m_hWnd, IDC_RULE_WIN_RATE, number);
    std::snprintf(number, sizeof(number), "%d", game.m_cbFleeRate);
    SetDlgItemTextA(m_hWnd, IDC_RULE_FLEE_RATE, number);
    std::snprintf(number, sizeof(number), "%d", game.m_lLessScore);
    SetDlgItemTextA(m_hWnd, IDC_RULE_LESS_SCORE, number);
    // The stored password is shown through ReadTablePassword, the same reading that OnOK applies
    // to the typed one.
    SetDlgItemTextA(m_hWnd, IDC_RULE_PASSWORD, ReadTablePassword(FieldText(m_ServerOption.m_szPassword)).c_str());
    SetDlgItemTextA(m_hWnd, IDC_RULE_BOSS_KEY, BossKeyShown(m_GlobalOption.m_wBossHotKey).c_str());
    // EnableEdits follows the boxes just ticked; the same-IP combo is then set again from the
    // stored count.
    EnableEdits();
    // The parts' choice opens as the stored count left it: off (255) keeps
    // it closed whatever the check says, until the check is clicked.
    ::EnableWindow(GetDlgItem(IDC_RULE_FRONT_SAME_IP), m_GlobalOption.m_cbFrontSameIP != kFrontSameIPOff);
    m_bLoading = false;
}

// Each dependent edit or combo is enabled exactly when its check box is ticked; nothing here
// touches OK.
void CDlgTableRule::EnableEdits()
{
    auto enable = [this](int id, bool on) { ::EnableWindow(GetDlgItem(id), on); };
    enable(IDC_RULE_WIN_RATE, Checked(IDC_RULE_LIMIT_WIN));
    enable(IDC_RULE_FLEE_RATE, Checked(IDC_RULE_LIMIT_FLEE));
    enable(IDC_RULE_LESS_SCORE, Checked(IDC_RULE_LIMIT_SCORE));
    enable(IDC_RULE_FRONT_SAME_IP, Checked(IDC_RULE_CHECK_SAME_IP));
    enable(IDC_RULE_TABLE_DISPLAY, Checked(IDC_RULE_TABLE_DISPLAY_ON));
    enable(IDC_RULE_PASSWORD, Checked(IDC_RULE_PASSWORD_ON));
}

void CDlgTableRule::RefuseMemberBox(UINT id)
{
    // The box is unticked first and OnCommand returns before EnableOK, so a refused box never
    // counts as a change.
    CheckDlgButton(m_hWnd, int(id), BST_UNCHECKED);
    if (CWnd* control = CWnd::FromHandle(GetDlgItem(int(id)))) m_ToolTip.ShowToolTip(control, kMemberTipTime, nullptr);
}

bool CDlgTableRule::OnCommand(UINT id, UINT code, HWND control)
{
    if (id == IDOK || id == IDCANCEL) return CSkinDialog::OnCommand(id, code, control);
    // Notifications raised by LoadValues or by the boss key rewrite arrive while the flag is set
    // and are ignored.
    if (m_bLoading) return false;
    if (code == BN_CLICKED) {
        // Only ticking is refused: a non-member may still untick a members' box that loaded
        // ticked.
        if ((id == IDC_RULE_WITH_MEMBER || id == IDC_RULE_PASSWORD_ON) && !m_bMember && Checked(int(id))) {
            RefuseMemberBox(id);
            return true;
        }
        // Unticking the display check resets its combo to the first entry, which OnOK then reads
        // with the check off.
        if (id == IDC_RULE_TABLE_DISPLAY_ON && !Checked(IDC_RULE_TABLE_DISPLAY_ON))
            SendDlgItemMessageA(m_hWnd, IDC_RULE_TABLE_DISPLAY, CB_SETCURSEL, 0, 0);
        EnableEdits();
        EnableOK();
        return true;
    }
    // The boss key edit is tested before the general EN_CHANGE case, so typing there enables OK
    // only through OnBossKeyChange.
    if (code == EN_CHANGE && id == IDC_RULE_BOSS_KEY) {
        OnBossKeyChange();
        return true;
    }
    if (code == EN_CHANGE || code == CBN_SELCHANGE) {
        EnableOK();
        return true;
    }
    return false;
}

void CDlgTableRule::OnBossKeyChange()
{
    // The text is read into eight bytes, so at most seven characters reach BossKeyTyped.
    HWND edit = GetDlgItem(IDC_RULE_BOSS_KEY);
    char typed[8] = "";
    ::GetWindowTextA(edit, typed, sizeof(typed));
    const std::string kept = BossKeyTyped(typed);
    // The rewrite raises its own EN_CHANGE. m_bLoading makes OnCommand drop it, so this method
    // does not run again on its own output. The caret is then put back at the end.
    if (kept != typed) {
        m_bLoading = true;
        ::SetWindowTextA(edit, kept.c_str());
        ::SendMessageA(edit, EM_SETSEL, WPARAM(kept.size()), LPARAM(kept.size()));
        m_bLoading = false;
    }
    // Only a single capital that differs from the current key enables OK. With the key shown as B,
    // a kept Q enables it, while an empty text or a kept B does not.
    if (kept.size() == 1 && kept[0] >= 'A' && kept[0] <= 'Z' && kept != BossKeyShown(m_GlobalOption.m_wBossHotKey))
        EnableOK();
}

RECT CDlgTableRule::ControlRect(int id) const
{
    RECT rect{};
    ::GetWindowRect(GetDlgItem(id), &rect);
    // The window rect is in screen coordinates; mapping its two corners gives the dialog client
    // coordinates that DrawFrame needs.
    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void CDlgTableRule::OnOK()
{
    auto text = [this](int id) {
        // Each edit is read through a 64-byte buffer, so longer text arrives cut.
        char buffer[64] = "";
        GetDlgItemTextA(m_hWnd, id, buffer, sizeof(buffer));
        return std::string(buffer);
    };
    const bool passwordOn = Checked(IDC_RULE_PASSWORD_ON);
    const std::string password = ReadTablePassword(text(IDC_RULE_PASSWORD));
    const tagTableRuleCheck verdict =
        CheckTableRule(passwordOn, password, text(IDC_RULE_BOSS_KEY), m_GlobalOption.m_wBossHotKey);
    // A refused rule writes nothing back and leaves the dialog open. Focus goes to the control the
    // verdict names only when the held box call returns true.
    if (!verdict.bAccepted) {
        if (ShowHeldDialogBox(m_HoldSource, m_hWnd, verdict.pszMessage, "友情提示", MB_ICONINFORMATION))
            ::SetFocus(GetDlgItem(int(verdict.uFocusID)));
        return;
    }
    // The new boss key is stored and announced before any other option is written.
    if (verdict.bNewBossKey) {
        m_GlobalOption.m_wBossHotKey = verdict.wBossKey;
        if (m_Room.BossKeyChanged) m_Room.BossKeyChanged();
    }

    CGameOption& game = m_GameOption;
    // The display is captured before the writes, so displayChanged compares against the value
    // stored until now.
    const int oldDisplay = game.m_TableDisplay.nTableDisplay;
    game.m_bWithMember = Checked(IDC_RULE_WITH_MEMBER);
    game.m_bExcludeInvite = Checked(IDC_RULE_EXCLUDE_INVITE);
    game.m_bLimitWin = Checked(IDC_RULE_LIMIT_WIN);
    game.m_cbWinRate = ReadRateEdit(text(IDC_RULE_WIN_RATE));
    game.m_bLimitFlee = Checked(IDC_RULE_LIMIT_FLEE);
    game.m_cbFleeRate = ReadRateEdit(text(IDC_RULE_FLEE_RATE));
    game.m_bLimitScore = Checked(IDC_RULE_LIMIT_SCORE);
    game.m_lLessScore = ReadLessScoreEdit(text(IDC_RULE_LESS_SCORE));
    game.m_TableDisplay.bSitdownFocus = Checked(IDC_RULE_SITDOWN_FOCUS);
    game.m_TableDisplay.bInviteFocus = Checked(IDC_RULE_INVITE_FOCUS);
    game.m_TableDisplay.bSitdownReady = Checked(IDC_RULE_SITDOWN_READY);
    game.m_TableDisplay.nTableDisplay =
        ReadTableDisplay(Checked(IDC_RULE_TABLE_DISPLAY_ON),
                         int(SendDlgItemMessageA(m_hWnd, IDC_RULE_TABLE_DISPLAY, CB_GETCURSEL, 0, 0)));
    m_GlobalOption.m_bLimitDetest = Checked(IDC_RULE_LIMIT_DETEST);
    m_GlobalOption.m_cbFrontSameIP =
        ReadFrontSameIP(Checked(IDC_RULE_CHECK_SAME_IP),
                        int(SendDlgItemMessageA(m_hWnd, IDC_RULE_FRONT_SAME_IP, CB_GETCURSEL, 0, 0)));
    // The same-IP flag follows the stored count, not the check: only a count of kFrontSameIPOff
    // turns it off.
    m_GlobalOption.m_bCheckSameIP = m_GlobalOption.m_cbFrontSameIP != kFrontSameIPOff;
    m_ServerOption.m_bPassword = passwordOn;
    // snprintf cuts the password to the buffer and always terminates it.
    std::snprintf(m_ServerOption.m_szPassword, sizeof(m_ServerOption.m_szPassword), "%s", password.c_str());

    const bool displayChanged = game.m_TableDisplay.nTableDisplay != oldDisplay;
    // The callbacks are copied before DestroyWindow, so RuleApplied runs from the local copy after
    // the window is gone, not from the member.
    tagTableRuleRoom room = m_Room;
    DestroyWindow();
    if (room.RuleApplied) room.RuleApplied(displayChanged);
}

void CDlgTableRule::DrawFrame(CDC* dc, int cx, int cy)
{
    CSkinDialog::DrawFrame(dc, cx, cy);
    // Before the controls exist there is nothing to frame.
    if (GetDlgItem(IDC_RULE_WITH_MEMBER) == nullptr) return;
    const RECT member = ControlRect(IDC_RULE_WITH_MEMBER), score = ControlRect(IDC_RULE_LIMIT_SCORE);
    const RECT focus = ControlRect(IDC_RULE_SITDOWN_FOCUS), invite = ControlRect(IDC_RULE_INVITE_FOCUS);
    const RECT display = ControlRect(IDC_RULE_TABLE_DISPLAY_ON);
    // The players frame runs from the members box down to the score limit, with a fixed right edge
    // at 315. The view frame runs from the focus boxes down to the display check. The password
    // frame sits under view and reaches down to the players frame's bottom.
    const RECT players{member.left - 12, member.top - 20, 315, score.bottom + 4};
    const RECT view{focus.left - 12, focus.top - 20, invite.right + 20, display.bottom + 7};
    const RECT password{view.left, view.bottom + 5, view.right, players.bottom};
    HDC hdc = dc->GetSafeHdc();
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(0, 0, 0));
    // The titles use the dialog's own font, and the previous font is restored afterwards.
    HGDIOBJ font = SelectObject(hdc, HFONT(SendMessage(WM_GETFONT)));
    for (const auto& [box, title] : {std::pair{players, "同桌玩家设置"}, std::pair{view, "界面设置"},
                                     std::pair{password, "桌子密码设置"}}) {
        RECT edge = box;
        // The etched edge starts 6 pixels down so it runs behind the title. The title's patch is
        // then filled with the skin brush, or the button face colour, to cut the line.
        edge.top += 6;
        DrawEdge(hdc, &edge, EDGE_ETCHED, BF_RECT);
        SIZE size{};
        GetTextExtentPoint32A(hdc, title, lstrlenA(title), &size);
        RECT label{box.left + 8, box.top, box.left + 12 + size.cx, box.top + size.cy};
        FillRect(hdc, &label, m_backgroundBrush != nullptr ? m_backgroundBrush : GetSysColorBrush(COLOR_BTNFACE));
        TextOutA(hdc, box.left + 10, box.top, title, lstrlenA(title));
    }
    SelectObject(hdc, font);
}
