#pragma once
// What every part of the lobby shares: the folders, the logged-on user's
// record, the place lookup, the game/server list and the two outside
// components (download manager, friend list), with small services on them.

#include "CompanionManagerHelper.h"
#include "DownLoadHelper.h"
#include "IPLocator.h"
#include "LobbyShell.h"
#include "ServerListManager.h"

#include <string>

class CGlobalAttemper;

class CGlobalUnits {
public:
    CGlobalUnits();
    virtual ~CGlobalUnits();
    CGlobalUnits(const CGlobalUnits&) = delete;
    CGlobalUnits& operator=(const CGlobalUnits&) = delete;

    // The program folder becomes the working folder; opens citywry.dat from
    // it and the word filter of its resource folder. Always true.
    bool InitDirectories(CGlobalAttemper& attemper);
    // Creates the download and friend-list components and starts the latter;
    // false when either cannot be had.
    bool CreateComponents();
    // The friend list's marks are the logged-on account's from now on; a
    // session stopped by an account switch starts again. False without the
    // component or an account.
    bool StartCompanionSession();

    std::string GetResDirectory() const { return m_strResDirectory; }
    std::string GetWorkDirectory() const { return m_strWorkDirectory; }
    tagLogonUserData& GetLogonUserData() { return m_LogonUserData; }
    CServerListManager& GetServerListManager() { return m_ServerListManager; }
    IDownloadSink* GetDownload() const { return m_DownLoadHelper.GetInterface(); }
    ICompanionManager* GetCompanionManager() const { return m_CompanionHelper.GetInterface(); }

    // Expands the home entries and the kinds whose flags ask for it.
    bool ExpandServerList();
    CListServer* SearchServerItem(WORD kindId, WORD serverId) const;
    // Asks the download component for the game client; false for a name
    // that is not a plain ".exe" file name, or without the component.
    bool DownloadGame(const char* fileName, const char* title, DWORD kindId, DWORD version);
    // Registers the hot-key control's code on the main window, or on the
    // window given: the main frame registers while it is being created,
    // before it becomes the main window.
    bool RegisterHotKey(int id, WORD code, HWND window = nullptr);
    // Puts the text on the clipboard as CF_TEXT.
    bool CopyToClipboard(const char* text);
    // The place shown for an address (network byte order), cut between two
    // characters to the buffer's size.
    bool GetIPLocation(DWORD address, char* buffer, size_t size);

private:
    std::string m_strResDirectory;
    std::string m_strWorkDirectory;
    std::string m_strDataDirectory;
    tagLogonUserData m_LogonUserData;
    CIPLocator m_IPLocator;
    CDownLoadHelper m_DownLoadHelper;
    CServerListManager m_ServerListManager;
    CCompanionManagerHelper m_CompanionHelper;
};
