#pragma once
// The welcome tip's window: a layered tool window of one picture beside the
// new desktop icon, shown 20 ms after its creation when the icon is found
// and closed after a minute or at the first click. Once made, it deletes
// itself after its last message.

#include "SkinImage.h"
#include "Wnd.h"

#include <string>

class CToolFrame : public CWnd {
public:
    static constexpr UINT_PTR kFindTimer = 100;
    static constexpr UINT_PTR kCloseTimer = 101;
    static constexpr UINT kPicture = 300;

    explicit CToolFrame(const std::string& caption);

    // Over the desktop window; false when the caption is empty or the picture
    // cannot be loaded.
    bool CreateToolFrame();
    // From now on the frame deletes itself after its window's last message.
    void OwnItself() { m_bOwnsItself = true; }

protected:
    int OnCreate(CREATESTRUCTA* create) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;
    void PostNcDestroy() override
    {
        if (m_bOwnsItself) delete this;
    }

private:
    void Render();

    GUI::CSkinImage m_Picture;
    HCURSOR m_hArrow = nullptr;
    char m_szCaption[256] = {};
    bool m_bOwnsItself = false;
};
