/*
 * An in-memory file system and a scripted window for driving the updater's core without disk or
 * network. CFilesDouble keys every path through Key and counts each change to its contents in
 * Operation, throwing PowerCut once the count reaches cutAfter, so a test can stop a run after any
 * number of changes and inspect what is left. COutputDouble buffers an extracted file and lands it
 * in the map only on Commit. CScriptedShell records every request and holds at most one download
 * and one work; Run drains them, answering downloads from script and reporting back through the
 * session's OnLoopResult and OnWorkDone.
 */
#pragma once
// The updater's core under test: a file system kept in memory that can play
// a power failure after any operation, and a window whose downloads follow a
// script of URLs.

#include "InstallFiles.h"
#include "MD5Checksum.h"
#include "UpdateSession.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

struct PowerCut : std::runtime_error {
    PowerCut() : std::runtime_error("power cut") {}
};

class CFilesDouble : public IInstallFiles {
public:
    // Turns slashes into backslashes, collapses doubled separators and drops trailing ones while
    // keeping a drive root, so "C:/work//a/" and "C:\work\a" name the same entry.
    static std::string Key(std::string path)
    {
        for (char& c : path)
            if (c == '/') c = '\\';
        // One character is erased per pass, so any run of backslashes ends as a single one.
        for (std::size_t at; (at = path.find("\\\\")) != std::string::npos;) path.erase(at, 1);
        while (path.size() > 3 && path.back() == '\\') path.pop_back();
        return path;
    }

    // The operation that changes the disk; throws PowerCut once the budget is spent.
    void Operation()
    {
        // The check comes before the count: with cutAfter 2 the first two changes succeed and the
        // third throws, and with 0 the very first throws. A throwing call does not raise
        // operations.
        if (cutAfter && operations >= *cutAfter) throw PowerCut();
        ++operations;
    }

    std::string CurrentFolder() override { return "C:\\work\\"; }
    bool MakeFolder(const std::string& path) override
    {
        std::string key = Key(path);
        // A folder cannot be made over a file or at a refused path. Making one that already exists
        // returns true without spending an operation.
        if (files.count(key) || refusedFolders.count(key)) return false;
        if (!folders.count(key)) Operation();
        folders.insert(key);
        return true;
    }
    std::unique_ptr<IZipOutputFile> CreateOutput(const std::string& target, DWORD) override;
    bool Exists(const std::string& path) override { return files.count(Key(path)) || folders.count(Key(path)); }
    bool IsFolder(const std::string& path) override { return folders.count(Key(path)) != 0; }
    bool FileSize(const std::string& path, std::uint64_t& size) override
    {
        auto it = files.find(Key(path));
        if (it == files.end()) return false;
        size = it->second.size();
        return true;
    }
    bool ReadAll(const std::string& path, std::string& bytes, std::size_t limit) override
    {
        // Every attempt is logged here, including those that fail. A file larger than limit fails
        // the read.
        wholeReads.push_back(Key(path));
        auto it = files.find(Key(path));
        if (it == files.end() || unreadable.count(Key(path)) || it->second.size() > limit) return false;
        bytes = it->second;
        return true;
    }
    bool ReadChunks(const std::string& path, const ChunkSink& sink) override
    {
        auto it = files.find(Key(path));
        if (it == files.end() || unreadable.count(Key(path))) return false;
        const std::string& bytes = it->second;
        // Delivers chunks of 4096 bytes, so 10000 bytes arrive as 4096, 4096 and 1808. An empty
        // file calls the sink never and succeeds, and a sink returning false ends the read as a
        // failure.
        for (std::size_t at = 0; at < bytes.size(); at += kChunk)
            if (!sink(bytes.data() + at, std::min(kChunk, bytes.size() - at))) return false;
        return true;
    }
    // From the bytes kept here, which stay in place while the archive is open.
    HZIPPACKAGE OpenPackage(const std::string& path, IZipFileSystem& writeTo) override
    {
        auto it = files.find(Key(path));
        if (it == files.end() || unreadable.count(Key(path))) return nullptr;
        return CZipPackage::Open(it->second.data(), it->second.size(), nullptr, &writeTo);
    }
    bool Move(const std::string& from, const std::string& to) override
    {
        std::string source = Key(from), target = Key(to);
        // The attempt is logged before any check, so refused moves appear in moves too.
        moves.push_back(source + " -> " + target);
        // A move over an existing target that is not in use replaces it. An in-use file may itself
        // be moved, and its in-use mark follows it to the new name.
        if (!files.count(source) || unmovable.count(source) || (inUse.count(target) && files.count(target))) return false;
        Operation();
        files[target] = files[source];
        files.erase(source);
        if (inUse.count(source)) inUse.erase(source), inUse.insert(target);
        return true;
    }
    bool Delete(const std::string& path) override
    {
        std::string key = Key(path);
        // A missing or in-use file is refused without spending an operation.
        if (!files.count(key) || inUse.count(key)) return false;
        Operation();
        files.erase(key);
        return true;
    }
    CopyResult Copy(const std::string& from, const std::string& to) override
    {
        ++copies;
        // The first sharingViolations copies fail whatever their source. They are still counted in
        // copies but spend no operation.
        if (sharingViolations > 0) {
            --sharingViolations;
            return CopyResult::SharingViolation;
        }
        if (!files.count(Key(from))) return CopyResult::Failed;
        Operation();
        // The target is overwritten if present.
        files[Key(to)] = files[Key(from)];
        return CopyResult::Ok;
    }
    bool WriteIni(const std::string& path, const std::string& section, const std::string& key,
                  const std::string& value) override
    {
        // Each write spends an operation and is stored under "path|section|key".
        Operation();
        ini[Key(path) + "|" + section + "|" + key] = value;
        return true;
    }
    // Only counts the pauses, with no waiting.
    void Pause(unsigned) override { ++pauses; }

    static constexpr std::size_t kChunk = 4096;

    std::map<std::string, std::string> files;
    std::set<std::string> folders;
    std::vector<std::string> wholeReads;  // files read whole
    std::set<std::string> inUse;  // cannot be replaced or deleted, but moved away
    std::set<std::string> unreadable;
    std::set<std::string> unmovable;
    std::set<std::string> refusedFolders;
    std::map<std::string, std::string> ini;
    std::vector<std::string> moves;
    int sharingViolations = 0;
    int copies = 0;
    int pauses = 0;
    int operations = 0;
    std::optional<int> cutAfter;
};

class COutputDouble : public IZipOutputFile {
public:
    COutputDouble(CFilesDouble& files, std::string target) : m_Files(files), m_strTarget(std::move(target)) {}
    bool Write(const void* data, std::size_t size) override
    {
        m_Bytes.append(static_cast<const char*>(data), size);
        return true;
    }
    bool Commit(const tagZipFileTimes&) override
    {
        // The bytes reach the file map only here. If the budget is spent, the throw comes before
        // the assignment, leaving any earlier target untouched. Write never spends an operation.
        m_Files.Operation();
        m_Files.files[m_strTarget] = m_Bytes;
        return true;
    }

private:
    CFilesDouble& m_Files;
    std::string m_strTarget;
    std::string m_Bytes;
};

inline std::unique_ptr<IZipOutputFile> CFilesDouble::CreateOutput(const std::string& target, DWORD)
{
    // Extraction onto a path that is a folder is refused.
    if (folders.count(Key(target))) return nullptr;
    return std::make_unique<COutputDouble>(*this, Key(target));
}

// What a URL answers: a result code (0 for the bytes) and its text.
struct tagAnswer {
    DWORD code = 0;
    std::string bytes;
    std::string text;
};

class CScriptedShell : public IUpdateShell {
public:
    bool StartWork(std::shared_ptr<CUpdateWork> work) override
    {
        // Recorded even when refused. Only one work is held, so a second StartWork before Run
        // replaces the first.
        works.push_back(work);
        if (refuseWork) return false;
        queuedWork = std::move(work);
        return true;
    }
    bool StartDownload(tagUpdateRequest& request) override
    {
        // Every URL asked for is recorded. The first refuseStarts starts are refused.
        asked.push_back(request.m_szURL);
        if (refuseStarts > 0) {
            --refuseStarts;
            return false;
        }
        // Only a pointer is kept, so the request must outlive Run.
        queued = &request;
        return true;
    }
    void WriteLog(const std::string& line) override { log.push_back(line); }
    void ShowMessage(const std::string& text) override { shown.push_back(text); }
    bool AskYesNo(const std::string& text) override
    {
        shown.push_back(text);
        return answerYes;
    }
    void OpenPortal() override { ++portalOpened; }
    bool StartLobby(const std::string& path) override
    {
        lobbies.push_back(path);
        return true;
    }
    void Close() override { ++closed; }

    // Runs the queued downloads and works until none is left: each URL
    // answers from the script (a missing URL is a network error); a work
    // runs on the files given, its lines going to the log.
    void Run(CUpdateSession& session, CFilesDouble& files)
    {
        while (queued != nullptr || queuedWork != nullptr) {
            // A waiting work always runs before a waiting download.
            if (queuedWork != nullptr) {
                std::shared_ptr<CUpdateWork> work = std::move(queuedWork);
                // Cleared before running so the work or OnWorkDone can queue the next step.
                queuedWork = nullptr;
                work->Run(files, [this](const std::string& line) { log.push_back(line); });
                session.OnWorkDone();
                continue;
            }
            tagUpdateRequest& request = *queued;
            // Cleared before OnLoopResult, which may start the next download from inside the
            // callback.
            queued = nullptr;
            auto found = script.find(request.m_szURL);
            // A URL not in the script answers with this code and "cannot connect".
            tagAnswer answer = found != script.end() ? found->second : tagAnswer{0x20000 | 12029, "", "cannot connect"};
            if (answer.code == 0) {
                // The file is written and m_pReceived grows only on code 0, so the received count
                // accumulates across downloads.
                files.files[CFilesDouble::Key(request.m_szLocalPath)] = answer.bytes;
                *request.m_pReceived += DWORD(answer.bytes.size());
            }
            session.OnLoopResult(answer.code, answer.text);
        }
    }

    std::map<std::string, tagAnswer> script;
    std::vector<std::string> asked;
    std::vector<std::string> log;
    std::vector<std::string> shown;
    std::vector<std::string> lobbies;
    tagUpdateRequest* queued = nullptr;
    std::shared_ptr<CUpdateWork> queuedWork;
    std::vector<std::shared_ptr<CUpdateWork>> works;  // every work handed over
    bool refuseWork = false;
    bool answerYes = false;
    int refuseStarts = 0;
    int portalOpened = 0;
    int closed = 0;
};

inline tagUpdateTexts TestTexts()
{
    // Plain marker texts let tests recognise which message was shown, and the fourth keeps a %s
    // slot for its argument.
    return {"text150", "text151", "text154", "text155 [%s]", "text156"};
}
