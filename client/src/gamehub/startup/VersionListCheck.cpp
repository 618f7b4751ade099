/*
 * Compares each listed file with its installed copy and collects the stale ones as update.dat
 * lines. The XML document and the UDP records are both reduced to a name, key and size per item,
 * and CheckItem handles each one. CheckItem checks the line, then asks IsCurrent, which gets
 * digests through the functions the constructor was given. Notes gather alongside for the log.
 */
#include "VersionListCheck.h"

#include "GbkText.h"
#include "LobbyShell.h"
#include "Markup.h"
#include "ShellFiles.h"
#include "UpdateList.h"
#include "UpdateNames.h"

#include <cstring>

namespace {

// From the last '.', or empty.
std::string_view Extension(std::string_view name)
{
    std::size_t dot = name.rfind('.');
    // For "res_3.zip" this gives ".zip"; the dot is kept.
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

std::string WithoutExtension(const std::string& name)
{
    // A name without a dot stays whole, because rfind returns npos.
    return name.substr(0, name.rfind('.'));
}

}  // namespace

CVersionListCheck::CVersionListCheck(std::string programFolder, FileDigest fileDigest, PackageDigest packageDigest)
    : m_strProgramFolder(std::move(programFolder)), m_FileDigest(std::move(fileDigest)),
      m_PackageDigest(std::move(packageDigest))
{
}

bool CVersionListCheck::CheckDocument(std::string_view document, std::string& error)
{
    // Text after the first NUL is dropped; with no NUL the whole document is kept.
    std::string text(document.substr(0, document.find('\0')));
    CMarkup xml;
    if (!xml.SetDoc(text)) {
        error = xml.GetError();
        return false;
    }
    // Items count only where they sit directly inside manifest/gameplaza.
    if (!xml.FindElem("manifest") || !xml.IntoElem() || !xml.FindElem("gameplaza") || !xml.IntoElem()) {
        error = "no manifest/gameplaza in the version list";
        return false;
    }
    while (xml.FindElem("item")) CheckItem(xml.GetAttrib("name"), xml.GetAttrib("key"), xml.GetAttrib("size"));
    return true;
}

bool CVersionListCheck::CheckRecords(const void* payload, std::size_t size)
{
    std::vector<tagSyncFileItem> records;
    // ReadRecords fails when the payload is not a whole number of records, and then nothing is
    // checked.
    if (!ReadRecords(payload, size, sizeof(tagSyncFileItem), ReadSyncFileItem, records)) return false;
    for (const tagSyncFileItem& record : records)
        CheckItem(std::string(FieldText(record.szFileName)), std::string(FieldText(record.szFileMD5)),
                  std::to_string(record.dwFileSize));
    return true;
}

void CVersionListCheck::CheckItem(const std::string& name, const std::string& key, const std::string& size)
{
    // The line must be one the updater takes, and name a plain file once installed.
    const std::string line = name + "," + key + "," + size;
    if (CUpdateList::ReadLine(line) == nullptr || !IsPlainUpdateName(MakeLocalName(name))) {
        // The note quotes at most kMaxLine characters of the line, so an over-long item still
        // gives a bounded log line.
        m_Notes.push_back("skipped list item [" + line.substr(0, CUpdateList::kMaxLine) + "]");
        return;
    }
    if (!IsCurrent(name, key)) m_strUpdateList += line + "\r\n";
}

bool CVersionListCheck::IsCurrent(const std::string& name, const std::string& key)
{
    const std::string installed = MakeLocalName(name);
    std::string digest;
    std::string_view extension = Extension(name);
    if (gbk::EqualNoCase(extension, ".zip"))
        return m_PackageDigest(WithoutExtension(installed), digest) && gbk::EqualNoCase(digest, key);
    const std::string path = JoinPath(m_strProgramFolder, gbk::EqualNoCase(extension, ".lua") ? "script\\" + installed : installed);
    // A missing file is stale with no note; an unreadable one is stale and noted.
    switch (m_FileDigest(path, digest)) {
    case DigestRead::Missing:
        return false;
    case DigestRead::Unreadable:
        m_Notes.push_back("cannot read " + path);
        return false;
    case DigestRead::Read:
        return gbk::EqualNoCase(digest, key);
    }
    // This is reached only for a value outside the three listed.
    return false;
}
