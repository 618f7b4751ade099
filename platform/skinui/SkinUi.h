#pragma once
// The skin library's functions: start and stop, the skinned message box, the
// skin's tint and colours, gradients.
//
// skinui.dll has no DllMain and registers no window class. Its process-wide
// state:
// - the picture decoder (GDI+): started by InitSkinUi or by the first picture
//   loaded, shut down by UninitSkinUi (never at unload: the decoder must not
//   be stopped under the loader's lock);
// - the default font (CSkinAttribute::m_DefaultFont): made by InitSkinUi,
//   deleted by UninitSkinUi;
// - the chat view's cache of decoded pictures (SkinRichEdit.h): filled by
//   the pictures inserted, emptied by UninitSkinUi;
// - the resource folder, the tint and its ranges: plain values, set by their
//   setters, nothing to end;
// - the skin that LoadSkinAttribute loads (the default font's replacements,
//   the scroll-bar, menu and splitter pictures): kept until UninitSkinUi,
//   which frees them and returns to the built-in skin;
// - the window class of the skinned menu's hidden owner: registered by the
//   first tracking, unregistered by UninitSkinUi;
// - the pictures that follow the tint and the skinned windows that repaint
//   with it: each joins its list with AttachSkinImage or its creation and
//   leaves it when it is destroyed.

#include "SkinUiApi.h"

class CSkinImage;

// The interface level this library serves. `InitSkinUi` takes the level the
// caller was built against and fails (0) for a higher one, so that a module
// built for a newer skin library refuses to run on an older one instead of
// calling what is not there. Callers pass SKINUI_LEVEL (32).
constexpr int SKINUI_LEVEL = 32;

extern "C" {

// Starts the library: the picture decoder and the default font. 1 on
// success, 0 on failure. Calling it again is harmless.
SKINUI_API int InitSkinUi(int level);
SKINUI_API void UninitSkinUi();

// A skinned message box with the system's flags (MB_OK ... MB_YESNOCANCEL,
// MB_ICON*, MB_DEFBUTTONn). `extra` is a time-out in seconds: above 0 the
// box closes itself after that time as if its default button had been
// pressed; 0 or below (callers pass -1) waits for the user. Returns the
// pressed button's id (IDOK, IDCANCEL, IDYES, ...). Esc and the close box
// answer IDCANCEL when the box has a cancel button, otherwise nothing (a
// plain MB_OK box also closes with IDOK). Returns 0 when it cannot be shown.
// The box is a dialog of class "#32770" titled with the caption; its
// buttons carry the ids they return, so a program (or a test) can answer it
// with ordinary window messages.
SKINUI_API int SkinMessageBoxA(HWND owner, const char* text, const char* caption, UINT flags, int extra);

// The picture follows the skin's tint from now on (also after later
// changes); pixels of the key colour are left alone. The last argument is
// reserved and must be 0. False for a null or empty picture.
SKINUI_API BOOL AttachSkinImage(CSkinImage* image, COLORREF key, int reserved);

// Skin colours. `index` picks a role: 0 window background, 1 border,
// 2 frame, 3 caption, 4 text on the caption, 5 selection, 6 hot item, 7 text;
// `variant` 0 as is, 1 darker, 2 lighter, 3 to 9 paler and paler. Out of range indexes answer the
// frame colour. The colours are the artwork's blues as the tint shifts them.
SKINUI_API COLORREF GetSkinColor(int index, int variant);

// The tint of all skinned windows: a shift from the skin as drawn, hue in
// degrees, saturation and lightness in percent; (0, 0, 0), the start value,
// shows the artwork's own colours.
SKINUI_API void GetSkinColorHSL(int* hue, int* saturation, int* lightness);
// Each value is kept inside its range. When the tint changes, the attached
// pictures are shifted again, the skinned windows repaint and the thread
// message WM_SKIN_COLOR_CHANGED (32868) is posted to the calling thread;
// when nothing changes, nothing happens.
SKINUI_API void SetSkinColorHSL(int hue, int saturation, int lightness);
// The ranges within which the tint may move: −180..180, −100..100 and
// −20..20 at start.
SKINUI_API void GetSkinColorRange(int* hueMin, int* hueMax, int* satMin, int* satMax, int* lightMin, int* lightMax);
// FALSE (nothing changed) when a minimum is above its maximum or a bound
// leaves its scale (hue −180..180, saturation and lightness −100..100).
// Otherwise the tint is pulled into the new ranges, which counts as a change
// of the tint when it moves.
SKINUI_API BOOL SetSkinColorRange(int hueMin, int hueMax, int satMin, int satMax, int lightMin, int lightMax);

// Fills `rect` with a gradient from `from` to `to`: direction 1 left to
// right, any other value top to bottom.
SKINUI_API void DrawGradient(HDC dc, const RECT* rect, COLORREF from, COLORREF to, int direction);

// HSL (hue 0..360, saturation and lightness 0..100, fractional) and colour
// values: the conversions behind the tint.
SKINUI_API COLORREF SkinHslToColor(double hue, double saturation, double lightness);
SKINUI_API void SkinColorToHsl(COLORREF colour, double* hue, double* saturation, double* lightness);
}
