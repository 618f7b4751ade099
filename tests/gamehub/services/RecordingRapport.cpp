// The test copy of rapport.dll: the same factory, interface and served
// version as the stand-in.
#include "ICompanionManager.h"
#include "RecordingNote.h"

namespace {

// Each lifecycle call appends a line to the record beside the library: create and release come
// from the constructor and destructor, and start and stop from the service calls, which report
// success every time, even on a second start.
class CRecordingCompanions : public CComponentObject<ICompanionManager> {
public:
    CRecordingCompanions() { NoteInRecord("create"); }
    ~CRecordingCompanions() override { NoteInRecord("release"); }
    bool StartService() override
    {
        NoteInRecord("start");
        return true;
    }
    bool StopService() override
    {
        NoteInRecord("stop");
        return true;
    }
    // The relations are not what this copy records: it holds none.
    DWORD GetRelationCount() override { return 0; }
    bool GetRelationAt(DWORD, tagRelationRecord&) override { return false; }
    bool SetUserRelation(const tagRelationRecord&) override { return false; }
    bool DeleteUserRelation(DWORD) override { return false; }
    void ClearRelations() override {}
    bool SaveRelations() override { return false; }
    bool LoadRelations() override { return false; }
    bool SetLogonName(const char*) override { return true; }
    const tagRelationRecord* GetUserRelation(DWORD) override { return nullptr; }
    // Passes QueryServedInterface the interface's own kVersion as the version served, so this copy
    // serves whatever version the header declares.
    void* QueryInterface(const IID& iid, DWORD version) override
    {
        return QueryServedInterface<ICompanionManager>(this, iid, version, ICompanionManager::kVersion);
    }
};

}  // namespace

// The exported factory the loader looks up by this name; CreateComponentObject builds the object
// for the requested interface and version.
extern "C" __declspec(dllexport) void* CreateCompanionManager(const GUID& iid, DWORD version)
{
    return CreateComponentObject<CRecordingCompanions>(iid, version);
}
