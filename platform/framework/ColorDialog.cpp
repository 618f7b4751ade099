#include "ColorDialog.h"

#include <atomic>

namespace {

std::atomic<HubChooseColorProc> g_chooseColor{nullptr};

}  // namespace

HubChooseColorProc HubSetChooseColorProc(HubChooseColorProc proc)
{
    return g_chooseColor.exchange(proc);
}

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, HWND parent)
{
    for (COLORREF& colour : m_customColours) colour = RGB(255, 255, 255);
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.hwndOwner = parent;
    m_cc.rgbResult = initial;
    // The request points into the object's own array, so the dialog reads and writes the custom
    // colours in place.
    m_cc.lpCustColors = m_customColours;
    m_cc.Flags = flags | CC_RGBINIT;
}

INT_PTR CColorDialog::DoModal()
{
    HubChooseColorProc standIn = g_chooseColor.load();
    BOOL chosen = standIn != nullptr ? standIn(&m_cc) : ChooseColorA(&m_cc);
    return chosen ? IDOK : IDCANCEL;
}
