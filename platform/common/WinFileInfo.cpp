/*
 * Reads a file's fixed version numbers from its version resource; OpenWinFile stores them and
 * GetFileVersion returns them only while the last open succeeded.
 */
#include "WinFileInfo.h"

#include <windows.h>

CWinFileInfo::CWinFileInfo() = default;

CWinFileInfo::~CWinFileInfo() = default;

bool CWinFileInfo::OpenWinFile(const char* path)
{
    // Cleared first, so a failed open leaves no version from an earlier file.
    m_bOpen = false;
    m_dwVersionMS = m_dwVersionLS = 0;
    if (path == nullptr || *path == '\0') return false;
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(path, &ignored);
    if (size == 0) return false;
    std::vector<BYTE> block(size);
    if (!GetFileVersionInfoA(path, 0, size, block.data())) return false;
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    // The root block "\\" holds the fixed file information.
    if (!VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&info), &length)) return false;
    // Rejects a block that is too short or lacks the fixed-info signature.
    if (info == nullptr || length < sizeof(VS_FIXEDFILEINFO) || info->dwSignature != 0xFEEF04BD) return false;
    m_dwVersionMS = info->dwFileVersionMS;
    m_dwVersionLS = info->dwFileVersionLS;
    m_bOpen = true;
    return true;
}

bool CWinFileInfo::GetFileVersion(DWORD& ms, DWORD& ls) const
{
    if (!m_bOpen) return false;
    ms = m_dwVersionMS;
    ls = m_dwVersionLS;
    return true;
}
