/*
 * Walks all of a dialog's child windows, collects those whose class is "Button" (compared without
 * case) and attaches a skinned CPushButton to each. A button is kept only if its Attach succeeds.
 * A new AttachAll drops the previous set first.
 */
#include "DialogSkinButtons.h"

namespace {

BOOL CALLBACK CollectButton(HWND child, LPARAM found)
{
    // A longer class name is cut to fit the buffer and then fails the compare.
    char className[16] = "";
    GetClassNameA(child, className, sizeof(className));
    if (lstrcmpiA(className, "Button") == 0) reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
    return TRUE;
}

}  // namespace

void CDialogSkinButtons::AttachAll(HWND dialog)
{
    m_Buttons.clear();
    std::vector<HWND> buttons;
    EnumChildWindows(dialog, CollectButton, LPARAM(&buttons));
    for (HWND button : buttons) {
        auto skinned = std::make_unique<CPushButton>();
        if (skinned->Attach(button)) m_Buttons.push_back(std::move(skinned));
    }
}
