#pragma once
// The chat and display settings of the logged-on account, kept per account
// in "<program folder>\config\users\<account>\user.ini" and "chat.xml",
// which are seeded from "config\Default". The account name comes from the
// login server: only a plain name (IsPlainName) becomes a folder; with any
// other the profile keeps its defaults and writes nothing.
//
// Each load starts from the constructed state, so nothing of the account
// loaded before survives into the next account's settings or files.

#include "ChatCharFormat.h"
#include "IChatContainerLoader.h"
#include "LobbyShell.h"
#include "FramekitInterface.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CIniFile;
class CMarkup;

// The filter mask's bits (the room's message filter).
constexpr DWORD CHAT_FILTER_USER_INOUT = 0x1;
constexpr DWORD CHAT_FILTER_NOT_FRIEND = 0x2;
constexpr DWORD CHAT_FILTER_NORMAL_CHAT = 0x4;
constexpr DWORD CHAT_FILTER_DETEST_USER = 0x8;

// A user's relation to the logged-on user.
constexpr BYTE USER_RELATION_FRIEND = 1;
constexpr BYTE USER_RELATION_DETEST = 2;

constexpr int kCommandHistoryMax = 10;
constexpr int kListDisplayCount = 6;

class CUserProfile {
public:
    using LoaderMaker = std::function<std::unique_ptr<IChatContainerLoader>()>;

    explicit CUserProfile(LoaderMaker makeLoader = {});
    virtual ~CUserProfile();
    CUserProfile(const CUserProfile&) = delete;
    CUserProfile& operator=(const CUserProfile&) = delete;

    // logonUser: the record whose city display byte the profile loads and saves.
    void Bind(const std::string& programFolder, tagLogonUserData* logonUser);

    // Creates the command and then the prefix container where missing;
    // raises "创建聊天命令组件失败!" or "创建聊天前缀组件失败!" (const char*).
    void CreateChatComponents();
    IChatElementContainer* GetChatCommandContainer() const;
    IChatElementContainer* GetChatPrefixContainer() const;

    bool LoadUserProfile(const char* account);
    bool SaveUserProfile(const char* account);

    // The mark-up head of the player's chat lines: <f=宋体,s=9,c=#000000>.
    std::string GetChatFontTag() const;
    // The text of the chosen prefix; empty when none is chosen or present.
    std::string GetCurrentPrefix() const;
    // relation: the user's relation byte, null without a user record.
    bool IsChatFiltered(const BYTE* relation, DWORD kind) const;
    // Moves (or puts) the command to the front, keeps at most 10; the count.
    int AddCommandHistory(const char* command);

    // The steps of a load and a save, each over its parsed file.
    void ResetProfile();
    void ReadUserIni(const CIniFile& ini);
    void WriteUserIni(CIniFile& ini) const;
    // False without the root element "Taloria".
    bool ReadChatXml(CMarkup& xml);
    void WriteChatXml(CMarkup& xml) const;

    std::vector<std::string> m_CommandHistory;
    std::unique_ptr<IChatContainerLoader> m_ChatCommandHelper;
    std::unique_ptr<IChatContainerLoader> m_ChatPrefixHelper;
    tagChatCharFormat m_ChatFormat;  // the rich edit's CHARFORMAT2A record
    int m_nPrefixIndex;
    int m_nLayoutMode;
    std::string m_strEnterMsg;
    std::string m_strLeaveMsg;
    int m_nShowInOut;
    DWORD m_dwChatFilter;
    tagListDisplay m_ListDisplay[kListDisplayCount];

private:
    std::string AccountFolder(const char* account) const;

    LoaderMaker m_MakeLoader;
    std::string m_strProgramFolder;
    tagLogonUserData* m_pLogonUser = nullptr;
};
