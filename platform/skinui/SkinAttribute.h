#pragma once
// Where the skin's pictures live and the skin's default font, shared by every
// module that draws skinned windows.

#include "Font.h"
#include "SkinUiApi.h"

#include <string>

class SKINUI_API CSkinAttribute {
public:
    // The picture folder, stored without a trailing backslash.
    static void SetResourceDirectory(const char* folder);
    static const char* GetResourceDirectory();
    // The folder joined with a relative name such as "\logon\ground.png".
    static std::string ResourcePath(const char* relative);

    // 12-pixel "宋体", made by InitSkinUi and deleted by UninitSkinUi.
    static CFont m_DefaultFont;
};
