#pragma once
// A dialog that draws its own frame and caption: the template's system
// caption and sizing border are removed (the window keeps its outer size, so
// the top CaptionHeight() pixels of the client area carry the painted
// caption), the corners are rounded, the caption drags the window and its
// close box answers IDCANCEL.

#include "DC.h"
#include "Dialog.h"
#include "SkinUiApi.h"

class SKINUI_API CSkinDialog : public CDialog {
public:
    explicit CSkinDialog(UINT templateId, HWND parent = nullptr, HINSTANCE module = HUB_THIS_MODULE);
    explicit CSkinDialog(const DLGTEMPLATE* memoryTemplate, HWND parent = nullptr,
                         HINSTANCE module = HUB_THIS_MODULE);
    ~CSkinDialog() override;

    static constexpr int kCaptionHeight = 28;
    int CaptionHeight() const { return kCaptionHeight; }
    RECT CloseBoxRect() const;

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    bool OnEraseBkgnd(HDC) override { return true; }
    void OnSize(UINT type, int cx, int cy) override;
    void OnDestroy() override;
    // Background, caption, title and border; derived dialogs draw on top.
    virtual void DrawFrame(CDC* dc, int cx, int cy);

    HBRUSH m_backgroundBrush = nullptr;
    bool m_closeHot = false;

private:
    LRESULT OnNcHitTest(LPARAM lParam);
    LRESULT OnControlColour(UINT msg, HDC dc, HWND control);
    void OnMouseMove(POINT point);
    void OnLeftButtonUp(POINT point);
};
