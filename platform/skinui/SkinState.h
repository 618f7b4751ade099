#pragma once
// State shared inside the skin library (not exported).

#include <windows.h>

class CSkinImage;
class CSkinTint;

// The tint in force (SkinColor.cpp).
const CSkinTint& CurrentSkinTint();

bool StartPictureDecoder();
void StopPictureDecoder();

void AddAttachedImage(CSkinImage* image);
void RemoveAttachedImage(CSkinImage* image);
void TintImage(CSkinImage* image);
void RetintAttachedImages();

void AddSkinnedWindow(HWND hwnd);
void RemoveSkinnedWindow(HWND hwnd);
void RepaintSkinnedWindows();

// The skin that LoadSkinAttribute took (SkinAttribute.cpp): its pictures and
// the fonts it replaced, freed by UninitSkinUi.
void FreeLoadedSkin();
// The skinned menu's hidden owner window class (SkinMenu.cpp).
void UnregisterSkinMenuOwner();
