/*
 * Enters a game room for a server item, or brings an open room forward. The checks run in order:
 * the user is logged on, no room is still connecting, an open room of the same list type and kind
 * is reused or removed, and the five-slot limit holds. Then the installed game client is checked
 * against the server's version, with a download offered when it is missing or older. Because
 * message boxes may change the list, the logon or the rooms, every condition is checked again
 * before the room view is created, connected and recorded as the connecting room.
 */
#include "RoomEntry.h"

#include "BoundedText.h"
#include "ListKind.h"
#include "ListServer.h"

#include <string>

namespace {

constexpr const char* kCaptionHall = "游戏大厅";

// Byte `part` of packed, counted from the low byte. For 0x04030201, part 0 gives 1 and part 3
// gives 4.
int VersionPart(DWORD packed, int part)
{
    return int((packed >> (8 * part)) & 0xFF);
}

}  // namespace

enClientVersion CompareClientVersion(DWORD ms, DWORD ls, DWORD packed)
{
    int installed[4] = {int((ms >> 16) & 0xFF), int(ms & 0xFF), int((ls >> 16) & 0xFF), int(ls & 0xFF)};
    for (int part = 0; part < 3; ++part)
        if (installed[part] != VersionPart(packed, part)) return enClientVersion::Differs;
    return installed[3] != VersionPart(packed, 3) ? enClientVersion::RevisionDiffers : enClientVersion::Same;
}

bool CRoomEntry::TakeClientDownload(const CListServer* server, tagClientDownload& download)
{
    // On a null server or kind, download is left untouched. Otherwise the fields are filled even
    // when the program name then fails the check.
    if (server == nullptr || server->GetKindItem() == nullptr) return false;
    const tagGameServerItem* record = server->GetItemRecord();
    const tagGameKindItem* kind = server->GetKindItem()->GetItemRecord();
    download.strProgram = FieldText(record->szProcessName);
    download.strTitle = FieldText(kind->szKindName);
    download.dwKindID = kind->wKindID;
    download.dwVersion = record->dwClientVersion;
    return IsClientProgramName(download.strProgram);
}

bool CRoomEntry::StartDownload(const tagClientDownload& download)
{
    return m_Host.DownloadGame(download.strProgram.c_str(), download.strTitle.c_str(), download.dwKindID,
                               download.dwVersion);
}

bool CRoomEntry::DownloadGameClient(const CListServer* server)
{
    tagClientDownload download;
    // The download starts only when the taken record passes the name check.
    return TakeClientDownload(server, download) && StartDownload(download);
}

bool CRoomEntry::CheckGameClient(const CListServer* server)
{
    // Taken now: the server item may be gone when a box below returns.
    tagClientDownload download;
    // A name that is no plain program file is never opened nor offered.
    if (!TakeClientDownload(server, download)) {
        m_Host.ShowMessage("游戏尚未安装", kCaptionHall, kMsgBoxInformation);
        return false;
    }
    DWORD ms = 0, ls = 0;
    // An unreadable version counts as not installed. Entry is refused whether or not the user
    // accepts the download.
    if (!m_Host.ReadClientVersion(download.strProgram.c_str(), ms, ls)) {
        if (m_Host.ShowMessage("游戏尚未安装，下载安装前请您务必仔细阅读游戏规则及相关条款。\n\n"
                               "     您确认已阅读并同意游戏规则，现在就下载吗？",
                               "游戏下载", kMsgBoxYesNo | kMsgBoxQuestion) == kMsgBoxAnswerYes)
            StartDownload(download);
        return false;
    }
    const DWORD version = download.dwVersion;
    enClientVersion match = CompareClientVersion(ms, ls, version);
    // Same enters at once. Differs never enters. RevisionDiffers enters only when the user
    // declines the upgrade, and an accepted upgrade starts the download and refuses entry.
    if (match == enClientVersion::Same) return true;
    const char* format = match == enClientVersion::Differs
                             ? "【%s】已经更新为 %ld.%ld.%ld.%ld 版本，你的版本不能继续使用，现在是否下载？"
                             : "【%s】已经更新为 %ld.%ld.%ld.%ld 版本，现在是否下载升级？";
    char text[256];
    // The version is printed from the server's packed bytes, part 0 first, into a 256-byte buffer.
    FormatGbk(text, sizeof(text), format, download.strTitle.c_str(), long(VersionPart(version, 0)),
              long(VersionPart(version, 1)), long(VersionPart(version, 2)), long(VersionPart(version, 3)));
    bool answeredYes = m_Host.ShowMessage(text, kCaptionHall, kMsgBoxYesNo | kMsgBoxQuestion) == kMsgBoxAnswerYes;
    if (answeredYes) StartDownload(download);
    return !answeredYes && match == enClientVersion::RevisionDiffers;
}

IRoomViewShell* CRoomEntry::EnterRoom(CListServer* server)
{
    if (!m_Host.IsLoggedOn()) {
        m_Host.ShowMessage("你还没有登录，请先登录游戏广场！", kCaptionHall, kMsgBoxQuestion);
        return nullptr;
    }
    if (server == nullptr || server->GetKindItem() == nullptr) return nullptr;
    const tagGameServerItem* record = server->GetItemRecord();
    // The ids are copied now because the server item may be gone after a message box.
    const WORD listTypeId = record->wListTypeID, kindId = record->wKindID, serverId = record->wServerID;
    m_Host.ReleaseControls();

    // One room connects at a time: a second connection would be tracked by
    // nobody, or arrive as a sixth room with five slots full.
    if (m_Slots.GetRoomViewItemCreate() != nullptr) return nullptr;

    // A room for the same list type and kind reached here: the same server is only brought
    // forward. A running game keeps the room and refuses the switch. Otherwise the old room is
    // removed to make way.
    if (IRoomViewShell* open = m_Slots.SearchRoomViewItem(listTypeId, kindId)) {
        const tagGameServerItem* openRecord = open->GetServerRecord();
        if (openRecord != nullptr && openRecord->wServerID == serverId) {
            m_Slots.ActiveRoomViewItem(open);
            return open;
        }
        if (open->IsGameClientRunning()) {
            std::string name(openRecord != nullptr ? FieldText(openRecord->szServerName) : std::string_view());
            char text[160];
            FormatGbk(text, sizeof(text), "您正在[%s]房间中进行游戏,请先退出游戏！", name.c_str());
            m_Host.ShowMessage(text, "温馨提示", kMsgBoxInformation);
            // The room may have asked to be closed under the box.
            open = m_Slots.SearchRoomViewItem(listTypeId, kindId);
            if (open != nullptr) m_Slots.ActiveRoomViewItem(open);
            return open;
        }
        m_Slots.RemoveRoomViewItem(open);
    }

    // The room limit is checked before the client check, so no download is offered for a room that
    // could not open.
    if (m_Slots.GetRoomCount() >= CRoomViewSlots::kMaxRooms) {
        m_Host.ShowMessage("进入的游戏房间太多了，请关闭部分游戏房间再试！", kCaptionHall, kMsgBoxInformation);
        return nullptr;
    }
    if (!CheckGameClient(server)) return nullptr;
    // The check may have asked: the list, the logon and the rooms are looked
    // at again as the box left them.
    server = m_Host.FindServerItem(kindId, serverId);
    // The server is found again by its ids, and each earlier condition is repeated against the
    // state the boxes left.
    if (server == nullptr || server->GetKindItem() == nullptr || !m_Host.IsLoggedOn() ||
        m_Slots.GetRoomViewItemCreate() != nullptr || m_Slots.SearchRoomViewItem(listTypeId, kindId) != nullptr ||
        m_Slots.GetRoomCount() >= CRoomViewSlots::kMaxRooms)
        return nullptr;

    IRoomViewShell* room = nullptr;
    bool created = false;
    // An exception from creation or initialisation counts as a failed creation.
    try {
        room = m_Host.CreateRoomView();
        created = room != nullptr && room->InitRoomViewItem(server);
    } catch (...) {
        created = false;
    }
    if (!created) {
        if (room != nullptr) m_Host.DestroyRoomView(room);
        m_Host.ShowMessage("游戏房间创建失败", kCaptionHall, kMsgBoxQuestion);
        return nullptr;
    }
    // A failed connect destroys the room without a message.
    if (!room->ConnectServer()) {
        m_Host.DestroyRoomView(room);
        return nullptr;
    }
    // As the connecting room, it blocks any further entry until the slots clear it.
    m_Slots.SetRoomViewItemCreate(room);
    m_Host.ShowConnectStatus(room, "正在连接房间请稍候...");
    return room;
}
