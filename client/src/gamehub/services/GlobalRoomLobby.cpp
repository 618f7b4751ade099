/*
 * Gives rooms one IRoomLobby that answers each call from the shell's global objects: logon data,
 * folders, options, companions, word filtering, downloads, the clipboard and IP places come from
 * g_GlobalUnits, g_GlobalAttemper, g_GlobalOption and g_UserItemPool. The game-process keeper is
 * the only state the lobby holds itself.
 */
#include "GlobalRoomLobby.h"

#include "GameProcessKeeper.h"
#include "ShellObjects.h"

namespace {

class CGlobalRoomLobby : public IRoomLobby {
public:
    const tagLogonUserData& GetLogonUserData() override { return g_GlobalUnits.GetLogonUserData(); }
    // Writes through the reference into the shared logon data, so any later GetLogonUserData sees
    // the new city.
    void SetLogonCity(DWORD cityIndex) override { g_GlobalUnits.GetLogonUserData().dwCityIndex = cityIndex; }
    void SetLogonCoins(DWORD coins) override { g_GlobalUnits.GetLogonUserData().dwCoins = coins; }
    std::string GetWorkDirectory() override { return g_GlobalUnits.GetWorkDirectory(); }
    std::string GetResDirectory() override { return g_GlobalUnits.GetResDirectory(); }
    CGlobalOption& GetOptions() override { return g_GlobalOption; }
    ICompanionManager* GetCompanionManager() override { return g_GlobalUnits.GetCompanionManager(); }
    void FilterWords(const char* text, char* output, int size) override
    {
        g_GlobalAttemper.ParseWord(text, output, size);
    }
    void DownloadGame(const char* program, const char* title, DWORD kindId, DWORD version) override
    {
        g_GlobalUnits.DownloadGame(program, title, kindId, version);
    }
    void CopyToClipboard(const char* text) override { g_GlobalUnits.CopyToClipboard(text); }
    std::string GetPlace(DWORD address) override
    {
        // Starts empty, so a lookup that copies nothing still yields an empty string.
        char place[kLocationSize] = "";
        g_GlobalUnits.GetIPLocation(address, place, sizeof(place));
        return place;
    }
    IGameProcessKeeper* GetGameKeeper() override { return &m_Keeper; }
    CUserItemPool& GetUserItemPool() override { return g_UserItemPool; }

private:
    // The rooms' game clients, made and ended off their thread: a room may
    // be released long before its client's grace is over, or while it is
    // being made.
    CGameProcessKeeper m_Keeper;
};

}  // namespace

IRoomLobby& GetGlobalRoomLobby()
{
    // Built on the first call and kept until exit; C++ makes that first construction safe across
    // threads, and every caller gets the same object and keeper.
    static CGlobalRoomLobby lobby;
    return lobby;
}
