#pragma once
// The lobby's settings: the global ones (profile section "GlobalOption"),
// the skin's tint and its allowed ranges, one CGameOption per game and one
// CServerOption per room that a room asked for, and the per-account profile.
//
// The settings live in an option store (the registry profile on Windows);
// the tint ranges come from "<program folder>\config\skin.ini". The start-up
// binds store, tint and folder (Bind) before LoadOption; unbound, the options
// keep their defaults and write nothing.
//
// SaveOption deletes the game and room options: the rooms that point at
// them must be closed first (the exit flow does so).

#include "ArrayTemplate.h"
#include "IOptionStore.h"
#include "ISkinTint.h"
#include "LobbyShell.h"
#include "UserProfile.h"

#include <string>

class CGameOption;
class CServerOption;
class CListKind;
class CListServer;

class CGlobalOption {
public:
    explicit CGlobalOption(CUserProfile::LoaderMaker makeLoader = {});
    virtual ~CGlobalOption();
    CGlobalOption(const CGlobalOption&) = delete;
    CGlobalOption& operator=(const CGlobalOption&) = delete;

    // logonUser: the logged-on user's record, whose account names the profile.
    void Bind(IOptionStore* store, ISkinTint* tint, const std::string& programFolder, tagLogonUserData* logonUser);

    void LoadOption();
    void SaveOption();
    void SetSkinColor(int hue, int saturation, int lightness);
    bool LoadUserProfile();

    // The game's (or room's) options, made and loaded when there are none
    // yet; null when that fails.
    CGameOption* GetGameOption(CListKind* kind);
    CServerOption* GetServerOption(CListServer* server);
    int GetGameOptionCount() const { return m_GameOptions.GetCount(); }
    int GetServerOptionCount() const { return m_ServerOptions.GetCount(); }

    bool m_bExpandedList = true;
    int m_nAcountsRule = 2;
    bool m_bLimitDetest = true;
    bool m_bCheckSameIP = false;
    BYTE m_cbFrontSameIP = 255;
    bool m_bSaveWisper = true;
    bool m_bShowInOutMessage = true;
    bool m_bOnlyFriendMessage = false;
    bool m_bHideDetestMessage = true;
    bool m_bAutoSit = true;
    WORD m_wBossHotKey = 0x064C;  // Ctrl+Alt+L in the hot-key control's form
    int m_nInviteMode = 1;
    DWORD m_crChatTX = 0;
    DWORD m_crMsgName = 0xC80000;
    DWORD m_crMsgNormal = 0;
    DWORD m_crMsgSysHead = 200;
    DWORD m_crMsgSysString = 0x6F4A16;
    DWORD m_crServerListTX = 0;
    DWORD m_crServerListBK = 0xC8C8C8;

    int m_nHueMin = 0, m_nHueMax = 0;
    int m_nSaturationMin = 0, m_nSaturationMax = 0;
    int m_nLightnessMin = 0, m_nLightnessMax = 0;
    int m_nSkinHue = 0, m_nSkinSaturation = 0, m_nSkinLightness = 0;
    int m_nTexture = 0;

    CArrayTemplate<CGameOption*> m_GameOptions;
    CArrayTemplate<CServerOption*> m_ServerOptions;
    CUserProfile m_UserProfile;

private:
    // Calls visit(key, member) for every "GlobalOption" setting in order.
    template <class Visit>
    void ForEachGlobalSetting(Visit&& visit);
    void ReadColorRanges();

    IOptionStore* m_pStore = nullptr;
    ISkinTint* m_pTint = nullptr;
    std::string m_strProgramFolder;
    tagLogonUserData* m_pLogonUser = nullptr;
};
