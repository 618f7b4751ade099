#pragma once
// The chat font dialog, exported: face, size, bold, italic, underline and
// colour of the player's own chat text. It works on its own copy of the
// caller's character format (m_CharFormat) and, on OK, writes the copy back
// over the caller's; closing the window cancels and changes nothing.

#include "ChatFontChoice.h"
#include "FramekitApi.h"
#include "PushButton.h"
#include "SkinComboBox.h"
#include "SkinDialog.h"

#include <richedit.h>

class FRAMEKIT_API CDlgChatFont : public CSkinDialog {
public:
    CDlgChatFont(CHARFORMAT2A* format, CWnd* parent);
    ~CDlgChatFont() override;

    // -1, showing nothing, without a format.
    INT_PTR DoModal() override;

    CHARFORMAT2A m_CharFormat{};

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void OnOK() override;

private:
    void OnToggle(CSkinButton& button, DWORD effect);
    void OnColour();
    std::string SelectedText(int list) const;

    CSkinComboBox m_FaceList, m_SizeList;
    CSkinButton m_Bold, m_Italic, m_Underline, m_Colour;
    CPushButton m_OkButton;
    CHARFORMAT2A* m_pCharFormat;
    CChatFontChoice m_Choice;
};
