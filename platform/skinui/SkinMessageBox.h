/*
 * Declares the message box dialog: the button set, the layout and the timeout all come from the
 * MessageBox-style flags given to the constructor.
 */
#pragma once
// The skinned message box behind SkinMessageBoxA.

#include "SkinButton.h"
#include "SkinDialog.h"

#include <memory>
#include <string>
#include <vector>

class CSkinMessageBox : public CSkinDialog {
public:
    CSkinMessageBox(HWND owner, const char* text, const char* caption, UINT flags, int timeoutSeconds);

    // The control id of the static text, kept apart from the button ids.
    static constexpr int kTextId = 0xFFFF;

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void OnTimer(UINT_PTR id) override;
    void DrawFrame(CDC* dc, int cx, int cy) override;

private:
    std::vector<int> ButtonIds() const;
    int DefaultId() const;
    int CancelId() const;

    // An empty DLGTEMPLATE with no items, aligned to four bytes as dialog templates must be. The
    // constructor fills it in.
    alignas(4) WORD m_template[16] = {};
    std::string m_text;
    std::string m_caption;
    UINT m_flags;
    int m_timeoutSeconds;
    RECT m_textRect{};
    std::vector<std::unique_ptr<CSkinButton>> m_buttons;
};
