/*
 * Fills four shared image lists once per process from a resource folder, and empties them again.
 * Load creates every list at its fixed icon size before it reads any file, so a failed create
 * unloads all four and returns false. A missing or unreadable picture only leaves its list short
 * or empty, and Load still returns true.
 */
#include "UserListImages.h"

#include "SkinImage.h"

#include <string>

bool CUserListImages::s_bLoaded = false;
CImageList CUserListImages::s_Status, CUserListImages::s_MemberLevel, CUserListImages::s_Sign, CUserListImages::s_Face;

namespace {

// Pictures 1, 2, 3 ... of a folder up to the first that does not load.
void LoadNumbered(CImageList& list, const std::string& folder)
{
    for (int number = 1;; ++number) {
        CSkinImage picture;
        // A gap ends the run: with 1.png, 2.png and 4.png present, only the first two are added.
        if (!picture.LoadFromFile((folder + "\\" + std::to_string(number) + ".png").c_str())) break;
        // A failed add also ends the run, so image index i in the list is always file i + 1.
        if (list.AddAlpha(picture.GetBitmap(), true) < 0) break;
    }
}

}  // namespace

bool CUserListImages::Load(const char* resourceFolder)
{
    if (s_bLoaded) return true;
    std::string res = resourceFolder != nullptr ? resourceFolder : "";
    if (!s_Status.Create(18, 18) || !s_MemberLevel.Create(17, 18) || !s_Sign.Create(16, 16) || !s_Face.Create(18, 18)) {
        Unload();
        return false;
    }
    std::string statusFile = res + "\\room\\icon\\UserStatus.bmp";
    if (auto status = HBITMAP(LoadImageA(nullptr, statusFile.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION))) {
        s_Status.Add(status, RGB(255, 0, 255));
        DeleteObject(status);
    }
    CSkinImage levels;
    if (levels.LoadFromFile((res + "\\room\\icon\\MemberLevel.png").c_str())) s_MemberLevel.AddOpaque(levels.GetBitmap());
    LoadNumbered(s_Sign, res + "\\sign");
    LoadNumbered(s_Face, res + "\\table\\face");
    s_bLoaded = true;
    return true;
}

void CUserListImages::Unload()
{
    s_Status.DeleteImageList();
    s_MemberLevel.DeleteImageList();
    s_Sign.DeleteImageList();
    s_Face.DeleteImageList();
    s_bLoaded = false;
}
