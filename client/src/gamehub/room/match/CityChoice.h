#pragma once
// The choice of the city a player represents in a city match (template
// 196): fourteen check boxes of which one at most is ticked; OK sends the
// first ticked city (500/108) on the room's connection and ends the dialog.
// Run modally by the room when the user enrols without a city.

#include "CTLCheck.h"
#include "CityChoiceLayout.h"
#include "GUIControl.h"
#include "SkinDialog.h"

struct IClientSocket;

class CCityChoice : public CSkinDialog {
public:
    CCityChoice(IClientSocket* socket, DWORD userId, HWND parent);
    ~CCityChoice() override;

    const CCTLCheck& GetCheck(int index) const { return m_Checks[index]; }

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void DrawFrame(CDC* dc, int cx, int cy) override;
    void OnOK() override;

private:
    IClientSocket* m_pSocket;
    DWORD m_dwUserID;
    CGUIControl m_GUIControl;
    CCTLCheck m_Checks[kCityCount];
    HFONT m_hCheckFont = nullptr, m_hTextFont = nullptr;
};
