#pragma once
// Entering a room from a server tree: the main frame's nine steps (logged
// on, a room still connecting, the game's open room, five rooms at most, the
// installed game client against the room's version, creating the room view,
// connecting it, the status window) over the frame's room slots. The frame
// supplies the windows, message boxes, files and downloads through
// IRoomEntryHost.
//
// A message box runs the message loop: under it a room may ask to be closed
// and a switch of account may empty the server list. What the entry needs
// after a box it takes before it (the download's texts) or looks up again
// (the server item, the game's open room, the logon); no pointer from before
// a box is followed after it.

#include "ClientProgramName.h"
#include "LobbyShell.h"
#include "RoomViewSlots.h"

#include <string>
#include <string_view>

class CListServer;

// Message box styles and answers, as the system's message box takes them.
constexpr UINT kMsgBoxYesNo = 0x04, kMsgBoxQuestion = 0x20, kMsgBoxExclamation = 0x30, kMsgBoxInformation = 0x40;
constexpr int kMsgBoxAnswerYes = 6;

enum class enClientVersion {
    Same,
    // Only the fourth part differs: the old client may still play.
    RevisionDiffers,
    // Part 1, 2 or 3 differs: the old client cannot play.
    Differs,
};
// The installed file version (major and minor in ms, build and revision in
// ls) against a room's packed client version (byte 0 part 1 ... byte 3 part
// 4), each part compared with the low byte of its version word.
enClientVersion CompareClientVersion(DWORD ms, DWORD ls, DWORD packed);

struct IRoomEntryHost {
    virtual bool IsLoggedOn() = 0;
    // The frame's control host drops any pressed or captured control.
    virtual void ReleaseControls() = 0;
    // The skin library's message box owned by the frame; the answer.
    virtual int ShowMessage(const char* text, const char* caption, UINT style) = 0;
    // The room of the server list that the trees enter from; null when it
    // is not (or no longer) there.
    virtual CListServer* FindServerItem(WORD kindId, WORD serverId) = 0;
    // The file version of the client program (a plain name in the program
    // folder); false when it cannot be opened.
    virtual bool ReadClientVersion(const char* program, DWORD& ms, DWORD& ls) = 0;
    virtual bool DownloadGame(const char* program, const char* title, DWORD kindId, DWORD version) = 0;
    // A new room view with its window (template 105, the frame its parent);
    // null when either fails. May raise.
    virtual IRoomViewShell* CreateRoomView() = 0;
    // Destroys the room's window; the room is deleted once what it posted
    // before has been handled, ignoring what that raises.
    virtual void DestroyRoomView(IRoomViewShell* room) = 0;
    // The status window over the room.
    virtual void ShowConnectStatus(IRoomViewShell* room, const char* text) = 0;

protected:
    ~IRoomEntryHost() = default;
};

class CRoomEntry {
public:
    CRoomEntry(IRoomEntryHost& host, CRoomViewSlots& slots) : m_Host(host), m_Slots(slots) {}

    // The room view entered, activated or connecting; null when refused.
    IRoomViewShell* EnterRoom(CListServer* server);
    // The download of the room's game client (a server tree's download
    // command too); false for a program name that is not a plain ".exe".
    bool DownloadGameClient(const CListServer* server);

private:
    // What a download of a room's game client is given.
    struct tagClientDownload {
        std::string strProgram;
        std::string strTitle;
        DWORD dwKindID = 0;
        DWORD dwVersion = 0;
    };
    // False for a program name that is not a plain ".exe".
    static bool TakeClientDownload(const CListServer* server, tagClientDownload& download);
    bool StartDownload(const tagClientDownload& download);
    // False when the room is not to be created (the client is missing or
    // too old, or the user took the download instead). May show boxes.
    bool CheckGameClient(const CListServer* server);

    IRoomEntryHost& m_Host;
    CRoomViewSlots& m_Slots;
};
