#include "UserProfile.h"

#include "Base64.h"
#include "BoundedText.h"
#include "IniFile.h"
#include "Markup.h"
#include "PlainName.h"
#include "ShellFiles.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Packs red into the low byte, then green and blue, so Rgb(0, 40, 80) is 0x502800.
constexpr DWORD Rgb(BYTE red, BYTE green, BYTE blue)
{
    return DWORD(red) | (DWORD(green) << 8) | (DWORD(blue) << 16);
}

// Pairs a list-display section name in user.ini with the record used when the profile is reset.
struct tagDisplayDefault {
    const char* section;
    tagListDisplay record;
};

// In the records' order: friends, guests, league, flag, unfinished, detested.
constexpr tagDisplayDefault kDisplayDefaults[kListDisplayCount] = {
    {"FriendDisplay", {1, 1, Rgb(147, 169, 255), Rgb(0, 40, 80)}},
    {"GuestDisplay", {1, 0, Rgb(191, 255, 255), Rgb(255, 0, 0)}},
    {"LeagueDisplay", {1, 1, Rgb(191, 255, 255), Rgb(0, 128, 204)}},
    {"FlagDisplay", {1, 1, Rgb(191, 225, 255), Rgb(0, 30, 30)}},
    {"UnfinishedDisplay", {1, 0, Rgb(191, 255, 255), Rgb(69, 69, 77)}},
    {"DetestDisplay", {1, 1, Rgb(232, 232, 232), Rgb(176, 176, 176)}},
};
// The order in which user.ini gets the sections (INI order means nothing).
constexpr int kDisplayWriteOrder[kListDisplayCount] = {0, 1, 2, 3, 5, 4};

// Links a chat-filter key in user.ini to the bit it sets in the filter mask and to the value
// assumed when the key is absent.
struct tagFilterKey {
    const char* key;
    DWORD bit;
    int missing;
};
// Only DetestUser is on when missing, so a user.ini without a ChatFilter section filters detested
// users and no one else.
constexpr tagFilterKey kFilterKeys[] = {
    {"UserInout", CHAT_FILTER_USER_INOUT, 0},
    {"NotFriend", CHAT_FILTER_NOT_FRIEND, 0},
    {"NormalChat", CHAT_FILTER_NORMAL_CHAT, 0},
    {"DetestUser", CHAT_FILTER_DETEST_USER, 1},
};

constexpr const char* kDefaultFace = "宋体";
constexpr LONG kDefaultHeight = 180;
// The length limit passed to GetString for each greeting.
constexpr std::size_t kGreetingRead = 1023;
// Starts every chat.xml, because the document is rebuilt from this on each save.
constexpr const char* kChatXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n";

void EmptyContainer(IChatElementContainer* container)
{
    // Before CreateChatComponents there is no container, and the call does nothing.
    if (container != nullptr) container->RemoveAllElements();
}

}  // namespace

CUserProfile::CUserProfile(LoaderMaker makeLoader) : m_MakeLoader(std::move(makeLoader))
{
    // The loaders do not exist yet at this point, so the reset clears only the plain fields.
    ResetProfile();
}

CUserProfile::~CUserProfile() = default;

void CUserProfile::Bind(const std::string& programFolder, tagLogonUserData* logonUser)
{
    m_strProgramFolder = programFolder;
    m_pLogonUser = logonUser;
}

void CUserProfile::ResetProfile()
{
    m_CommandHistory.clear();
    EmptyContainer(GetChatCommandContainer());
    EmptyContainer(GetChatPrefixContainer());
    std::memset(&m_ChatFormat, 0, sizeof(m_ChatFormat));
    // The size field is restored after zeroing; the other format fields stay zero until user.ini
    // is read.
    m_ChatFormat.cbSize = sizeof(m_ChatFormat);
    // -1 means no prefix is selected; GetCurrentPrefix returns empty for any index out of range.
    m_nPrefixIndex = -1;
    m_nLayoutMode = 1;
    m_strEnterMsg.clear();
    m_strLeaveMsg.clear();
    m_nShowInOut = 1;
    m_dwChatFilter = 0;
    // Each display record starts from its default, and ReadUserIni uses these colours as the
    // defaults for missing keys.
    for (int i = 0; i < kListDisplayCount; ++i) m_ListDisplay[i] = kDisplayDefaults[i].record;
}

void CUserProfile::CreateChatComponents()
{
    auto create = [&](std::unique_ptr<IChatContainerLoader>& loader, const char* failure) {
        // A loader that already has a container is kept. Otherwise a loader is made from the maker
        // if none exists, and a missing loader or a failed CreateInstance throws the given message
        // as a const char*. The command helper comes first, so when it fails the prefix helper is
        // not tried.
        if (loader != nullptr && loader->GetInterface() != nullptr) return;
        if (loader == nullptr && m_MakeLoader) loader = m_MakeLoader();
        if (loader == nullptr || !loader->CreateInstance()) throw failure;
    };
    create(m_ChatCommandHelper, "创建聊天命令组件失败!");
    create(m_ChatPrefixHelper, "创建聊天前缀组件失败!");
}

IChatElementContainer* CUserProfile::GetChatCommandContainer() const
{
    return m_ChatCommandHelper != nullptr ? m_ChatCommandHelper->GetInterface() : nullptr;
}

IChatElementContainer* CUserProfile::GetChatPrefixContainer() const
{
    return m_ChatPrefixHelper != nullptr ? m_ChatPrefixHelper->GetInterface() : nullptr;
}

std::string CUserProfile::AccountFolder(const char* account) const
{
    return JoinPath(m_strProgramFolder, std::string("config\\users\\") + account);
}

bool CUserProfile::LoadUserProfile(const char* account)
{
    ResetProfile();
    // The reset comes first, so any failure below leaves the defaults in place; only names that
    // IsPlainName accepts become a folder.
    if (account == nullptr || !IsPlainName(account)) return false;
    try {
        std::string folder = AccountFolder(account);
        const char* files[] = {"user.ini", "chat.xml"};
        // A file already in the account folder is never overwritten. A missing seed is tolerated
        // when the folder existed before, but a folder created just now without its seed fails the
        // load.
        bool existed = IsFolder(folder);
        if (!existed) CreateFolders(folder);
        for (const char* file : files) {
            std::string seed = JoinPath(m_strProgramFolder, std::string("config\\Default\\") + file);
            std::string own = JoinPath(folder, file);
            if (IsFile(own)) continue;
            if (!IsFile(seed)) {
                if (existed) continue;
                return false;
            }
            CopyFileIfMissing(seed, own);
        }

        CIniFile ini;
        // user.ini is read whatever Load returns, with each key falling back to its default.
        // chat.xml must load; if it fails, the call returns false, but the ini values stay
        // applied.
        ini.Load(JoinPath(folder, "user.ini").c_str());
        ReadUserIni(ini);

        CMarkup xml;
        if (!xml.Load(JoinPath(folder, "chat.xml").c_str())) return false;
        return ReadChatXml(xml);
    } catch (...) {
        return false;
    }
}

void CUserProfile::ReadUserIni(const CIniFile& ini)
{
    m_nShowInOut = ini.GetInt("EnterLeave", "ShowMsg", 1);
    // Greetings are stored base64-encoded, and the key names EnterMsg and LevaeMsg must match the
    // ones in WriteUserIni.
    m_strEnterMsg = DecodeBase64Text(ini.GetString("EnterLeave", "EnterMsg", "", kGreetingRead));
    m_strLeaveMsg = DecodeBase64Text(ini.GetString("EnterLeave", "LevaeMsg", "", kGreetingRead));

    std::string face = ini.GetString("ChatFormat", "FaceName", kDefaultFace);
    CopyGbkText(m_ChatFormat.szFaceName, sizeof(m_ChatFormat.szFaceName), face);
    m_ChatFormat.yHeight = ini.GetInt("ChatFormat", "Height", kDefaultHeight);
    m_ChatFormat.crTextColor = DWORD(ini.GetInt("ChatFormat", "TextColor", 0));
    m_ChatFormat.dwEffects = DWORD(ini.GetInt("ChatFormat", "Effect", 0));
    m_ChatFormat.dwMask = DWORD(ini.GetInt("ChatFormat", "Mask", 0));

    m_nLayoutMode = ini.GetInt("ChatLayout", "LayoutMode", 1);
    // The city choice lives in the logon record rather than in this profile, and only its low byte
    // is kept.
    int city = ini.GetInt("CityDisplay", "Enable", CITY_DISPLAY_NOT_CHOSEN);
    if (m_pLogonUser != nullptr) m_pLogonUser->cbCityDisplay = BYTE(city);

    for (int i = 0; i < kListDisplayCount; ++i) {
        const char* section = kDisplayDefaults[i].section;
        tagListDisplay& display = m_ListDisplay[i];
        // Enable falls back to 1, while the colours fall back to what the record already holds,
        // which are the reset defaults.
        display.dwShowFlag = DWORD(ini.GetInt(section, "Enable", 1));
        display.crBackColor = DWORD(ini.GetInt(section, "BackColor", int(display.crBackColor)));
        display.crTextColor = DWORD(ini.GetInt(section, "TextColor", int(display.crTextColor)));
    }

    // The mask is rebuilt from zero, with one bit for each key whose value is nonzero.
    m_dwChatFilter = 0;
    for (const tagFilterKey& filter : kFilterKeys)
        if (ini.GetInt("ChatFilter", filter.key, filter.missing) != 0) m_dwChatFilter |= filter.bit;
}

bool CUserProfile::ReadChatXml(CMarkup& xml)
{
    xml.ResetPos();
    // Without the Taloria root the file is rejected; each section inside the root is optional.
    if (!xml.FindElem("Taloria")) return false;
    xml.IntoElem();

    // Each section is searched from the start, so their order in the file does not matter.
    xml.ResetMainPos();
    if (xml.FindElem("CommandHistory")) {
        m_CommandHistory.clear();
        while (xml.FindChildElem("Command"))
            if (int(m_CommandHistory.size()) < kCommandHistoryMax) m_CommandHistory.push_back(xml.GetChildData());
    }

    IChatElementContainer* commands = GetChatCommandContainer();
    xml.ResetMainPos();
    if (commands != nullptr && xml.FindElem("ChatCommandList")) {
        commands->RemoveAllElements();
        while (xml.FindChildElem("Command")) {
            tagChatElement element;
            element.dwDefault = std::atoi(xml.GetChildAttrib("Default").c_str()) != 0 ? 1 : 0;
            element.strName = xml.GetChildAttrib("Name");
            // Stepping into the Command element makes toOther and toSelf findable as its children,
            // and ResetChildPos lets toSelf be found even when it comes first.
            xml.IntoElem();
            if (xml.FindChildElem("toOther")) element.strToOther = xml.GetChildData();
            xml.ResetChildPos();
            if (xml.FindChildElem("toSelf")) element.strToSelf = xml.GetChildData();
            xml.OutOfElem();
            commands->AddElement(&element);
        }
    }

    IChatElementContainer* prefixes = GetChatPrefixContainer();
    xml.ResetMainPos();
    if (xml.FindElem("ChatPrefixList")) {
        // The index is read even when there is no prefix container, and it is not checked against
        // the list size here.
        m_nPrefixIndex = std::atoi(xml.GetAttrib("Index").c_str());
        if (prefixes != nullptr) {
            prefixes->RemoveAllElements();
            while (xml.FindChildElem("Prefix")) {
                tagChatElement element;
                element.dwDefault = std::atoi(xml.GetChildAttrib("Default").c_str()) != 0 ? 1 : 0;
                element.strName = xml.GetChildAttrib("Name");
                element.strToOther = DecodeBase64Text(xml.GetChildData());
                prefixes->AddElement(&element);
            }
        }
    }
    // Returns true once the root is found, even when every section is missing.
    return true;
}

bool CUserProfile::SaveUserProfile(const char* account)
{
    if (account == nullptr || !IsPlainName(account)) return false;
    try {
        std::string folder = AccountFolder(account);
        std::string iniPath = JoinPath(folder, "user.ini");
        CIniFile ini;
        // Loading first keeps any keys this code does not write, whereas chat.xml is rebuilt
        // whole.
        ini.Load(iniPath.c_str());
        WriteUserIni(ini);
        bool saved = ini.Save(iniPath.c_str());

        CMarkup xml;
        WriteChatXml(xml);
        // Both files are written even if one fails, and the result is true only when both saves
        // succeed.
        return xml.Save(JoinPath(folder, "chat.xml").c_str()) && saved;
    } catch (...) {
        return false;
    }
}

void CUserProfile::WriteUserIni(CIniFile& ini) const
{
    ini.WriteInt("EnterLeave", "ShowMsg", m_nShowInOut);
    ini.WriteString("EnterLeave", "EnterMsg", EncodeBase64(m_strEnterMsg));
    ini.WriteString("EnterLeave", "LevaeMsg", EncodeBase64(m_strLeaveMsg));
    ini.WriteString("ChatFormat", "FaceName", FieldText(m_ChatFormat.szFaceName));
    ini.WriteInt("ChatFormat", "Height", int(m_ChatFormat.yHeight));
    ini.WriteInt("ChatFormat", "TextColor", int(m_ChatFormat.crTextColor));
    ini.WriteInt("ChatFormat", "Effect", int(m_ChatFormat.dwEffects));
    ini.WriteInt("ChatFormat", "Mask", int(m_ChatFormat.dwMask));
    ini.WriteInt("ChatLayout", "LayoutMode", m_nLayoutMode);
    // Without a logon record the not-chosen value is written.
    ini.WriteInt("CityDisplay", "Enable", m_pLogonUser != nullptr ? m_pLogonUser->cbCityDisplay : CITY_DISPLAY_NOT_CHOSEN);
    // Detest is written before Unfinished, following kDisplayWriteOrder; reading looks up each
    // section by name, so this order does not affect loading.
    for (int index : kDisplayWriteOrder) {
        const char* section = kDisplayDefaults[index].section;
        const tagListDisplay& display = m_ListDisplay[index];
        ini.WriteInt(section, "Enable", int(display.dwShowFlag));
        ini.WriteInt(section, "BackColor", int(display.crBackColor));
        ini.WriteInt(section, "TextColor", int(display.crTextColor));
    }
    for (const tagFilterKey& filter : kFilterKeys)
        ini.WriteString("ChatFilter", filter.key, (m_dwChatFilter & filter.bit) != 0 ? "1" : "0");
}

void CUserProfile::WriteChatXml(CMarkup& xml) const
{
    xml.SetDoc(kChatXmlDeclaration);
    xml.AddElem("Taloria");
    xml.IntoElem();

    xml.AddElem("CommandHistory");
    // History is written in memory order, which AddCommandHistory keeps newest first.
    for (const std::string& command : m_CommandHistory) xml.AddChildElem("Command", command.c_str());

    xml.AddElem("ChatCommandList");
    if (IChatElementContainer* commands = GetChatCommandContainer()) {
        for (int i = 0; i < commands->GetElementCount(); ++i) {
            const tagChatElement* element = commands->GetElementAt(i);
            // Null elements are skipped, so the saved list can be shorter than GetElementCount.
            if (element == nullptr) continue;
            xml.AddChildElem("Command");
            xml.SetChildAttrib("Default", int(element->dwDefault));
            xml.SetChildAttrib("Name", element->strName.c_str());
            xml.IntoElem();
            xml.AddChildElem("toOther", element->strToOther.c_str());
            xml.AddChildElem("toSelf", element->strToSelf.c_str());
            xml.OutOfElem();
        }
    }

    xml.AddElem("ChatPrefixList");
    xml.SetAttrib("Index", m_nPrefixIndex);
    if (IChatElementContainer* prefixes = GetChatPrefixContainer()) {
        for (int i = 0; i < prefixes->GetElementCount(); ++i) {
            const tagChatElement* element = prefixes->GetElementAt(i);
            if (element == nullptr) continue;
            // Prefix text is base64-encoded to match the decode in ReadChatXml, while command
            // texts are stored as they are.
            xml.AddChildElem("Prefix", EncodeBase64(element->strToOther).c_str());
            xml.SetChildAttrib("Name", element->strName.c_str());
            xml.SetChildAttrib("Default", int(element->dwDefault));
        }
    }
}

std::string CUserProfile::GetChatFontTag() const
{
    DWORD color = m_ChatFormat.crTextColor;
    char head[96];
    // The height is divided by 20 and the colour's bytes are printed low byte first, so red,
    // green, blue. For example, a height of 180 and a colour of 0x502800 give ",s=9,c=#002850".
    std::snprintf(head, sizeof(head), ",s=%d,c=#%.2x%.2x%.2x", int(m_ChatFormat.yHeight / 20), unsigned(color & 0xFF),
                  unsigned((color >> 8) & 0xFF), unsigned((color >> 16) & 0xFF));
    std::string tag = "<f=" + std::string(FieldText(m_ChatFormat.szFaceName)) + head;
    // Effects are appended in the order underline, bold, italic, as in "<f=Face,s=9,c=#000000,b>".
    if (m_ChatFormat.dwEffects & kChatUnderline) tag += ",u";
    if (m_ChatFormat.dwEffects & kChatBold) tag += ",b";
    if (m_ChatFormat.dwEffects & kChatItalic) tag += ",i";
    return tag + ">";
}

std::string CUserProfile::GetCurrentPrefix() const
{
    IChatElementContainer* prefixes = GetChatPrefixContainer();
    // No container, or an index below zero or past the end of the list, gives an empty prefix.
    if (prefixes == nullptr || m_nPrefixIndex < 0 || m_nPrefixIndex >= prefixes->GetElementCount()) return "";
    const tagChatElement* element = prefixes->GetElementAt(m_nPrefixIndex);
    return element != nullptr ? element->strToOther : "";
}

bool CUserProfile::IsChatFiltered(const BYTE* relation, DWORD kind) const
{
    if (relation == nullptr) return false;
    // The masked kind must equal one filter constant exactly; zero (the filter is off) and any
    // other combination return false. The in-out and not-friend filters hide anyone who is not a
    // friend, the normal-chat filter hides everyone, and the detest filter hides only detested
    // users.
    switch (kind & m_dwChatFilter) {
    case CHAT_FILTER_USER_INOUT:
    case CHAT_FILTER_NOT_FRIEND:
        return *relation != USER_RELATION_FRIEND;
    case CHAT_FILTER_NORMAL_CHAT:
        return true;
    case CHAT_FILTER_DETEST_USER:
        return *relation == USER_RELATION_DETEST;
    default:
        return false;
    }
}

int CUserProfile::AddCommandHistory(const char* command)
{
    // A null command is stored as an empty entry.
    std::string text = command != nullptr ? command : "";
    for (auto entry = m_CommandHistory.begin(); entry != m_CommandHistory.end(); ++entry) {
        // The first entry that EqualNoCase matches is removed, so a repeated command moves to the
        // front: ["a", "b"] plus "b" gives ["b", "a"]. The oldest entries are then dropped until
        // the list is down to kCommandHistoryMax, and the new size is returned.
        if (gbk::EqualNoCase(*entry, text)) {
            m_CommandHistory.erase(entry);
            break;
        }
    }
    m_CommandHistory.insert(m_CommandHistory.begin(), text);
    while (int(m_CommandHistory.size()) > kCommandHistoryMax) m_CommandHistory.pop_back();
    return int(m_CommandHistory.size());
}
