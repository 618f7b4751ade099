/*
 * Owns the lobby-wide settings, plus one option object per game kind and one per room, and moves
 * them between the bound option store, skin.ini, the skin tint and the user profile. Bind must
 * come first: until it supplies a store, LoadOption and SaveOption skip every store read and
 * write, and until it supplies a tint no colour is applied. GetGameOption and GetServerOption
 * create their objects on first request, and this class owns them. SaveOption saves and then
 * deletes all of them, so pointers handed out before it must not be used after it.
 */
#include "GlobalOption.h"

#include "GameOption.h"
#include "IniFile.h"
#include "ShellFiles.h"
#include "ListKind.h"
#include "ListServer.h"
#include "OptionSettings.h"
#include "ServerOption.h"

#include <cstddef>
#include <cstdio>

namespace {

constexpr const char* kGlobalSection = "GlobalOption";
constexpr const char* kSkinSection = "SkinOption";
constexpr const char* kRangeSection = "ColorRange";

// The option that matches; else a new one for the item, prepared and
// appended. Null when that fails.
template <class Option, class Item, class Matches, class Prepare>
Option* FindOrAdd(CArrayTemplate<Option*>& options, Matches&& matches, Item* item, Prepare&& prepare)
{
    // A linear search in which the first match wins.
    for (int i = 0; i < options.GetCount(); ++i)
        if (matches(*options[i])) return options[i];
    Option* option = nullptr;
    // The new option joins the list only after prepare succeeds; if construction, prepare or Add
    // throws, the option is deleted and the caller gets null.
    try {
        option = new Option(item);
        prepare(*option);
        options.Add(option);
        return option;
    } catch (...) {
        delete option;
        return nullptr;
    }
}

}  // namespace

CGlobalOption::CGlobalOption(CUserProfile::LoaderMaker makeLoader) : m_UserProfile(std::move(makeLoader)) {}

CGlobalOption::~CGlobalOption()
{
    // Both lists hold owned pointers; the store, tint and logon record given to Bind are not
    // deleted here.
    for (int i = 0; i < m_GameOptions.GetCount(); ++i) delete m_GameOptions[i];
    for (int i = 0; i < m_ServerOptions.GetCount(); ++i) delete m_ServerOptions[i];
}

void CGlobalOption::Bind(IOptionStore* store, ISkinTint* tint, const std::string& programFolder,
                         tagLogonUserData* logonUser)
{
    m_pStore = store;
    m_pTint = tint;
    m_strProgramFolder = programFolder;
    m_pLogonUser = logonUser;
    // The profile keeps its own copies of the folder and logon pointer, so changing them means
    // calling Bind again.
    m_UserProfile.Bind(programFolder, logonUser);
}

template <class Visit>
void CGlobalOption::ForEachGlobalSetting(Visit&& visit)
{
    // One list serves both LoadOption and SaveOption, which keeps each key paired with its field;
    // keys are stored spelled exactly as here.
    visit("ExpandedList", m_bExpandedList);
    visit("AcountsRule", m_nAcountsRule);
    visit("LimitDetest", m_bLimitDetest);
    visit("CheckSameIP", m_bCheckSameIP);
    visit("FrontSameIP", m_cbFrontSameIP);
    visit("SaveWisper", m_bSaveWisper);
    visit("ShowInOutMessage", m_bShowInOutMessage);
    visit("OnlyFriendMessage", m_bOnlyFriendMessage);
    visit("HideDetestMessage", m_bHideDetestMessage);
    visit("AutoSit", m_bAutoSit);
    visit("BossHotKey", m_wBossHotKey);
    visit("InviteMode", m_nInviteMode);
    visit("ChatTX", m_crChatTX);
    visit("MsgName", m_crMsgName);
    visit("MsgNormal", m_crMsgNormal);
    visit("MsgSysHead", m_crMsgSysHead);
    visit("MsgSysString", m_crMsgSysString);
    visit("ServerListTX", m_crServerListTX);
    visit("ServerListBK", m_crServerListBK);
}

void CGlobalOption::ReadColorRanges()
{
    CIniFile skin;
    // The colour ranges come from the program folder's config\skin.ini, with the literal defaults
    // used when a key is missing.
    skin.Load(JoinPath(m_strProgramFolder, "config\\skin.ini").c_str());
    m_nHueMin = skin.GetInt(kRangeSection, "Hmin", -180);
    m_nHueMax = skin.GetInt(kRangeSection, "Hmax", 180);
    m_nSaturationMin = skin.GetInt(kRangeSection, "Smin", -100);
    m_nSaturationMax = skin.GetInt(kRangeSection, "Smax", 100);
    m_nLightnessMin = skin.GetInt(kRangeSection, "Lmin", -20);
    m_nLightnessMax = skin.GetInt(kRangeSection, "Lmax", 20);
}

void CGlobalOption::LoadOption()
{
    if (m_pStore != nullptr) {
        COptionSettings settings(*m_pStore, kGlobalSection);
        ForEachGlobalSetting([&](const char* key, auto& value) { settings.Read(key, value); });
    }
    ReadColorRanges();
    if (m_pStore != nullptr) {
        std::string color = m_pStore->GetProfileString(kSkinSection, "Color", "0,0,0");
        // The stored text is "hue,saturation,lightness". sscanf stops at the first field it cannot
        // parse, so "10,20" sets hue and saturation and leaves lightness as it was.
        std::sscanf(color.c_str(), "%d,%d,%d", &m_nSkinHue, &m_nSkinSaturation, &m_nSkinLightness);
        m_nTexture = int(m_pStore->GetProfileInt(kSkinSection, "Texture", m_nTexture));
    }
    // The range and colour are applied even without a store, using the skin.ini ranges and the
    // current colour fields.
    if (m_pTint != nullptr)
        m_pTint->SetColorRange(m_nHueMin, m_nHueMax, m_nSaturationMin, m_nSaturationMax, m_nLightnessMin,
                               m_nLightnessMax);
    SetSkinColor(m_nSkinHue, m_nSkinSaturation, m_nSkinLightness);
    if (m_pStore == nullptr) return;
    // Only game options that already exist are reloaded; ones created later load themselves inside
    // GetGameOption.
    for (int i = 0; i < m_GameOptions.GetCount(); ++i) m_GameOptions[i]->LoadOption(*m_pStore);
}

void CGlobalOption::SaveOption()
{
    if (m_pStore != nullptr) {
        COptionSettings settings(*m_pStore, kGlobalSection);
        ForEachGlobalSetting([&](const char* key, auto& value) { settings.Write(key, value); });
        COptionSettings skin(*m_pStore, kSkinSection);
        skin.Write("Hmin", m_nHueMin);
        skin.Write("Hmax", m_nHueMax);
        skin.Write("Smin", m_nSaturationMin);
        skin.Write("Smax", m_nSaturationMax);
        skin.Write("Lmin", m_nLightnessMin);
        skin.Write("Lmax", m_nLightnessMax);
        skin.Write("Texture", m_nTexture);
        // 48 bytes hold three ints and their commas, which take at most 35 characters.
        char color[48];
        std::snprintf(color, sizeof(color), "%d,%d,%d", m_nSkinHue, m_nSkinSaturation, m_nSkinLightness);
        m_pStore->WriteProfileString(kSkinSection, "Color", color);
    }
    // Each option is saved and then deleted. An exception from one is swallowed and the loop goes
    // on, and the list is emptied either way.
    for (int i = 0; i < m_GameOptions.GetCount(); ++i) {
        try {
            if (m_pStore != nullptr) m_GameOptions[i]->SaveOption(*m_pStore);
            delete m_GameOptions[i];
        } catch (...) {
        }
    }
    m_GameOptions.RemoveAll();
    for (int i = 0; i < m_ServerOptions.GetCount(); ++i) delete m_ServerOptions[i];
    m_ServerOptions.RemoveAll();
    // The profile is written only for a logged-on user, meaning a nonzero user ID and a non-empty
    // account.
    if (m_pLogonUser != nullptr && m_pLogonUser->dwUserID != 0 && m_pLogonUser->szAccount[0] != '\0')
        m_UserProfile.SaveUserProfile(m_pLogonUser->szAccount);
}

void CGlobalOption::SetSkinColor(int hue, int saturation, int lightness)
{
    m_nSkinHue = hue;
    m_nSkinSaturation = saturation;
    m_nSkinLightness = lightness;
    if (m_pTint != nullptr) m_pTint->SetColorHSL(hue, saturation, lightness);
}

bool CGlobalOption::LoadUserProfile()
{
    // Without a bound logon record there is no account to load.
    if (m_pLogonUser == nullptr) return false;
    return m_UserProfile.LoadUserProfile(m_pLogonUser->szAccount);
}

CGameOption* CGlobalOption::GetGameOption(CListKind* kind)
{
    if (kind == nullptr) return nullptr;
    // Game options are matched by kind ID alone, and a new one is loaded from the store at once
    // when a store is bound.
    const int kindId = kind->GetItemRecord()->wKindID;
    return FindOrAdd(
        m_GameOptions, [&](const CGameOption& option) { return option.m_nKindID == kindId; }, kind,
        [&](CGameOption& option) {
            if (m_pStore != nullptr) option.LoadOption(*m_pStore);
        });
}

CServerOption* CGlobalOption::GetServerOption(CListServer* server)
{
    if (server == nullptr) return nullptr;
    // A room is its (kind id, server id): two games' room servers may share
    // a server id, and one room's table password must not reach the other.
    const tagGameServerItem* record = server->GetItemRecord();
    // Rooms need no preparation, so a new server option starts from its constructor's values.
    return FindOrAdd(
        m_ServerOptions,
        [&](const CServerOption& option) {
            return option.m_nKindID == record->wKindID && option.m_nServerID == record->wServerID;
        },
        server, [](CServerOption&) {});
}
