#pragma once
// The commands in use, exported: the short ordered list of command names
// that the room offers in its quick menu. Names come from the chat command
// manager; OK rewrites the caller's array, cancel leaves it alone.

#include "ChatDialogControls.h"
#include "FramekitApi.h"
#include "FramekitInterface.h"
#include "SkinDialog.h"
#include "SkinListBox.h"
#include "UsedCommandList.h"

#include <string>
#include <vector>

class FRAMEKIT_API CDlgChatCommandUsed : public CSkinDialog {
public:
    CDlgChatCommandUsed(std::vector<std::string>* usedNames, IChatElementContainer* commands, CWnd* parent);
    ~CDlgChatCommandUsed() override;

    // -1, showing nothing, without the caller's array.
    INT_PTR DoModal() override;

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void OnOK() override;

private:
    void OnAdd();
    void OnDelete();
    void OnMove(bool up);
    void ShowNames(int selected);
    int SelectedRow() const;

    std::array<CPushButton, 6> m_Buttons;
    CSkinListBox m_NameList;
    std::vector<std::string>* m_pUsedNames;
    IChatElementContainer* m_pCommands;
    CUsedCommandList m_Names{{}};
};
