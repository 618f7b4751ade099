#pragma once
// The chat command manager, exported: the player's chat commands in a list
// (default ones with an image of their own), a preview of the selected
// command, and adding, editing, deleting, searching and saving them to a
// text file. The commands container is the caller's (the profile's); every
// change reaches it at once, whatever button ends the dialog. After OK the
// caller reads m_strCommand, the chosen command's name.
//
// Edit and delete are offered for the player's own commands only, and follow
// the selected row however it was selected (a click, the keys, a search).

#include "ChatDialogControls.h"
#include "ChatElementDialog.h"
#include "ChatPreview.h"
#include "CmdListCtrl.h"
#include "CommandSearch.h"
#include "FramekitApi.h"
#include "FramekitInterface.h"
#include "Icon.h"
#include "ImageList.h"

#include <string>
#include <vector>

class FRAMEKIT_API CDlgChatCommand : public CChatElementDialog {
public:
    CDlgChatCommand(IChatElementContainer* commands, CWnd* parent);
    ~CDlgChatCommand() override;

    // -1, showing nothing, without a container.
    INT_PTR DoModal() override;

    std::string m_strCommand;

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void OnChoose() override;
    void OnEdit() override;
    void OnAdd() override;
    void OnDelete() override;
    void UpdateButtons() override;
    void ShowPreview(int row) override;

private:
    void OnSaveAs();
    void OnSearch();
    void OnSearchNext();
    CCommandSearch::Finder ListFinder() const;

    CCmdListCtrl m_CommandList;
    CChatPreview m_Preview;
    std::array<CPushButton, 9> m_Buttons;
    IChatElementContainer* m_pCommands;
    CImageList m_ImageList;
    CCommandSearch m_Search;
    CIcon m_SmallIcon;
};
