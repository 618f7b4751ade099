/*
 * A modal skinned dialog in which the user ticks one city among windowless check boxes. TickCity
 * decides how a click changes the ticks. OK turns the single chosen city into a stored request and
 * closes with IDOK. Fonts are made in OnInitDialog and freed in the destructor.
 */
#include "CityChoice.h"

#include "MatchDialogIds.h"
#include "MatchDialogParts.h"
#include "SkinAttribute.h"
#include "SkinUi.h"

#include <cstdio>

namespace {

constexpr int kCityWidth = 420, kCityHeight = 290;
constexpr COLORREF kCityTextColour = RGB(18, 65, 77);

}  // namespace

CCityChoice::CCityChoice(DWORD userId, HWND parent)
    : CSkinDialog(IDD_CITY_CHOICE, parent), m_dwUserID(userId)
{
}

CCityChoice::~CCityChoice()
{
    if (m_hCheckFont != nullptr) DeleteObject(m_hCheckFont);
    if (m_hTextFont != nullptr) DeleteObject(m_hTextFont);
}

BOOL CCityChoice::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    SetWindowText("选择代表城市");
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, kCityWidth, kCityHeight, SWP_NOMOVE | SWP_NOZORDER);
    ::MoveWindow(GetDlgItem(IDOK), (kCityWidth - 90) / 2, 240, 90, 28, FALSE);
    m_hCheckFont = CreateMatchFont(13);
    m_hTextFont = CreateMatchFont(18);
    m_GUIControl.SetWindowHandle(m_hWnd);
    const std::string picture = CSkinAttribute::ResourcePath("\\logon\\check.png");
    for (int i = 0; i < kCityCount; ++i) {
        const tagCityBox box = CityBoxAt(i);
        // Each check gets a point rectangle at its box's corner and the id kFirstCityControl + i,
        // from which OnCommand recovers the index.
        m_Checks[i].Create(&m_GUIControl, kCityNames[i], RECT{box.x, box.y, box.x, box.y}, true,
                           kFirstCityControl + UINT(i));
        m_Checks[i].SetCheckImage(picture.c_str(), 4 + box.nLabelWidth);
        m_Checks[i].SetTextStyle(m_hCheckFont, kCityTextColour);
    }
    return TRUE;
}

LRESULT CCityChoice::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (m_GUIControl.GetWindowHandle() != nullptr && m_GUIControl.OnWndMsg(msg, wParam, lParam, &result)) return result;
    return CSkinDialog::WindowProc(msg, wParam, lParam);
}

bool CCityChoice::OnCommand(UINT id, UINT code, HWND control)
{
    const int index = int(id) - int(kFirstCityControl);
    // Only a null control handle with an id in the city range counts as a check click; OK and
    // every other command go to the base dialog.
    if (index < 0 || index >= kCityCount || control != nullptr) return CSkinDialog::OnCommand(id, code, control);
    bool ticks[kCityCount];
    for (int i = 0; i < kCityCount; ++i) ticks[i] = m_Checks[i].GetCheck();
    // All ticks are read, TickCity adjusts them for the clicked index and its current state, and
    // every box is written back.
    TickCity(ticks, index, ticks[index]);
    for (int i = 0; i < kCityCount; ++i) m_Checks[i].SetCheck(ticks[i]);
    return true;
}

void CCityChoice::OnOK()
{
    bool ticks[kCityCount];
    for (int i = 0; i < kCityCount; ++i) ticks[i] = m_Checks[i].GetCheck();
    // A negative result means nothing is ticked; the dialog then stays open after the box.
    const int city = ChosenCity(ticks);
    if (city < 0) {
        SkinMessageBoxA(m_hWnd, "抱歉，您还未选择代表城市！", "选择代表城市", MB_OK | MB_ICONINFORMATION, -1);
        return;
    }
    // The request is kept in m_Request for the caller to read after the dialog ends.
    m_Request = BuildMatchCityRequest(DWORD(city), m_dwUserID);
    EndDialog(IDOK);
}

void CCityChoice::DrawFrame(CDC* dc, int cx, int cy)
{
    CSkinDialog::DrawFrame(dc, cx, cy);
    HDC hdc = dc->GetSafeHdc();
    HGDIOBJ old = SelectObject(hdc, m_hTextFont);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, kCityTextColour);
    RECT title{45, 47, cx, 47 + 24}, hint{45, 204, cx, 204 + 24};
    DrawTextA(hdc, "请选择您的赛区：", -1, &title, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    DrawTextA(hdc, "友情提示：选择赛区后不可更改！", -1, &hint, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(hdc, old);
    // The checks are drawn after the texts, over the frame.
    m_GUIControl.OnDraw(hdc, nullptr);
}
