#pragma once
// The off-screen context through which the shell's owner-drawn views paint
// without flicker: the framework's off-screen context over a rectangle (the
// target's clip box when none is given), filled white when a rectangle is
// given. The owner copies what it drew to the target itself.

#include "DC.h"

class CMemDC : public COffscreenDC {
public:
    CMemDC(CDC* target, const RECT* rect = nullptr);

private:
    static RECT Covered(HDC target, const RECT* rect);
};
