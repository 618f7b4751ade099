/*
 * Builds the skinned-controls dialog at initialisation. The push buttons, check boxes and group
 * box come from the template and are attached first. The tree, splitter, list, drop button and two
 * coloured samples are then created in dialog client pixels, placed around the group box's
 * position. FillTree and FillList load sample rows, and the base OnInitDialog runs last, once
 * every control exists.
 */
#include "SkinControlsDialog.h"
#include "ListItems.h"

#include <commctrl.h>

CSkinControlsDialog::CSkinControlsDialog(HWND parent) : CSkinDialog(IDD_SKIN_CONTROLS, parent) {}

void CSkinControlsDialog::FillTree()
{
    // Inserts a text node as the last child of parent and returns its handle, so deeper nodes can
    // be added under the result.
    auto add = [&](HTREEITEM parent, const char* text) {
        TVINSERTSTRUCTA insert{};
        insert.hParent = parent;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT;
        insert.item.pszText = const_cast<char*>(text);
        return reinterpret_cast<HTREEITEM>(m_tree.SendMessage(TVM_INSERTITEMA, 0, LPARAM(&insert)));
    };
    HTREEITEM hall = add(TVI_ROOT, "游戏大厅");
    HTREEITEM cards = add(hall, "斗地主");
    add(cards, "新手房一");
    HTREEITEM chosen = add(cards, "高手房 (128)");
    add(cards, "比赛房");
    HTREEITEM chess = add(hall, "中国象棋");
    add(chess, "象棋一区");
    add(hall, "麻将");
    // Expanding the three parent nodes makes every leaf visible, including the node selected on
    // the next line.
    for (HTREEITEM node : {hall, cards, chess}) m_tree.SendMessage(TVM_EXPAND, TVE_EXPAND, LPARAM(node));
    m_tree.SendMessage(TVM_SELECTITEM, TVGN_CARET, LPARAM(chosen));
}

void CSkinControlsDialog::FillList()
{
    // Turns on full-row selection and grid lines; with a mask of zero the lParam replaces every
    // extended style at once.
    m_list.SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    const char* titles[] = {"命令参数", "对别人说", "对自已说"};
    const int widths[] = {70, 120, 110};
    for (int i = 0; i < 3; ++i) {
        LVCOLUMNA column = TextColumn(titles[i], widths[i]);
        m_list.SendMessage(LVM_INSERTCOLUMNA, WPARAM(i), LPARAM(&column));
    }
    const char* rows[][3] = {{"问候", "%1向%2问好", "%1向大家问好"},
                             {"催促", "%1催%2快点出牌", "%1等得花儿都谢了"},
                             {"感谢", "%1谢谢%2", "%1谢谢大家"},
                             {"再见", "%1向%2告别", "%1要走了"}};
    for (int row = 0; row < 4; ++row) {
        LVITEMA item = TextItem(row, 0, rows[row][0]);
        // LVM_INSERTITEMA creates the row from sub-item 0 only; the other columns' texts must be
        // set afterwards on the existing row.
        m_list.SendMessage(LVM_INSERTITEMA, 0, LPARAM(&item));
        for (int column = 1; column < 3; ++column) {
            LVITEMA text = TextItem(row, column, rows[row][column]);
            m_list.SendMessage(LVM_SETITEMTEXTA, WPARAM(row), LPARAM(&text));
        }
    }
    LVITEMA select{};
    select.stateMask = select.state = LVIS_SELECTED;
    // Selects the second row, index 1.
    m_list.SendMessage(LVM_SETITEMSTATE, 1, LPARAM(&select));
}

BOOL CSkinControlsDialog::OnInitDialog()
{
    SetWindowText("皮肤控件");
    m_ok.Attach(GetDlgItem(IDOK));
    m_cancel.Attach(GetDlgItem(IDCANCEL));
    m_friends.Attach(GetDlgItem(IDC_SHOW_FRIENDS));
    m_guests.Attach(GetDlgItem(IDC_SHOW_GUESTS));
    m_group.Attach(GetDlgItem(IDC_DISPLAY_GROUP));

    HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    // Made around the template's group box, in pixels.
    RECT group = m_group.GetWindowRect();
    // The group rectangle comes back in screen coordinates; mapping both corners puts it in the
    // dialog's client coordinates, which the Create calls below use.
    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&group), 2);
    int right = group.right, bottom = group.bottom;
    // The tree runs from x 12 to 13 px left of the group box and the splitter fills the 9 px gap
    // next to it, so the splitter, tree and group box sit side by side between y 40 and the
    // group's bottom.
    m_tree.Create(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS, {12, 40, group.left - 13, bottom},
                  m_hWnd, 1032);
    m_splitter.Create(SPLIT_BUTTON | SPLIT_EXPANDED, {group.left - 11, 40, group.left - 2, bottom}, m_hWnd, 1034);
    // Limits how far the splitter can be dragged to the 120–240 range.
    m_splitter.SetSplitterRange(120, 240);
    m_list.Create(LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL, {group.left, 40, right, 160}, m_hWnd, 1174);
    m_drop.Create("快速加入", 0, {group.left, 170, group.left + 100, 194}, m_hWnd, 1300);
    auto besideBox = [&](int id, int index) {
        RECT box = CWnd::FromHandle(GetDlgItem(id))->GetWindowRect();
        MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&box), 2);
        // Each sample is 40 by 16 px, 16 to 56 px inside the group's right edge and centred on its
        // check box; a box spanning y 100–120 gives middle 110 and a sample from 102 to 118.
        int middle = (box.top + box.bottom) / 2;
        RECT sample{right - 56, middle - 8, right - 16, middle + 8};
        (index == 0 ? m_friendSample : m_guestSample).Create("演示", SS_CENTER | SS_CENTERIMAGE, sample, m_hWnd, 1210 + index);
    };
    besideBox(IDC_SHOW_FRIENDS, 0);
    besideBox(IDC_SHOW_GUESTS, 1);
    // Controls created here take no font from the template, so each gets the dialog's; FALSE skips
    // an immediate redraw.
    for (CWnd* control : {static_cast<CWnd*>(&m_tree), static_cast<CWnd*>(&m_list), static_cast<CWnd*>(&m_drop),
                          static_cast<CWnd*>(&m_friendSample), static_cast<CWnd*>(&m_guestSample)})
        control->SendMessage(WM_SETFONT, WPARAM(font), FALSE);
    m_friendSample.SetTextColor(RGB(0, 40, 80));
    m_friendSample.SetBackColor(RGB(147, 169, 255));
    m_guestSample.SetTextColor(RGB(255, 0, 0));
    m_guestSample.SetBackColor(RGB(191, 255, 255));
    FillTree();
    FillList();
    // The friends check box starts ticked.
    m_friends.SendMessage(BM_SETCHECK, BST_CHECKED);
    // Called after every control is created and filled, so the base dialog sees the finished set
    // of children.
    return CSkinDialog::OnInitDialog();
}
