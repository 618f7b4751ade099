/*
 * Records each drawing call on the table canvas as one formatted line in m_Calls, in call order,
 * so a test can check what a paint drew by searching the lines with With.
 */
#pragma once
// A canvas that writes down every call as a line of text.

#include "FakeTableFiles.h"
#include "ITableCanvas.h"

#include <cstdio>
#include <string>
#include <vector>

class CRecordingCanvas : public ITableCanvas {
public:
    void FillRect(const tagTableRect& r, DWORD colour) override
    {
        // Colours print as six hex digits.
        Note("fill %d,%d,%d,%d %06X", r.left, r.top, r.right, r.bottom, unsigned(colour));
    }
    // Names the picture by the file name in the path its handle carries, so it relies on pictures
    // loaded through CFakeTableFiles. Example: a handle holding W:\game\res\Chair.png records
    // "picture Chair.png at ...", and a null handle gives an empty name.
    void DrawPicture(const tagTablePicture& picture, int x, int y, int cx, int cy, int sx, int sy) override
    {
        std::string path = CFakeTableFiles::PathOf(picture);
        std::string name = path.substr(path.find_last_of('\\') + 1);
        Note("picture %s at %d,%d part %d,%d %dx%d", name.c_str(), x, y, sx, sy, cx, cy);
    }
    void DrawText(const char* text, const tagTableRect& r, DWORD colour, UINT format) override
    {
        Note("text '%s' in %d,%d,%d,%d %06X format %X", text, r.left, r.top, r.right, r.bottom, unsigned(colour), format);
    }
    void FrameRect(const tagTableRect& r, DWORD colour) override
    {
        Note("frame %d,%d,%d,%d %06X", r.left, r.top, r.right, r.bottom, unsigned(colour));
    }

    // The calls that contain a piece of text.
    std::vector<std::string> With(const std::string& piece) const
    {
        // Matches keep their call order.
        std::vector<std::string> found;
        for (const std::string& call : m_Calls)
            if (call.find(piece) != std::string::npos) found.push_back(call);
        return found;
    }

    std::vector<std::string> m_Calls;

private:
    template <class... Args>
    void Note(const char* format, Args... args)
    {
        // snprintf cuts off any line longer than 511 characters.
        char line[512];
        std::snprintf(line, sizeof(line), format, args...);
        m_Calls.push_back(line);
    }
};
