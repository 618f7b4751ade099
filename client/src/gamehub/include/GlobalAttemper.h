#pragma once
// What the lobby shares besides its units: the chat word filter and the one
// status window that shows connection progress.

#include "Delicate.h"
#include "ShellGeometry.h"

#include <memory>
#include <string>

class CTransitDlg;
class CTransitStatus;

class CGlobalAttemper {
public:
    CGlobalAttemper();
    virtual ~CGlobalAttemper();

    // Loads "<resource folder>\acute\acute.word"; a missing file leaves the
    // filter without words. Always true.
    bool LoadWordFilter(const std::string& resourceFolder);
    // The chat text with every listed word masked, cut to the output's size.
    bool ParseWord(const char* text, char* output, int size);

    // The status window with the text, for that owner.
    void ShowTransitStatus(HWND owner, const char* text);
    // Hides it when it belongs to that owner or when the owner is null.
    void HideTransitStatus(HWND owner);
    // The status window's owner receives the cancel command.
    void CancelTransit();
    // Whom the status window shows progress for, and what it says.
    const CTransitStatus& GetTransitStatus() const;

private:
    CDelicate m_Delicate;
    // The status window belongs to the frame's folder: held here without
    // its header, which stays out of what the rooms include.
    std::unique_ptr<CTransitDlg> m_TransitDlg;
};
