#pragma once
// Every push button and check box of a dialog's template taken over by the
// skin's button (group boxes and the rest stay the system's), for as long
// as the dialog lives.

#include "PushButton.h"

#include <memory>
#include <vector>

class CDialogSkinButtons {
public:
    void AttachAll(HWND dialog);
    void Clear() { m_Buttons.clear(); }

private:
    std::vector<std::unique_ptr<CPushButton>> m_Buttons;
};
