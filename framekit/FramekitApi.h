#pragma once
// Export marker of framekit's classes. They are built once (an object
// library) and linked into both framekit.dll and element.dll, which export
// them under the same names; both define FRAMEKIT_BUILD.
//
// framekit.dll's DllMain only registers the library as an extension of the
// framework (its dialog templates) and deregisters it at unload. It keeps
// no other process-wide state: the HTML view takes the framework's view
// class (HtmlView.h), the tool tips the system's, a tray icon is removed by
// its object's end, and the chat components' face table is a constant. The
// colour picker registers its window class with the first picker and
// unregisters it with the last (ColourPopup.h); the chat settings' previews
// load the rich edit library, which stays for the process (ChatPreview.h). The
// user menu's window classes live from its first window to the end of its
// last window object (ModuleWindowClass.h); its browser maker is a plain
// pointer that only tests set (ShowBrowser.h).

#include <windows.h>

#ifdef FRAMEKIT_BUILD
#define FRAMEKIT_API __declspec(dllexport)
#else
#define FRAMEKIT_API __declspec(dllimport)
#endif
