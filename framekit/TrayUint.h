#pragma once
// The notification-area icon with its balloon. A plain object of 489 bytes
// (the shown flag and the 488-byte icon record), copied whole. The class
// name, misspelt as it is, and the odd operation names (Evince, Liquid) are
// the ones its callers import.

#include "FramekitApi.h"

class CWnd;
class CImageList;

#pragma pack(push, 1)
// The icon record in the 488-byte form that every shell understands.
struct tagTrayIconData {
    DWORD cbSize;
    HWND hWnd;
    UINT uID;
    UINT uFlags;
    UINT uCallbackMessage;
    HICON hIcon;
    CHAR szTip[128];
    DWORD dwState;
    DWORD dwStateMask;
    CHAR szInfo[256];
    UINT uTimeout;
    CHAR szInfoTitle[64];
    DWORD dwInfoFlags;
};

class FRAMEKIT_API CTrayUint {
public:
    CTrayUint();
    ~CTrayUint();

    // False for a message below WM_USER, a null window or one without a live
    // window handle.
    bool Create(CWnd* window, UINT callbackMessage);
    bool Evince(bool show);
    bool LoadIconA(HICON icon);
    bool LoadIconA(HINSTANCE module, UINT resourceId);
    // Balloon text (at most 255 characters) and title (at most 63).
    bool Bubble(const char* title, const char* text, UINT timeout);
    bool Liquid();
    bool LoadImageA(CImageList*) { return true; }
    bool FireImage(UINT) { return true; }
    bool StopImage() { return true; }
    static void CALLBACK TimerProc(HWND, UINT, UINT_PTR, DWORD) {}

    bool m_shown;
    tagTrayIconData m_notifyData;

private:
    void Notify(DWORD message);
};
#pragma pack(pop)

static_assert(sizeof(tagTrayIconData) == 488);
static_assert(sizeof(CTrayUint) == 489);
