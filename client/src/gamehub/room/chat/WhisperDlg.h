#pragma once
// The text of a private message to one user of the room. Modeless and kept
// by the room, so that its OK can hand the text to the room directly (the
// room cannot be closed under a dialog it owns): OK with a text calls the
// room's whisper handler with the user's id and the text and closes; OK
// with nothing keeps it open; Cancel closes without text.

#include "DialogSkinButtons.h"
#include "SkinDialog.h"

#include <functional>
#include <string>

class CWhisperDlg : public CSkinDialog {
public:
    using WhisperHandler = std::function<void(DWORD userId, const std::string& text)>;

    explicit CWhisperDlg(HWND parent = nullptr);

    void SetWhisperHandler(WhisperHandler handler) { m_OnWhisper = std::move(handler); }
    // The user the next OK speaks to.
    void SetTargetUser(DWORD userId) { m_dwUserID = userId; }
    DWORD GetTargetUser() const { return m_dwUserID; }

    std::string m_strText;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    DWORD m_dwUserID = 0;
    WhisperHandler m_OnWhisper;
    CDialogSkinButtons m_Buttons;
};
