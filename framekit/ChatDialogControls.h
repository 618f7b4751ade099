#pragma once
// What the chat settings dialogs share: their template's buttons and edits
// taken over by the skin's controls, and the skinned box with which they
// refuse or report ("提示").

#include "ChatEditRules.h"
#include "PushButton.h"
#include "SkinEdit.h"
#include "SkinUi.h"

#include <array>
#include <cstddef>

template <std::size_t N>
void AttachPushButtons(HWND dialog, std::array<CPushButton, N>& buttons, const std::array<int, N>& ids)
{
    for (std::size_t i = 0; i < N; ++i) buttons[i].Attach(GetDlgItem(dialog, ids[i]));
}

// An edit of the template in the skin's look, with no limit on its text:
// profile texts of any length must pass whole.
inline void AttachEdit(HWND dialog, CSkinEdit& edit, int id)
{
    edit.SubclassDlgItem(UINT(id), dialog);
    SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, 0, 0);
}

inline int ShowChatNotice(HWND owner, const char* text, UINT icon = MB_ICONEXCLAMATION)
{
    return SkinMessageBoxA(owner, text, "提示", MB_OK | icon, -1);
}

// The refusal's message, then the focus in the field it names. True when
// something was refused.
inline bool Refuse(HWND dialog, const tagEditRefusal& refusal)
{
    if (refusal.nControl == 0) return false;
    ShowChatNotice(dialog, refusal.pszMessage);
    SetFocus(GetDlgItem(dialog, refusal.nControl));
    return true;
}
