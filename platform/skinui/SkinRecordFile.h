#pragma once
// The application's skin record object: the lobby keeps one (a member of its
// application object) and hands its IUnknownEx to
// CSkinAttribute::LoadSkinAttribute, which queries it for ISkinRecord and
// reads the record through it. The object belongs to whoever holds it; the
// skin library never releases it.

#include "IUnknownEx.h"
#include "SkinRecord.h"
#include "SkinUiApi.h"

#include <string>

struct ISkinRecord : IUnknownEx {
    static constexpr GUID kId{0x3BBA3254, 0xD456, 0x44B1, {0x9C, 0x33, 0x37, 0x73, 0xF3, 0x2B, 0xF0, 0x91}};

    // Slot 3: the record's content (SkinRecord.h); false when the record is
    // missing or damaged, `record` then unchanged.
    virtual bool ReadRecord(CSkinRecord* record) = 0;
};

class SKINUI_API CSkinRecordFile : public CComponentObject<ISkinRecord> {
public:
    // Another file than the default place (CSkinRecord::kDefaultPlace below
    // the resource folder, taken when the record is read); empty returns to
    // the default.
    void SetRecordPath(const char* path);
    std::string GetRecordPath() const;

    bool ReadRecord(CSkinRecord* record) override;

private:
    std::string m_path;
};
