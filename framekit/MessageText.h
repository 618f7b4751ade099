#pragma once
// The message proxy's text steps that need no window: where face codes turn
// into pictures, where a face picture lives, and the greeting and command
// expansions of user templates into a bounded buffer.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One step of writing a chat text: a run of text (offset and length in the
// text) or the face picture with file number nFace (0 to 59).
struct tagFaceRun {
    bool bPicture;
    std::size_t nOffset;
    std::size_t nLength;
    int nFace;
};

// "/:NN" with NN from 01 to 60 is face NN - 1; every other byte stays text
// ('/:00', '/:61', '/:5', '/:P1').
std::vector<tagFaceRun> PlanFaceCodes(std::string_view text);

// "<folder>\res\Face\<face>.gif"; false (no picture) when the folder is
// empty or the path would not fit a Windows path of 260 bytes.
bool FacePicturePath(std::string_view folder, int face, std::string& path);

// "%1" the first name (in "<a>" "</a>" with link), "%2" the second; null
// names give nothing. Returns the destination.
char* ExpandGreeting(char* destination, std::size_t size, const char* pattern, const char* first,
                     const char* second, bool link);
// "%a", "%b", "%n" the texts, "%N" the number in decimal.
char* ExpandCommandText(char* destination, std::size_t size, const char* pattern, const char* textA,
                        const char* textB, const char* textN, int number);
