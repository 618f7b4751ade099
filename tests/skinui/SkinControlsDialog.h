#pragma once
// A skinned dialog holding every skinned control of the library: a tree and
// a list with a splitter between them, a drop button, a group box with check
// boxes and coloured samples, push buttons. Its template lives in the test
// dialogs' library; the buttons and check boxes come from the template, the
// rest is made at initialisation.

#include "DropButton.h"
#include "PushButton.h"
#include "SkinDialog.h"
#include "SkinGroupBox.h"
#include "SkinListCtrl.h"
#include "SkinSplitter.h"
#include "SkinStatic.h"
#include "SkinTestDialogs.h"
#include "SkinTreeCtrl.h"

constexpr UINT IDD_SKIN_CONTROLS = 301;
constexpr int IDC_SHOW_FRIENDS = 1195;
constexpr int IDC_SHOW_GUESTS = 1196;
constexpr int IDC_DISPLAY_GROUP = 1190;

class SKINTESTDIALOGS_API CSkinControlsDialog : public CSkinDialog {
public:
    explicit CSkinControlsDialog(HWND parent = nullptr);

    CSkinTreeCtrl m_tree;
    CSkinListCtrl m_list;
    CSkinSplitter m_splitter;
    CDropButton m_drop;
    CSkinGroupBox m_group;
    CPushButton m_ok, m_cancel, m_friends, m_guests;
    CSkinStatic m_friendSample, m_guestSample;

protected:
    BOOL OnInitDialog() override;

private:
    void FillTree();
    void FillList();
};
