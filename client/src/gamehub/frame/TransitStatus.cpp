#include "TransitStatus.h"

tagTransitShow CTransitStatus::ShowStatus(HWND owner, const char* text)
{
    tagTransitShow show;
    show.bCreate = !m_bShown;
    // A new owner gets the whole time, not what is left of the previous one's.
    show.bStartCancelTimer = show.bCreate || owner != m_hOwner;
    if (show.bCreate) m_nFrameOffset = 0;
    m_bShown = true;
    m_hOwner = owner;
    m_strText = text != nullptr ? text : "";
    return show;
}

bool CTransitStatus::HideStatus(HWND owner)
{
    if (owner != nullptr && owner != m_hOwner) return false;
    Forget();
    return true;
}

void CTransitStatus::Forget()
{
    m_hOwner = nullptr;
    m_bShown = false;
}

int CTransitStatus::NextFrame()
{
    m_nFrameOffset = (m_nFrameOffset + kFrameWidth) % kStripWidth;
    return m_nFrameOffset;
}
