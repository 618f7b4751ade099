/*
 * A skinned dialog in which the user chooses how many match cards to exchange. Each edit change
 * re-reads the count through ReadCardCount and repaints the bean total. OK either sends the
 * request on the stored socket or reports that there is no connection. Fonts and the emblem are
 * made in OnInitDialog and freed in the destructor. SetCardInfo and SetConnection may run before
 * the window exists, and then they only store values.
 */
#include "CardChange.h"

#include "CardExchangeValues.h"
#include "MatchDialogIds.h"
#include "MatchDialogParts.h"
#include "RoomCommandRequests.h"
#include "RoomDialogParts.h"
#include "SkinAttribute.h"
#include "SocketInterface.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kCardWidth = 360, kCardHeight = 230;
constexpr COLORREF kCardWarningColour = RGB(206, 41, 34), kCardTextColour = RGB(40, 40, 40);

// Selects the font for this one call and restores the previous object, so the dialog's fonts are
// never left selected in the DC when it deletes them.
void DrawLine(HDC dc, HFONT font, COLORREF colour, const char* text, RECT rect, UINT format)
{
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    DrawTextA(dc, text, -1, &rect, format | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
}

}  // namespace

CCardChange::CCardChange() : CSkinDialog(IDD_CARD_CHANGE) {}

CCardChange::~CCardChange()
{
    if (GetSafeHwnd() != nullptr) DestroyWindow();
    if (m_hTitleFont != nullptr) DeleteObject(m_hTitleFont);
    if (m_hTextFont != nullptr) DeleteObject(m_hTextFont);
}

bool CCardChange::Create(HWND parent)
{
    // A second call keeps the existing window and reports success.
    if (GetSafeHwnd() != nullptr) return true;
    return CSkinDialog::Create(parent);
}

BOOL CCardChange::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    SetWindowText("参赛卡兑换");
    // Fixed 360x230 size. The count edit sits at x 197 and takes at most 5 characters, and OK is
    // centred at (360 - 90) / 2 = 135.
    SetWindowPos(m_hWnd, nullptr, 0, 0, kCardWidth, kCardHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::MoveWindow(GetDlgItem(IDC_CARD_COUNT), 197, 115, 60, 18, FALSE);
    ::MoveWindow(GetDlgItem(IDOK), (kCardWidth - 90) / 2, 180, 90, 28, FALSE);
    ::SendMessageA(GetDlgItem(IDC_CARD_COUNT), EM_LIMITTEXT, 5, 0);
    ::SetDlgItemTextA(m_hWnd, IDC_CARD_COUNT, "1");
    m_ImageEmblem.LoadFromFile(CSkinAttribute::ResourcePath("\\Room\\change\\emblem.png").c_str());
    m_hTitleFont = CreateMatchFont(16, "微软雅黑");
    m_hTextFont = CreateMatchFont(12, "宋体");
    return TRUE;
}

void CCardChange::SetCardInfo(WORD cards, std::int64_t beansPerCard)
{
    m_wCards = cards;
    m_lBeansPerCard = beansPerCard;
    // The total restarts at one card's worth, matching the "1" the edit gets back: 500 beans per
    // card gives 500.
    m_lTotal = CardExchangeTotal(1, beansPerCard);
    // Before Create only the values are kept; OnInitDialog writes the edit's "1" itself.
    if (GetSafeHwnd() == nullptr) return;
    ::SetDlgItemTextA(m_hWnd, IDC_CARD_COUNT, "1");
    Invalidate();
}

void CCardChange::Show()
{
    if (GetSafeHwnd() == nullptr) return;
    ShowWindow(SW_SHOW);
    ::SetForegroundWindow(m_hWnd);
}

void CCardChange::Hide()
{
    if (GetSafeHwnd() != nullptr) ShowWindow(SW_HIDE);
}

bool CCardChange::OnCommand(UINT id, UINT code, HWND control)
{
    if (id == IDC_CARD_COUNT && code == EN_CHANGE) {
        OnCountChanged();
        return true;
    }
    return CSkinDialog::OnCommand(id, code, control);
}

void CCardChange::OnCountChanged()
{
    char text[16] = "";
    ::GetDlgItemTextA(m_hWnd, IDC_CARD_COUNT, text, sizeof(text));
    // Digits are read up to the first non-digit, so "12a" counts as 12, and an empty edit counts
    // as 0.
    const tagCardCount count = ReadCardCount(text, m_wCards);
    // The "1" put back sends EN_CHANGE again; with no card owned it is still
    // too many, and stays.
    if (count.bResetToOne && std::strcmp(text, "1") != 0) {
        HWND edit = GetDlgItem(IDC_CARD_COUNT);
        ::SetWindowTextA(edit, "1");
        ::SetFocus(edit);
        ::SendMessageA(edit, EM_SETSEL, 1, 1);
        return;
    }
    // Count times price, so 3 cards at 500 gives 1500. When the edit already holds "1" but owns no
    // card, the total is still one card's worth.
    m_lTotal = CardExchangeTotal(count.bResetToOne ? 1 : count.dwCount, m_lBeansPerCard);
    Invalidate();
}

void CCardChange::OnOK()
{
    if (m_pSocket == nullptr) {
        // The hold is taken before the box so it spans the box's message loop; Hide runs
        // afterwards only if IsKept says the room was kept.
        const CRoomHold hold = m_HoldSource.Take();
        MessageBoxA(m_hWnd, "网络接口异常、请稍后再试！", "参赛卡兑换", MB_OK);
        if (!hold.IsKept()) return;
    } else {
        char text[16] = "";
        ::GetDlgItemTextA(m_hWnd, IDC_CARD_COUNT, text, sizeof(text));
        // The count is read again from the edit rather than taken from m_lTotal. A count above the
        // cards owned sends the struct's default of 1.
        SendRoomRequest(m_pSocket, BuildMatchCardRequest(m_dwUserID, ReadCardCount(text, m_wCards).dwCount));
    }
    // Hidden, not destroyed, so the next Show reuses the same window.
    Hide();
}

void CCardChange::DrawFrame(CDC* dc, int cx, int cy)
{
    CSkinDialog::DrawFrame(dc, cx, cy);
    HDC hdc = dc->GetSafeHdc();
    // An emblem that failed to load is skipped. The texts sit at fixed positions around the count
    // edit.
    if (!m_ImageEmblem.IsNull()) m_ImageEmblem.Draw(hdc, 50, 90);
    DrawLine(hdc, m_hTitleFont, kCardWarningColour, "温馨提示：您的澄岚豆不足！", RECT{0, 50, cx, 70}, DT_CENTER | DT_VCENTER);
    DrawLine(hdc, m_hTextFont, kCardTextColour, CardOwnedText(m_wCards).c_str(), RECT{170, 85, cx, 105}, DT_LEFT | DT_TOP);
    DrawLine(hdc, m_hTextFont, kCardTextColour, "使用", RECT{170, 115, 194, 135}, DT_RIGHT | DT_VCENTER);
    DrawLine(hdc, m_hTextFont, kCardTextColour, "张参赛卡", RECT{260, 114, cx, 134}, DT_LEFT | DT_TOP);
    DrawLine(hdc, m_hTextFont, kCardTextColour, CardTotalText(m_lTotal).c_str(), RECT{170, 145, cx, 165}, DT_LEFT | DT_TOP);
}
