#pragma once
// The start-up splash's fade-in and how long an ending result waits for it:
// every 75 ms the opacity rises by 15 until it is held at 255; a result that
// comes earlier ends the splash once the remaining steps and 150 ms have
// passed.

class CSplashFade {
public:
    static constexpr unsigned kStepMs = 75;
    static constexpr unsigned kHeldStepMs = 500;
    static constexpr int kStep = 15;

    int Alpha() const { return m_nAlpha; }
    // One step; true when it reached full opacity now (the timer slows).
    bool Step();
    // 0 when the splash may end at once, else the wait in milliseconds.
    unsigned EndDelayMs() const;

private:
    int m_nAlpha = 0;
};
