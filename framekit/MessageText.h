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

// A web address in a system line: offset and length in the text.
struct tagTextRange {
    std::size_t nOffset;
    std::size_t nLength;
};

// The addresses a rich edit's automatic detection takes for links: a scheme
// ("http:", "https:", "ftp:", "file:", "mailto:", "news:", "nntp:",
// "telnet:", "gopher:", "wais:", "prospero:") or "www.", in any case, at the
// start of the text or after a blank or a double-byte character, and what
// follows it up to a blank, a control character or a double-byte character.
// A scheme with nothing after it is no address.
std::vector<tagTextRange> FindWebAddresses(std::string_view text);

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
