/*
 * Starts and stops the skin library and shows its message box. InitSkinUi refuses levels outside
 * 1..SKINUI_LEVEL before touching anything. It makes the default font only when none exists, so a
 * repeated call keeps the first font.
 */
#include "SkinUi.h"
#include "SkinAttribute.h"
#include "SkinMessageBox.h"
#include "SkinRichEditPicture.h"
#include "SkinState.h"

#include <commctrl.h>

extern "C" int InitSkinUi(int level)
{
    if (level <= 0 || level > SKINUI_LEVEL) return 0;
    if (!StartPictureDecoder()) return 0;
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    if (CSkinAttribute::m_DefaultFont.GetSafeHandle() == nullptr &&
        !CSkinAttribute::m_DefaultFont.CreateFont(12, "宋体"))
        return 0;
    return 1;
}

extern "C" void UninitSkinUi()
{
    FreeLoadedSkin();
    UnregisterSkinMenuOwner();
    CSkinAttribute::m_DefaultFont.DeleteObject();
    CSkinRichEditPicture::ForgetFiles();
    StopPictureDecoder();
}

extern "C" int SkinMessageBoxA(HWND owner, const char* text, const char* caption, UINT flags, int extra)
{
    CSkinMessageBox box(owner, text, caption, flags, extra);
    INT_PTR result = box.DoModal();
    // A DoModal result of 0 or below, a failure, becomes 0.
    return result > 0 ? int(result) : 0;
}
