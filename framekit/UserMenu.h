#pragma once
// The user menu: the root entry, whose level is the panel, and the data the
// panel shows (the player's record, his signs, the image lists), all the
// caller's. One menu lives as long as its room, which empties and refills it
// before every showing.

#include "UserMenuItem.h"

#include <map>

class CUserMenu : public CUserMenuItem, public IUserMenu {
public:
    explicit CUserMenu(IUserMenuScreen* screen);
    ~CUserMenu() override;

    // IUnknownEx for both parts: validity and release of the whole menu; the
    // entry part answers IUserMenuItem and IUnknownEx.
    bool IsValid() override { return true; }
    bool Release() override;
    void* QueryInterface(const IID& iid, DWORD version) override;

    IUserMenuItem* GetRootItem() override { return this; }
    void SetShowUrl(const char* url) override;
    void SetUserData(const tagRoomUserRecord* record) override { m_pUserData = record; }
    bool SetSignImageList(CImageList* images) override;
    bool SetLevelImageList(CImageList* images) override;
    void AddSignItem(tagSignInfo* sign) override;

    // The panel, replaced when it is open, at the point or left of / above it.
    bool TrackPopupMenu(DWORD flags, int x, int y, CWnd* owner) override;

    const tagRoomUserRecord* GetUserData() const { return m_pUserData; }
    CImageList* GetSignImageList() const { return m_pSignImages; }
    CImageList* GetLevelImageList() const { return m_pLevelImages; }
    const std::map<DWORD, tagSignInfo*>& GetSignMap() const { return m_SignMap; }

private:
    const tagRoomUserRecord* m_pUserData = nullptr;
    CImageList* m_pSignImages = nullptr;
    CImageList* m_pLevelImages = nullptr;
    // Key: sign number | kind << 16, the record's first 32-bit word.
    std::map<DWORD, tagSignInfo*> m_SignMap;
};
