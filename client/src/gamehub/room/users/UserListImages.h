#pragma once
// The pictures the user lists draw, loaded once for the process by the first
// list: the status icons (room\icon\UserStatus.bmp, 18 x 18 on magenta), the
// member levels (room\icon\MemberLevel.png, 17 x 18, opaque), the signs
// (sign\1.png, 2.png ... up to the first missing, 16 x 16 with alpha) and the
// faces (table\face\1.png ... likewise, 18 x 18). The user menu and the sign
// picker draw signs and member levels from the same lists. A missing status
// or member-level picture leaves its list empty.

#include "ImageList.h"

class CUserListImages {
public:
    // Loads the lists from the resource folder unless they are loaded.
    static bool Load(const char* resourceFolder);
    static bool IsLoaded() { return s_bLoaded; }
    // Frees them (the process's end, or a test's).
    static void Unload();

    static CImageList* GetStatusImageList() { return &s_Status; }
    static CImageList* GetMemberLevelImageList() { return &s_MemberLevel; }
    static CImageList* GetSignImageList() { return &s_Sign; }
    static CImageList* GetFaceImageList() { return &s_Face; }

private:
    static bool s_bLoaded;
    static CImageList s_Status, s_MemberLevel, s_Sign, s_Face;
};
