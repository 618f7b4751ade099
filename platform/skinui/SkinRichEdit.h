#pragma once
// The skinned chat view: a rich edit 2.0 control that chat is appended to,
// with pictures (faces, the system picture, a caller's bitmap) as embedded
// objects of our own (SkinRichEditPicture.h).
//
// What the room relies on: a right click sends the parent WM_NOTIFY with code
// kRightClickCode (5); link notifications (EN_LINK) reach the parent.
//
// The view is bounded. A rich edit takes 32,767 characters unless told
// otherwise, after which a busy room's chat would silently stop; this view
// takes any line, and once it holds more than kTextBound characters,
// kPictureBound pictures or kRowBound rows (lines as shown, a long line
// wrapping into several), whole lines (paragraphs) leave from the top, with
// their pictures, until at most kTextKept characters, kPicturesKept pictures
// and kRowsKept rows are left. A room open for days therefore always shows
// its newest chat and neither grows without end nor runs out of GDI objects:
// pictures of one file share one bitmap, and a caller's bitmap is copied
// once. The rows are bounded because removing a line costs the control time
// in proportion to the lines it holds: at a thousand rows, the lines that
// leave cost a room a small part of what writing them did.
//
// A saved file (SaveMessage) is the view as RTF, as the rich edit writes it:
// text with its fonts and colours (Chinese text in the system's code page,
// 936), pictures as enhanced metafiles (\pict). Text given the ANSI
// character set is kept in the default one for that: written in code page
// 1252, full-width punctuation would come back half-width.
// LoadMessage takes such a file back in place of the view's content; a file
// that is missing, empty, not RTF or cut short loads nothing and answers
// false.
//
// Process-wide state: the rich edit library (riched20.dll), loaded by the
// first view's Create and kept for the process; the cache of decoded picture
// files (SkinRichEditPicture.h), emptied by UninitSkinUi.

#include "SkinUiApi.h"
#include "Wnd.h"

#include <memory>
#include <string>

struct IRichEditOle;
struct tagRichEditBitmap;

class SKINUI_API CSkinRichEdit : public CWnd {
public:
    static constexpr UINT kRightClickCode = 5;
    static constexpr long kTextBound = 120000;
    static constexpr long kTextKept = 90000;
    static constexpr long kPictureBound = 1500;
    static constexpr long kPicturesKept = 1100;
    static constexpr long kRowBound = 1000;
    static constexpr long kRowsKept = 800;

    CSkinRichEdit();
    ~CSkinRichEdit() override;

    // A rich edit 2.0 child; read-only chat views pass ES_READONLY.
    bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);

    // Appends the text at the end in the colour (no other effects).
    bool InsertString(const char* text, COLORREF colour);
    // A picture file (PNG, GIF's first frame, BMP) at the caret; false, and
    // nothing inserted, when it cannot be read.
    bool InsertImage(const char* path);
    // A copy of the bitmap at the end.
    bool InsertImage(HBITMAP bitmap);
    bool LoadMessage(const char* path);
    // The view as RTF into exactly this file, written beside it and renamed
    // into place. False, and the file as it was, for no path, a view without
    // a window (its room closed) or a file that cannot be written whole.
    bool SaveMessageTo(const char* path);
    // The save-file dialog, owned by owner, touching no view: the path
    // chosen, false when the user cancels. Its loop dispatches every
    // message, so a caller whose view may go meanwhile asks for the path
    // here, makes sure the view is still there, then saves to it.
    static bool AskSavePath(HWND owner, std::string& path);
    // SaveMessageTo with a path; without one the path is asked for first
    // (with this view's parent as owner), for callers whose view outlives
    // the dialog's loop.
    bool SaveMessage(const char* path);
    bool CleanScreen();

    // A writer that appends one line in many insertions holds the view for
    // the line: the bound is then checked once, when the last hold ends,
    // rather than after every insertion (each check reads the whole view).
    void HoldBound();
    void ReleaseBound();

    // A writer of many lines in a row (a burst of a room's notices) holds
    // the view's drawing: the lines go in as they come, but the view and its
    // scroll bar are drawn once, when the hold ends, instead of after every
    // insertion (each draws the view and its themed scroll bar at once). A
    // view that is not shown is not held. A held view reads as hidden (its
    // WS_VISIBLE is off, as WM_SETREDRAW leaves it): whoever shows, hides or
    // places it ends the hold first, or a hide meanwhile would be lost.
    void HoldDrawing();
    void ReleaseDrawing();
    bool IsDrawingHeld() const { return m_drawingHeld; }

    // Characters (a picture is one) and pictures in the view.
    long GetTextLength() const;
    long GetPictureCount() const;
    // The view's background, over which pictures are composited.
    void SetBackgroundColour(COLORREF colour);

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT SetCharFormat(WPARAM scope, LPARAM lParam);
    bool InsertPicture(const std::shared_ptr<const tagRichEditBitmap>& bitmap);
    bool WriteFile(const char* path);
    void KeepWithinBound();
    long ParagraphEndAfter(long position);

    IRichEditOle* m_richEditOle = nullptr;
    COLORREF m_background = RGB(255, 255, 255);
    bool m_trimming = false;
    int m_boundHolds = 0;
    bool m_drawingHeld = false;
};
