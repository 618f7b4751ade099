#pragma once
// The user's rule for the tables of this game: whom he plays with, how the
// tables show their players, his tables' password and the boss key. It
// works on copies of the options and writes them back only on an accepted
// OK, after which the room redraws its tables (when their display changed)
// and sends the rule; a new boss key is announced to the frame. OK and
// Cancel destroy the window.
//
// The password edit hides what is typed, as the password prompt of a
// locked table does: the password is a secret of the user's tables.

#include "DialogSkinButtons.h"
#include "Icon.h"
#include "GameOption.h"
#include "GlobalOption.h"
#include "ManualToolTipCtrl.h"
#include "RoomHold.h"
#include "ServerOption.h"
#include "SkinDialog.h"
#include "SkinHyperLink.h"

#include <functional>

struct tagTableRuleRoom {
    // Posts WM_BOSS_KEY_CHANGED to the frame.
    std::function<void()> BossKeyChanged;
    // The options were written back: redraw the tables when their display
    // changed, then send the rule.
    std::function<void(bool displayChanged)> RuleApplied;
};

class CDlgTableRule : public CSkinDialog {
public:
    CDlgTableRule(HWND parent, CGameOption& game, CServerOption& server, CGlobalOption& global, bool member);

    void SetRoomViewItem(tagTableRuleRoom room) { m_Room = std::move(room); }
    // The room's hold, asked after the box that refuses an OK.
    void SetRoomHold(std::function<CRoomHold()> hold) { m_HoldSource.Set(std::move(hold)); }
    CManualToolTipCtrl& GetToolTip() { return m_ToolTip; }

    static constexpr UINT kTipTime = 3000, kMemberTipTime = 5000;

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void OnOK() override;
    void OnCancel() override { DestroyWindow(); }
    void DrawFrame(CDC* dc, int cx, int cy) override;

private:
    void LoadValues();
    void CreateToolTip();
    void EnableEdits();
    void OnBossKeyChange();
    // A members' box ticked by another user: the tip, and the box unticked.
    void RefuseMemberBox(UINT id);
    void EnableOK() { ::EnableWindow(GetDlgItem(IDOK), TRUE); }
    bool Checked(int id) const { return IsDlgButtonChecked(m_hWnd, id) != 0; }
    RECT ControlRect(int id) const;

    CGameOption& m_GameOption;
    CServerOption& m_ServerOption;
    CGlobalOption& m_GlobalOption;
    const bool m_bMember;
    tagTableRuleRoom m_Room;
    CRoomHoldSource m_HoldSource;

    CManualToolTipCtrl m_ToolTip;
    CSkinHyperLink m_MemberLinks[2];
    CDialogSkinButtons m_Buttons;
    CIcon m_SmallIcon;
    bool m_bLoading = false;
};
