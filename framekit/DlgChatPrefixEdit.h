#pragma once
// One chat prefix, added or edited: its tag (fixed while editing) and its
// content, chat mark-up, previewed as it is typed. The prefix manager sets
// and reads the two strings; OK refuses an empty field with the skinned box.

#include "ChatDialogControls.h"
#include "ChatPreview.h"
#include "SkinDialog.h"

#include <string>

class CDlgChatPrefixEdit : public CSkinDialog {
public:
    // `mode` non-zero edits an existing prefix, zero adds one.
    CDlgChatPrefixEdit(int mode, CWnd* parent);

    std::string m_strTag;
    std::string m_strContent;

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void OnOK() override;

private:
    void ShowPreview();

    std::array<CPushButton, 2> m_Buttons;
    CSkinEdit m_TagEdit, m_ContentEdit;
    CChatPreview m_Preview;
    int m_nMode;
};
