#pragma once
// The choice of the city a player represents in a city match (template
// 196): fourteen check boxes of which one at most is ticked; OK keeps the
// request for the first ticked city (500/108) and ends the dialog. Run
// modally by the room when the user enrols without a city; the room sends
// the request once the loop has returned and the room is still held (the
// dialog keeps no socket of the room, whose close does not close it).

#include "CTLCheck.h"
#include "CityChoiceLayout.h"
#include "GUIControl.h"
#include "RoomCommandRequests.h"
#include "SkinDialog.h"

class CCityChoice : public CSkinDialog {
public:
    CCityChoice(DWORD userId, HWND parent);
    ~CCityChoice() override;

    const CCTLCheck& GetCheck(int index) const { return m_Checks[index]; }
    // After OK: the city's request to send.
    const tagRoomRequest& GetRequest() const { return m_Request; }

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void DrawFrame(CDC* dc, int cx, int cy) override;
    void OnOK() override;

private:
    DWORD m_dwUserID;
    CGUIControl m_GUIControl;
    CCTLCheck m_Checks[kCityCount];
    HFONT m_hCheckFont = nullptr, m_hTextFont = nullptr;
    tagRoomRequest m_Request;
};
