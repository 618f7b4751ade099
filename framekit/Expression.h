#pragma once
// The emoticon picker: a layered popup over its owner showing the face sheet
// (res\Face\face.png beside the program), framing the face under the mouse;
// a click sends the owner WM_EXPRESSION_CHOSEN with the face index and closes
// the popup, losing the focus closes it without a choice. The object outlives
// its windows: one is made for each opening.
//
// The face table (GetExpressionItem) is a constant of the library, there
// from its load.

#include "Dialog.h"
#include "FramekitInterface.h"
#include "SkinImage.h"

class CExpression : public CDialog, public CComponentObject<IExpression> {
public:
    CExpression();
    ~CExpression() override;

    bool CreateExpressionWnd(CWnd* owner) override;
    void ShowExpressionWnd(int x, int y) override;
    HWND GetExpressionHwnd() override;
    SIZE GetExpressionSize() override;
    const tagExpressionItem* GetExpressionItem(WORD index) override;

    // The face under a client point of the sheet's grid.
    static WORD HitTest(int x, int y);
    static int LiveCount();

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    bool OnEraseBkgnd(HDC) override { return true; }
    void OnTimer(UINT_PTR id) override;

private:
    void OnMouseMove(int x, int y);
    void OnLeftButtonDown();
    void Close();

    CWnd* m_pOwner = nullptr;
    WORD m_wHoverItem = EXPRESSION_COUNT;
    char m_szResDir[MAX_PATH] = "";
    CSkinImage m_FaceImage;
    bool m_closing = false;
};
