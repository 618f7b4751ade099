#pragma once
// The friend-list component (rapport.dll, factory "CreateCompanionManager"),
// asked for at version 1.2.1.0. The lobby starts it once the outside
// components exist and stops it when the user leaves. The rooms keep their
// users' relations (friend 1, disliked 2) in it: slot 7 stores a mark, slot
// 13 answers it. The slots between are the component's own (the lobby calls
// none of them); their order is fixed because callers reach slots by place.

#include "IUnknownEx.h"
#include "RoomGameRecords.h"

struct ICompanionManager : public IUnknownEx {
    static constexpr GUID kId{0x7BEF6DEB, 0x5915, 0x4021, {0xA1, 0x4F, 0xA9, 0xA3, 0xEC, 0xAD, 0x74, 0xF3}};
    static constexpr DWORD kVersion = PackVersion(1, 2, 1, 0);

    // Slot 3: the logged-on user's session begins.
    virtual bool StartService() = 0;
    // Slot 4: the user leaves (exit or switch of account).
    virtual bool StopService() = 0;
    // Slot 5: the number of relations the current logon holds.
    virtual DWORD GetRelationCount() = 0;
    // Slot 6: the relation at an index (0 to count - 1); false past the end.
    virtual bool GetRelationAt(DWORD index, tagRelationRecord& record) = 0;
    // Slot 7: stores a user's mark; relation 0 removes it. False outside a
    // session or for user id 0.
    virtual bool SetUserRelation(const tagRelationRecord& record) = 0;
    // Slot 8: removes a user's mark; false when he had none.
    virtual bool DeleteUserRelation(DWORD userId) = 0;
    // Slot 9: removes every mark of the current logon.
    virtual void ClearRelations() = 0;
    // Slot 10: writes the current logon's marks to the component's file.
    virtual bool SaveRelations() = 0;
    // Slot 11: reads them again from the file, replacing what is held.
    virtual bool LoadRelations() = 0;
    // Slot 12: the logon the marks belong to (set by the lobby at logon).
    virtual bool SetLogonName(const char* name) = 0;
    // Slot 13: the mark of a user, or null when he has none. The record stays
    // valid until the next call that changes the relations; byte 8 is the
    // relation.
    virtual const tagRelationRecord* GetUserRelation(DWORD userId) = 0;
};
