#pragma once
// What the lobby shares besides its units: the chat word filter. (The one
// status window that shows connection progress joins it with the main
// window.)

#include "Delicate.h"

#include <string>

class CGlobalAttemper {
public:
    CGlobalAttemper();
    virtual ~CGlobalAttemper();

    // Loads "<resource folder>\acute\acute.word"; a missing file leaves the
    // filter without words. Always true.
    bool LoadWordFilter(const std::string& resourceFolder);
    // The chat text with every listed word masked, cut to the output's size.
    bool ParseWord(const char* text, char* output, int size);

private:
    CDelicate m_Delicate;
};
