#pragma once
// A test's own copy of what it needs of the staged install folder, in the
// temporary folder (or under a base folder given), removed with the object.
// Programs save files in their working folder and beside themselves; tests
// run them in a copy, so that the staged folder, which the tests beside them
// read and copy at the same time, is only ever read.

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

class CStagedCopy {
public:
    // The parts are files or folders relative to the staged folder; none
    // copies the whole folder. The folder's name ends with the process id.
    // Throws std::filesystem::filesystem_error when a part cannot be copied.
    CStagedCopy(const std::string& dist, const std::string& name, const std::vector<std::string>& parts = {},
                const std::string& base = "")
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        std::string parent = base.empty() ? std::string(temp) : base + "\\";
        m_strFolder = parent + name + " " + std::to_string(GetCurrentProcessId());
        namespace fs = std::filesystem;
        std::error_code failed;
        fs::remove_all(m_strFolder, failed);
        if (parts.empty()) {
            fs::copy(dist, m_strFolder, fs::copy_options::recursive, failed);
            if (failed) throw fs::filesystem_error("staged folder not copied", dist, m_strFolder, failed);
            return;
        }
        fs::create_directories(m_strFolder, failed);
        for (const std::string& part : parts) {
            const fs::path from = fs::path(dist) / part, to = fs::path(m_strFolder) / part;
            fs::create_directories(to.parent_path(), failed);
            if (!failed) fs::copy(from, to, fs::copy_options::recursive, failed);
            if (failed) throw fs::filesystem_error("staged part not copied", from, to, failed);
        }
    }
    ~CStagedCopy()
    {
        // A working folder inside the copy would keep it from being removed,
        // and a program that has just ended may still hold a file for a moment.
        char current[MAX_PATH] = "";
        GetCurrentDirectoryA(MAX_PATH, current);
        if (_strnicmp(current, m_strFolder.c_str(), m_strFolder.size()) == 0)
            SetCurrentDirectoryA((m_strFolder + "\\..").c_str());
        std::error_code ignored;
        for (int i = 0; i < 50 && std::filesystem::exists(m_strFolder); ++i) {
            std::filesystem::remove_all(m_strFolder, ignored);
            if (std::filesystem::exists(m_strFolder)) Sleep(100);
        }
    }
    CStagedCopy(const CStagedCopy&) = delete;
    CStagedCopy& operator=(const CStagedCopy&) = delete;

    // The folder without a trailing backslash, and a file in it.
    const std::string& Folder() const { return m_strFolder; }
    std::string File(const std::string& relative) const { return m_strFolder + "\\" + relative; }

private:
    std::string m_strFolder;
};
