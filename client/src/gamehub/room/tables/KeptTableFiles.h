#pragma once
// A room's table files, read once for the room's life: the layout files and
// pictures that another ITableResourceFiles reads are kept by path, and so
// are the paths that could not be read, so that a later configuration of the
// room lays its grid out again without opening a file. A picture stays the
// store's: FreePicture forgets the caller's copy, Clear frees them all.
//
// What is kept is one game folder's (KeepFor): its layout files (at most the
// three of "Dezi") and the few pictures each names, so the store is bounded
// by what a game's files say, never by what a server sends.

#include "TableResource.h"

#include <map>
#include <set>
#include <string>

class CKeptTableFiles : public ITableResourceFiles {
public:
    explicit CKeptTableFiles(ITableResourceFiles* source = nullptr) : m_pSource(source) {}
    ~CKeptTableFiles() { Clear(); }
    CKeptTableFiles(const CKeptTableFiles&) = delete;
    CKeptTableFiles& operator=(const CKeptTableFiles&) = delete;

    // Where the files come from; another source starts afresh.
    void SetSource(ITableResourceFiles* source);
    // The game folder whose files are read next; another folder than the one
    // kept starts afresh. No picture of the store may be in use then.
    void KeepFor(const std::string& gameFolder);
    // Frees every picture and forgets every file.
    void Clear();

    std::string GetWorkDirectory() override;
    std::string GetResourceDirectory() override;
    bool LoadDocument(const std::string& path, CMarkup& document) override;
    bool LoadPicture(const std::string& path, tagTablePicture& picture) override;
    void FreePicture(tagTablePicture& picture) override { picture = tagTablePicture(); }

private:
    ITableResourceFiles* m_pSource;
    std::string m_strFolder;
    // A layout file as the text of the document read from it.
    std::map<std::string, std::string> m_Documents;
    std::map<std::string, tagTablePicture> m_Pictures;
    std::set<std::string> m_Missing;
};
