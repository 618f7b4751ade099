#pragma once
// The chat prefix manager, exported: the player's chat prefixes (tagged
// pieces of chat mark-up put in front of his lines) with a preview, added,
// edited and deleted in the caller's container at once, whatever button
// ends the dialog. After OK the caller reads m_nPrefixIndex, the chosen
// prefix's position in the container (-1 for none).
//
// Default prefixes can be edited (which makes them the player's own) but not
// deleted; the buttons follow the selected row however it was selected.

#include "ChatDialogControls.h"
#include "ChatElementDialog.h"
#include "ChatPreview.h"
#include "FramekitApi.h"
#include "FramekitInterface.h"
#include "Icon.h"
#include "PrefixListCtrl.h"

class FRAMEKIT_API CDlgChatPrefix : public CChatElementDialog {
public:
    // `selected`: the position selected at the start, -1 for none.
    CDlgChatPrefix(IChatElementContainer* prefixes, int selected, CWnd* parent);
    ~CDlgChatPrefix() override;

    // -1, showing nothing, without a container.
    INT_PTR DoModal() override;

    int m_nPrefixIndex = -1;

protected:
    BOOL OnInitDialog() override;
    void OnChoose() override;
    void OnEdit() override;
    void OnAdd() override;
    void OnDelete() override;
    void UpdateButtons() override;
    void ShowPreview(int row) override;

private:

    std::array<CPushButton, 5> m_Buttons;
    CPrefixListCtrl m_PrefixList;
    CChatPreview m_Preview;
    IChatElementContainer* m_pPrefixes;
    int m_nSelected;
    CIcon m_SmallIcon;
};
