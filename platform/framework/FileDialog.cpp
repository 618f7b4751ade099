#include "FileDialog.h"

#include <atomic>
#include <vector>

namespace {

std::atomic<HubFileDialogProc> g_fileDialog{nullptr};

}  // namespace

HubFileDialogProc HubSetFileDialogProc(HubFileDialogProc proc)
{
    return g_fileDialog.exchange(proc);
}

CFileDialog::CFileDialog(bool open, const char* defaultExtension, const char* fileName, DWORD flags,
                         const char* filter, HWND parent)
    : m_open(open), m_extension(defaultExtension != nullptr ? defaultExtension : ""),
      m_path(fileName != nullptr ? fileName : ""), m_filter(filter != nullptr ? filter : ""), m_flags(flags),
      m_parent(parent)
{
    // Each '|' becomes NUL, as the request's filter list needs; for example, "Text|*.txt|" ends
    // with that NUL plus the string's own terminator.
    for (char& c : m_filter)
        if (c == '|') c = '\0';
}

INT_PTR CFileDialog::DoModal()
{
    std::vector<char> path(32768, '\0');
    // Copying at most one char fewer than the 32768-char buffer leaves a terminator even for a
    // long stored path.
    m_path.copy(path.data(), path.size() - 1);
    OPENFILENAMEA request{};
    request.lStructSize = sizeof(request);
    request.hwndOwner = m_parent;
    request.lpstrFilter = m_filter.empty() ? nullptr : m_filter.c_str();
    request.nFilterIndex = 1;
    request.lpstrFile = path.data();
    request.nMaxFile = DWORD(path.size());
    request.lpstrDefExt = m_extension.empty() ? nullptr : m_extension.c_str();
    request.Flags = m_flags | OFN_EXPLORER | OFN_NOCHANGEDIR;
    HubFileDialogProc standIn = g_fileDialog.load();
    BOOL chosen = standIn != nullptr ? standIn(m_open, &request)
                  : m_open           ? GetOpenFileNameA(&request)
                                     : GetSaveFileNameA(&request);
    if (!chosen) return IDCANCEL;
    m_path = path.data();
    return IDOK;
}
