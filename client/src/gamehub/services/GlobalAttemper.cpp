/*
 * Wraps two services behind one object: a word filter loaded from the resource folder and used to
 * rewrite text, and a transit status dialog it owns, to which the show, hide, cancel and status
 * calls pass straight through.
 */
#include "GlobalAttemper.h"

#include "ShellFiles.h"
#include "TransitDlg.h"

CGlobalAttemper::CGlobalAttemper() : m_TransitDlg(std::make_unique<CTransitDlg>()) {}

// Defined here, where CTransitDlg is a complete type, so the unique_ptr can destroy it.
CGlobalAttemper::~CGlobalAttemper() = default;

bool CGlobalAttemper::LoadWordFilter(const std::string& resourceFolder)
{
    // Loads "acute\acute.word" under the given folder; the load's outcome is not checked, so the
    // method returns true either way.
    m_Delicate.FetchWord(JoinPath(resourceFolder, "acute\\acute.word").c_str());
    return true;
}

bool CGlobalAttemper::ParseWord(const char* text, char* output, int size)
{
    m_Delicate.ParseWord(text, output, size);
    return true;
}

void CGlobalAttemper::ShowTransitStatus(HWND owner, const char* text)
{
    m_TransitDlg->ShowStatus(owner, text);
}

void CGlobalAttemper::HideTransitStatus(HWND owner)
{
    m_TransitDlg->HideStatus(owner);
}

void CGlobalAttemper::CancelTransit()
{
    m_TransitDlg->NotifyCancel();
}

const CTransitStatus& CGlobalAttemper::GetTransitStatus() const
{
    return m_TransitDlg->GetStatus();
}
