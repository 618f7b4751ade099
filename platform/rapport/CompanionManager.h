#pragma once
// Our stand-in for the friend-list component: it keeps the relations the
// rooms set (friend, disliked) per logon, in memory while a session runs and
// in a small text file beside the library, relations.txt, one mark a line:
//
//   <logon name> TAB <user id> TAB <relation 1 or 2> TAB <face id> TAB <name>
//
// Lines that do not read that way are skipped. Tests and the run command
// write the file to start a logon with marks; SaveRelations writes back the
// current logon's lines and keeps every other logon's as they were.
//
// rapport.dll has no DllMain and no process-wide state: each object is its
// own session and ends with its release.

#include "ICompanionManager.h"

#include <map>
#include <string>

// The version this build serves (rapport.dll: 1.2.1.0); a test build serves
// an older one to show that the lobby refuses it.
extern const DWORD g_dwServedVersion;

class CCompanionManager : public CComponentObject<ICompanionManager> {
public:
    void* QueryInterface(const IID& iid, DWORD version) override;

    // False when a session is running already: the lobby starts one per
    // logon. The marks of the logon named before are read from the file.
    bool StartService() override;
    // False when no session was running; the marks are written back first.
    bool StopService() override;

    DWORD GetRelationCount() override;
    bool GetRelationAt(DWORD index, tagRelationRecord& record) override;
    bool SetUserRelation(const tagRelationRecord& record) override;
    bool DeleteUserRelation(DWORD userId) override;
    void ClearRelations() override;
    bool SaveRelations() override;
    bool LoadRelations() override;
    bool SetLogonName(const char* name) override;
    const tagRelationRecord* GetUserRelation(DWORD userId) override;

    // The file the marks live in; tests point it elsewhere.
    void SetFilePath(const std::string& path) { m_strFilePath = path; }
    const std::string& GetFilePath();

private:
    bool m_bStarted = false;
    std::string m_strLogonName;
    std::string m_strFilePath;
    std::map<DWORD, tagRelationRecord> m_Relations;
};
