#pragma once
// The password of a locked table (template 104): asked for before the room
// asks the server for a seat there. The text is kept in memory only, at most
// 32 characters, and zeroed once it has been taken and when the dialog goes.

#include "SkinDialog.h"
#include "TablePassword.h"

class CCypherDlg : public CSkinDialog {
public:
    explicit CCypherDlg(HWND parent);
    ~CCypherDlg() override;

    // The text the edit starts with (when set and a text is given).
    void SetPassword(const char* text, bool set);
    // The entered password, at most size - 1 characters; false for no buffer.
    bool GetPassword(char* out, int size) const;
    // The entered password into password, then zeroed here.
    void TakePassword(CTablePassword& password);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDestroy() override;

private:
    CTablePassword m_Password;
    HICON m_hIcon = nullptr;
};
