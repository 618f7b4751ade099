#pragma once
// The room's property panel: a child window of a fixed height between the
// room's compact tree and its user list, painted in the skin's window
// background. The room relies on its window, its height and its end; what it
// shows of the room's props is ours to choose, and it shows nothing yet.

#include "ElementApi.h"

struct IUnknownEx;

class ELEMENT_API CPropWicket {
public:
    static constexpr int kPanelHeight = 48;

    CPropWicket() = default;
    ~CPropWicket();
    CPropWicket(const CPropWicket&) = delete;
    CPropWicket& operator=(const CPropWicket&) = delete;

    // A visible child of parent; owner is the room (kept, not owned), folder
    // the props' pictures. True at once when the window exists.
    bool CreateProp(HWND parent, IUnknownEx* owner, const char* folder);
    // The height the room gives the panel.
    int EnumHeight() const { return kPanelHeight; }
    void DestroyWnd();
    HWND GetSafeHwnd() const { return m_hWnd; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd = nullptr;
    IUnknownEx* m_pOwner = nullptr;
    char m_szFolder[MAX_PATH] = {};
};
