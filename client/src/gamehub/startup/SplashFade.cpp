/*
 * Raises the splash opacity by kStep up to 255 and works out the wait before ending; e.g. alpha 60
 * waits 13×75+150 = 1125 ms.
 */
#include "SplashFade.h"

bool CSplashFade::Step()
{
    if (m_nAlpha >= 255) return false;
    m_nAlpha += kStep;
    if (m_nAlpha < 255) return false;
    m_nAlpha = 255;
    return true;
}

unsigned CSplashFade::EndDelayMs() const
{
    if (m_nAlpha > 254) return 0;
    return unsigned((255 - m_nAlpha) / kStep) * kStepMs + 150;
}
