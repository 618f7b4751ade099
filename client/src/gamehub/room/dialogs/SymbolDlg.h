#pragma once
// The sign picker: the signs the logged-on user owns (the data block of his
// record, walked by SignPickerRows), his current sign selected; a click
// chooses, a double click chooses and ends, OK takes the selected row.
// Template 113; the room runs it per use and reads the chosen sign number.

#include "SignPickerRows.h"
#include "SkinDialog.h"
#include "SymbolCtrl.h"

class CImageList;
struct tagRoomUserRecord;

class CSymbolDlg : public CSkinDialog {
public:
    static constexpr UINT kListId = 1000;  // IDC_SYMBOL_LIST

    CSymbolDlg(const tagRoomUserRecord& user, CImageList* signs, HWND parent);
    void AddSignItem(const tagSignItem* sign);
    // The chosen sign number; 0 until one is chosen.
    WORD GetChosenSign() const { return m_wChosen; }
    CSymbolCtrl& GetSymbolCtrl() { return m_SymbolCtrl; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    bool OnNotify(NMHDR* header, LRESULT* result) override;
    void DrawFrame(CDC* dc, int cx, int cy) override;

private:
    WORD SignOfRow(int row) const;

    const tagRoomUserRecord& m_User;
    CImageList* m_pSigns;
    SignItemMap m_SignMap;
    CSymbolCtrl m_SymbolCtrl;
    WORD m_wChosen = 0;
};
