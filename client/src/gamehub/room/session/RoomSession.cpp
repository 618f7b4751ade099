/*
 * Runs one room's life over its server connection. Bind copies a listed server's records and looks
 * up its options, and Connect opens the socket. The socket's events then move m_ServiceStatus
 * through connecting, logon, config, users and serving, or to ended. Each packet's main code picks
 * a handler, which reads the payload through a checked byte reader and hands the results to the
 * room's sides: view, tables, users, match, chat, compact list and game. Failures end the session
 * with a posted box. A reconnect or a switch first tears everything down in ResetForLogon and then
 * connects again.
 */
#include "RoomSession.h"

#include "ClientProgramName.h"
#include "GameOption.h"
#include "GlobalOption.h"
#include "IRoomServerList.h"
#include "ListItem.h"
#include "ListKind.h"
#include "ListServer.h"
#include "MatchEnrolText.h"
#include "RoomPackets.h"
#include "RoomViewShell.h"
#include "ServerOption.h"
#include "UserRule.h"

#include <cstdio>
#include <vector>

namespace {

// Fixed texts for the status window, the chat lines and the boxes below.
constexpr const char* kTextVerifying = "正在验证用户登录信息...";
constexpr const char* kTextServerInfo = "正在下载服务信息...";
constexpr const char* kTextUserList = "正在下载用户列表...";
constexpr const char* kTextConnecting = "正在连接房间请稍候...";
constexpr const char* kTextConnectFailed = "网络中断或者网络链接失败！";
constexpr const char* kTextNetworkLost = "由于网络问题，您已经与服务器断开连接，请重新连接";
constexpr const char* kTextAskReconnect = "由于网络问题，您已经与服务器断开连接，是否要进行重新连接？";
constexpr const char* kTextResourceFailed = "游戏房间资源加载失败，重新下载安装可能会解决问题，是否立即下载？";
constexpr const char* kTextTrusteeWait = "抱歉,您刚才托管退出游戏,请等待至本局游戏结束！";
constexpr const char* kTextAskSwitch = "您的游戏还没有关闭，切换房间会关闭游戏！确定是否要切换房间？";

// A text formatted into a field of size bytes, cut on a character boundary.
template <class... Args>
std::string FormatBounded(std::size_t size, const char* format, Args... args)
{
    std::vector<char> buffer(4096);
    // snprintf returns the length the whole text would have had, not what fitted, so a longer
    // result is clipped two lines down to the buffer's 4095 usable bytes.
    int length = std::snprintf(buffer.data(), buffer.size(), format, args...);
    // A negative return (a format error) gives an empty text instead of a huge length.
    std::string_view text(buffer.data(), length > 0 ? std::size_t(length) : 0);
    if (text.size() > buffer.size() - 1) text = text.substr(0, buffer.size() - 1);
    // The result keeps at most size - 1 bytes, for example 127 for a 128-byte field, leaving one
    // byte for the field's terminator; GbkCutLength picks the cut point.
    return std::string(text.substr(0, GbkCutLength(text, size - 1)));
}

// Both helpers copy a record's text field into a std::string, so the handlers below can pass
// c_str() to the formatter.
std::string NameOf(const tagRoomUserRecord& user)
{
    return std::string(FieldText(user.szName));
}

std::string NicknameOf(const tagRoomUserRecord& user)
{
    return std::string(FieldText(user.szNickname));
}

}  // namespace

// The constructor only stores references and a pointer. Nothing is bound until Bind succeeds, so
// until then Connect returns false and GetGameFolder returns an empty string.
CRoomSession::CRoomSession(const tagRoomSides& sides, IRoomFrame& frame, CGlobalOption& options, IRoomRefresh* refresh)
    : m_Sides(sides), m_Frame(frame), m_Options(options), m_pRefresh(refresh)
{
}

bool CRoomSession::Bind(CListServer* server)
{
    // The server, its kind and both options must all resolve before any member changes. On any
    // failure the previous binding stays whole.
    if (server == nullptr || server->GetKindItem() == nullptr) return false;
    CGameOption* gameOption = m_Options.GetGameOption(server->GetKindItem());
    CServerOption* serverOption = m_Options.GetServerOption(server);
    if (gameOption == nullptr || serverOption == nullptr) return false;
    // The records are copied by value. ReleaseServerItem only clears m_pListServer, so the session
    // keeps its records after the list lets go of the item.
    m_pListServer = server;
    m_KindRecord = *server->GetKindItem()->GetItemRecord();
    m_ServerRecord = *server->GetItemRecord();
    m_pGameOption = gameOption;
    m_pServerOption = serverOption;
    m_bBound = true;
    return true;
}

void CRoomSession::ReleaseServerItem(const CListServer* server)
{
    // Only a match with the bound item clears the pointer; a null or different server leaves it
    // alone.
    if (server != nullptr && server == m_pListServer) m_pListServer = nullptr;
}

// Taken field by field from the members, with the match flag computed through IsMatchRoom at call
// time. A configuration packet that arrives later is not reflected in a snapshot already taken.
tagRoomFacts CRoomSession::GetRoomFacts() const
{
    tagRoomFacts facts;
    facts.nServiceStatus = m_ServiceStatus;
    facts.wServerType = m_wServerType;
    facts.wServerAttrib = m_wServerAttrib;
    facts.cbMatchMode = m_cbMatchMode;
    facts.bMatchRoom = IsMatchRoom();
    facts.pKind = GetKindRecord();
    facts.pServer = GetServerRecord();
    return facts;
}

std::string CRoomSession::GetGameFolder() const
{
    // The folder comes from the server record's process name, not from the kind.
    return m_bBound ? GameFolderOf(FieldText(m_ServerRecord.szProcessName)) : std::string();
}

bool CRoomSession::Connect(std::string& failure)
{
    // The failure text is cleared first, so the caller sees only this attempt's text. The status
    // becomes connecting before the socket call, so a failing call still leaves it at connecting;
    // Reconnect then ends the session through EndWithBox.
    failure.clear();
    if (!m_bBound) return false;
    m_ServiceStatus = RoomStatusConnecting;
    return m_Sides.Connection.ConnectSocket(m_ServerRecord.dwServerAddr, m_ServerRecord.wServerPort, failure);
}

// ---------------------------------------------------------------------------
// The socket's events.

void CRoomSession::OnSocketConnect(int error, const char* text)
{
    // A nonzero error ends the session with the socket's own text, or with the generic
    // connect-failed text when none came. The Close kind makes any answer to the box close the
    // room.
    if (error != 0) {
        EndWithBox(text != nullptr ? text : kTextConnectFailed, enRoomBox::Close);
        return;
    }
    const tagLogonUserData& user = m_Sides.View.GetLogonUserData();
    // The logon packet goes out only for a nonzero user id. The status and the verifying text
    // change either way.
    if (user.dwUserID != 0) {
        tagRoomLogon logon =
            MakeRoomLogon(user.cbCityDisplay, user.dwUserID, FieldText(user.szRoomName), FieldText(user.szToken));
        m_Sides.Connection.SendPacket(MAIN_RS_LOGON, SUB_RS_LOGON_USER, &logon, sizeof(logon));
    }
    // From here the status is logon, and the success packet acts only while the status has not
    // passed this.
    m_ServiceStatus = RoomStatusLogon;
    m_Sides.View.ShowStatus(kTextVerifying);
}

bool CRoomSession::OnSocketRead(WORD main, WORD sub, const void* data, WORD size)
{
    // Match packets are refused outside a match room. Any payload that fails its size rule for
    // this main and sub is refused before anything is read.
    if (main == MAIN_RS_MATCH && !IsMatchRoom()) return false;
    if (!IsRoomPayloadSizeAllowed(main, sub, data, size)) return false;
    // A handler whose Read call finds too few bytes returns false rather than reading past size.
    CByteReader reader(data, size);
    switch (main) {
    case MAIN_RS_LOGON: return OnLogon(sub, reader);
    case MAIN_RS_INFO: return OnInfo(sub, reader);
    case MAIN_RS_TABLE: return OnTable(sub, reader);
    case MAIN_RS_MANAGER: return OnManager(sub, reader);
    case MAIN_RS_SYSTEM: return OnSystem(sub, reader);
    case MAIN_RS_SERVER_LIST: return OnServerList(sub, reader, size);
    case MAIN_RS_MATCH: return OnMatch(sub, reader, size);
    case MAIN_RS_USER: return OnUser(sub, reader, data, size);
    // On the last game main code, one sub code is the gift notice. Its other sub codes, and both
    // earlier game main codes, go to the game packet path unchanged.
    case MAIN_RS_GAME_LAST:
        if (sub == SUB_RS_GIFT_NOTICE) return OnGiftNotice(reader);
        return OnGamePacket(main, sub, data, size);
    case MAIN_RS_GAME_FIRST:
    case MAIN_RS_GAME_FIRST + 1: return OnGamePacket(main, sub, data, size);
    default:
        // Not the room's: taken and ignored.
        return true;
    }
}

void CRoomSession::OnSocketClose(bool closedByNetwork)
{
    // The game client is stopped and its queue cleared before the status ends and the view reacts.
    m_Sides.Game.StopGameClient();
    m_Sides.Game.ClearGameQueue();
    m_ServiceStatus = RoomStatusEnded;
    m_Sides.View.HideStatus();
    // The chat line about the lost network appears only for a close that closedByNetwork marks as
    // coming from the network.
    if (closedByNetwork) m_Sides.Chat.InsertSystemLine(kChatViewBoth, kTextNetworkLost);
    // An unbound room can only close. A bound one offers a Reconnect box, and OnBoxAnswer turns
    // its answer into a posted reconnect or a close.
    if (!m_bBound) {
        m_Sides.View.AskToClose();
        return;
    }
    tagRoomBox box;
    box.Kind = enRoomBox::Reconnect;
    box.strText = kTextAskReconnect;
    box.uStyle = kRoomBoxYesNo | kRoomBoxInformation;
    m_Sides.View.PostBox(box);
}

// ---------------------------------------------------------------------------
// Logon.

bool CRoomSession::OnLogon(WORD sub, CByteReader& reader)
{
    switch (sub) {
    case SUB_RS_LOGON_SUCCESS:
        // The logon's answer, taken once: said again later it would take the
        // room back to its configuration, and the logon's end after it would
        // start the game, send the rule and ask for the tab again.
        if (m_ServiceStatus > RoomStatusLogon) return true;
        // Tells the compact list which server is current, then moves to config, during which the
        // info packets fill the room.
        m_Sides.Compact.CompactSetCurrentServer(m_ServerRecord.wServerID);
        m_ServiceStatus = RoomStatusConfig;
        m_Sides.View.ShowStatus(kTextServerInfo);
        return true;
    case SUB_RS_LOGON_ERROR: {
        DWORD code = 0;
        std::string_view text;
        // The payload is a 32-bit code followed by optional text running to the payload's end. A
        // payload too short for the code counts as having no text, not as an error.
        const bool hasText = reader.ReadU32(code) && reader.GetRemaining() != 0;
        if (hasText && !reader.ReadText(reader.GetRemaining(), text)) return false;
        // The server closes next: the room is done with the connection first,
        // so that the close is no lost connection to reconnect.
        m_Sides.Connection.CloseSocket();
        // With text, EndWithBox shows it and the answer closes the room. Without text, the room is
        // asked to close directly, with no box.
        if (hasText) {
            EndWithBox(std::string(text), enRoomBox::Close);
        } else {
            m_ServiceStatus = RoomStatusEnded;
            m_Sides.View.HideStatus();
            m_Sides.View.AskToClose();
        }
        return true;
    }
    case SUB_RS_LOGON_OTHER_ROOM: {
        tagLogonOtherRoom other{};
        if (!ReadRoomRecord(reader, other)) return false;
        m_Sides.Connection.CloseSocket();
        // dwRoom packs two 16-bit values: the high word goes in as the kind id and the low word as
        // the server id. For example, 0x00050012 looks up kind 5, server 18.
        const CListServer* server = m_Frame.GetServerList().SearchServerItem(WORD(other.dwRoom >> 16), WORD(other.dwRoom));
        std::string text;
        if (server != nullptr) {
            std::string name(FieldText(server->GetItemRecord()->szServerName));
            // This text is bounded to 256 bytes. When the global list has no such server, a fixed
            // text is used instead.
            text = FormatBounded(256, "抱歉，您正在豆子游戏[%s]房间无法进入此房间！", name.c_str());
        } else {
            text = "抱歉，您还在其他豆子房间无法进入此房间！";
        }
        EndWithBox(text, enRoomBox::Close);
        return true;
    }
    case SUB_RS_LOGON_FINISH: return OnLogonFinish();
    default: return true;
    }
}

bool CRoomSession::OnLogonFinish()
{
    // Once a logon: a server that says it again would start the game, send
    // the rule and expand the tree again each time.
    if (m_ServiceStatus == RoomStatusServing) return true;
    // Tables start showing users and the rule goes out before the status becomes serving. The
    // match card, the compact tree, the online counts and the repaint follow. m_bTabAsked is set
    // here, and no code in this file clears it, so OnReconnect shows its status window only while
    // no logon has finished.
    m_Sides.Tables.SetShowUsers(true);
    m_Sides.View.HideStatus();
    SendUserRule();
    m_ServiceStatus = RoomStatusServing;
    m_Sides.Match.SetCardConnection(m_Sides.View.GetLogonUserData().dwUserID);
    m_Sides.Compact.CompactExpandKinds();
    FlushOnlineCounts();
    m_Sides.View.RepaintFrame();
    m_Sides.View.AskForTab();
    m_bTabAsked = true;
    // Back into a running game: no local record yet means at no table.
    const tagRoomUserRecord* local = m_Sides.Users.GetLocalUser();
    if (local != nullptr && local->wTableID != kInvalidTableID) {
        // If trustee wait is configured and the local user is marked as having left under
        // trusteeship, a notice is posted instead of starting the game client. Any other seated
        // local user gets the game client started.
        if (m_bTrusteeWait && HighStatus(local->cbUserStatus) == kStatusTrusteeLeft) PostNotice(kTextTrusteeWait, -1, 0);
        else m_Sides.Game.StartGameClient();
    }
    return true;
}

// ---------------------------------------------------------------------------
// The room's information.

bool CRoomSession::OnInfo(WORD sub, CByteReader& reader)
{
    switch (sub) {
    case SUB_RS_INFO_SERVER: return OnRoomConfig(reader);
    case SUB_RS_INFO_COLUMNS: {
        WORD count = 0;
        if (!reader.ReadU16(count)) return false;
        // More columns than the block holds: the block keeps those that fit.
        const WORD kept = count < ROOM_COLUMN_MAX ? count : WORD(ROOM_COLUMN_MAX);
        // The block is zeroed first, so no column of an earlier packet survives past the new
        // count. A count of 0 copies nothing and passes an empty column set on.
        m_ColumnData = tagColumnBlock{};
        m_ColumnData.wColumnCount = kept;
        // Copy needs kept * ROOM_COLUMN_RECORD_SIZE bytes. With fewer, the packet fails before the
        // users part sees the new columns.
        if (!reader.Copy(std::size_t(kept) * ROOM_COLUMN_RECORD_SIZE, m_ColumnData.cbColumns)) return false;
        m_Sides.Users.SetUserListColumns(m_ColumnData, m_wServerType);
        return true;
    }
    // The info is complete, and the status moves on to receiving the user list.
    case SUB_RS_INFO_FINISH:
        m_ServiceStatus = RoomStatusUsers;
        m_Sides.View.ShowStatus(kTextUserList);
        return true;
    case SUB_RS_INFO_MATCH: {
        tagMatchTimeNotice time{};
        if (!ReadRoomRecord(reader, time)) return false;
        // Only the low byte of the 16-bit match type is passed on; for example, 0x0103 becomes 3.
        m_Sides.Match.UpdateMatchTime(time.dwNow, time.dwStart, time.wHours, BYTE(time.wMatchType & 0xFF));
        return true;
    }
    default: return true;
    }
}

bool CRoomSession::OnRoomConfig(CByteReader& reader)
{
    tagRoomConfig config{};
    if (!ReadRoomRecord(reader, config)) return false;
    // A server may send the configuration again at any time. The panel a
    // match room made with the same values stays: making it again reads its
    // pictures anew. A reconnect's reset leaves no match room, and so no panel.
    const bool samePanel = IsMatchRoom() && m_wMatchValue == config.wMatchValue &&
                           m_wServerAttrib == config.wServerAttrib && m_cbMatchMode == config.cbMatchMode;
    // samePanel was computed with IsMatchRoom before these stores. The calls to IsMatchRoom from
    // here on come after them.
    m_wMatchValue = config.wMatchValue;
    m_wServerAttrib = config.wServerAttrib;
    m_wServerType = config.wServerType;
    m_dwTableParam = config.wTableParam;
    m_cbMatchMode = config.cbMatchMode;
    // Identity is hidden only in a room that is not a match room and whose match mode is nonzero.
    m_bHideIdentity = !IsMatchRoom() && config.cbMatchMode != 0;
    m_bTrusteeWait = config.cbTrusteeWait != 0;
    if (IsMatchRoom()) {
        // The card dialog is made on every configuration of a match room, the panel only when its
        // values changed.
        m_Sides.Match.CreateCardDialog();
        if (!samePanel) m_Sides.Match.CreateMatchPanel(config.wMatchValue, config.wServerAttrib, config.cbMatchMode);
    }
    // The tables part keeps a grid that has this configuration already.
    tagTableDisplayOption* display = m_pGameOption != nullptr ? &m_pGameOption->m_TableDisplay : nullptr;
    if (m_Sides.Tables.CreateTableFrame(config, m_bHideIdentity, GetServerRecord(), display)) return true;
    // When no table frame can be made, the session ends. The socket closes first, then a Download
    // box is posted: Yes starts DownloadGame with the copied records, and any answer closes the
    // room. The read itself returns false.
    m_Sides.Connection.CloseSocket();
    tagRoomBox box;
    box.Kind = enRoomBox::Download;
    box.strText = kTextResourceFailed;
    box.uStyle = kRoomBoxYesNo | kRoomBoxQuestion;
    m_ServiceStatus = RoomStatusEnded;
    m_Sides.View.HideStatus();
    m_Sides.View.PostBox(box);
    return false;
}

// ---------------------------------------------------------------------------
// Tables.

bool CRoomSession::OnTable(WORD sub, CByteReader& reader)
{
    if (sub == SUB_RS_TABLE_STATUS) return OnTableStatus(reader);
    // Table sub codes other than status and info are accepted and ignored.
    if (sub != SUB_RS_TABLE_INFO) return true;
    WORD count = 0;
    if (!reader.ReadU16(count)) return false;
    // A table's index is the record's position in the list. The count comes from the packet, so a
    // count larger than the records present fails at the first missing record, after the earlier
    // tables were already updated.
    for (int table = 0; table < count; ++table) {
        tagTableInfoItem item{};
        if (!ReadRoomRecord(reader, item)) return false;
        m_Sides.Tables.SetTableLocked(WORD(table), item.cbTableLock != 0);
        m_Sides.Tables.SetTablePlaying(WORD(table), item.cbPlayStatus != 0);
    }
    return true;
}

bool CRoomSession::OnTableStatus(CByteReader& reader)
{
    tagTableStatusNotice status{};
    if (!ReadRoomRecord(reader, status)) return false;
    const WORD table = status.wTableID;
    // A table id at or beyond the table count is accepted but ignored.
    if (table >= m_Sides.Tables.GetTableCount()) return true;
    const bool playing = status.cbPlayStatus != 0;
    // Seated users' statuses are rewritten only when the playing flag flips. Each chair holding a
    // known, non-offline user becomes playing or sitting to match.
    const bool changed = m_Sides.Tables.IsTablePlaying(table) != playing;
    if (changed) {
        const int chairs = m_Sides.Tables.GetChairCount();
        for (int chair = 0; chair < chairs; ++chair) {
            DWORD userId = m_Sides.Tables.GetChairUserID(table, WORD(chair));
            const tagRoomUserRecord* user = userId != 0 ? m_Sides.Users.FindUser(userId) : nullptr;
            if (user == nullptr || LowStatus(user->cbUserStatus) == US_OFFLINE) continue;
            m_Sides.Users.SetUserStatus(userId, playing ? US_PLAY : US_SIT);
        }
    }
    m_Sides.Tables.SetTablePlaying(table, playing);
    m_Sides.Tables.SetTableLocked(table, status.cbTableLock != 0);
    m_Sides.Tables.SetWatchCount(table, status.wWatchCount);
    const tagRoomUserRecord* local = m_Sides.Users.GetLocalUser();
    // The game client is told only of a flip at the local user's own table.
    if (changed && local != nullptr && local->wTableID == table) m_Sides.Game.SendToGameClient(3, playing ? 4 : 5);
    return true;
}

// ---------------------------------------------------------------------------
// A manager's notice.

bool CRoomSession::OnManager(WORD sub, CByteReader& reader)
{
    tagUserRightNotice notice{};
    // Any other manager sub code, and any payload too short for the notice, is refused with false.
    if (sub != SUB_RS_SET_USER_RIGHT || !ReadRoomRecord(reader, notice)) return false;
    const tagRoomUserRecord* manager = m_Sides.Users.FindUser(notice.dwManagerUserID);
    // An unknown manager or an unknown target drops the notice silently. The local user as target
    // is named with a fixed word instead of a name.
    if (manager == nullptr) return true;
    const tagRoomUserRecord* local = m_Sides.Users.GetLocalUser();
    std::string target;
    if (local != nullptr && local->dwUserID == notice.Request.dwTargetUserID) {
        target = "你";
    } else {
        const tagRoomUserRecord* user = m_Sides.Users.FindUser(notice.Request.dwTargetUserID);
        if (user == nullptr) return true;
        target = NameOf(*user);
    }
    const std::string managerName = NameOf(*manager);
    const struct {
        BYTE cbOff;
        const char* format;
    } lines[] = {
        {notice.Request.cbPlay, "[%s]关闭了[%s]游戏功能"},
        {notice.Request.cbLookon, "[%s]关闭了[%s]旁观功能"},
        {notice.Request.cbWhisper, "[%s]关闭了[%s]私聊功能"},
        {notice.Request.cbRoomChat, "[%s]关闭了[%s]房间发言功能"},
        {notice.Request.cbGameChat, "[%s]关闭了[%s]游戏发言功能"},
    };
    // One chat line is added for each right whose byte is exactly 1; any other value, nonzero
    // included, adds no line. Each line is bounded to 128 bytes.
    for (const auto& line : lines) {
        if (line.cbOff != 1) continue;
        std::string text = FormatBounded(128, line.format, managerName.c_str(), target.c_str());
        m_Sides.Chat.InsertSystemLine(kChatViewFirst, text.c_str());
    }
    return true;
}

// ---------------------------------------------------------------------------
// System messages.

bool CRoomSession::OnSystem(WORD sub, CByteReader& reader)
{
    // System sub codes other than the message are accepted and ignored.
    if (sub != SUB_RS_SYSTEM_MESSAGE) return true;
    tagSystemMessageHead head{};
    std::string_view view;
    // The text length comes from the head, and ReadText fails if the payload holds less than that.
    if (!ReadRoomRecord(reader, head) || !reader.ReadText(head.wLength, view)) return false;
    // The text as far as the payload holds it, up to its NUL when it has one.
    const std::string text(view);
    const WORD flags = head.wMessageType;
    // Either close flag ends the session locally before any text is shown: the socket closes and
    // the game client stops.
    if ((flags & (SMT_CLOSE_LINK | SMT_CLOSE_ROOM)) != 0) {
        m_Sides.View.HideStatus();
        m_Sides.Connection.CloseSocket();
        m_Sides.Game.StopGameClient();
        m_ServiceStatus = RoomStatusEnded;
    }
    if ((flags & SMT_INFO) != 0) m_Sides.Chat.InsertSystemLine(kChatViewBoth, text.c_str());
    if ((flags & SMT_NOTICE) != 0) m_Sides.Chat.InsertNoticeLine(text.c_str());
    // An eject flag shows the text in a box. That box is a Close box when the room is also
    // closing, so its answer closes the room. A room close without eject closes with no box.
    if ((flags & SMT_EJECT) != 0) {
        tagRoomBox box;
        box.Kind = (flags & SMT_CLOSE_ROOM) != 0 ? enRoomBox::Close : enRoomBox::Notice;
        box.strText = text;
        box.uStyle = kRoomBoxInformation;
        m_Sides.View.PostBox(box);
    } else if ((flags & SMT_CLOSE_ROOM) != 0) {
        m_Sides.View.AskToClose();
    }
    return true;
}

// ---------------------------------------------------------------------------
// The compact and the global server lists.

namespace {

// The records of a payload that is a whole number of them (its size rule
// has said so), each read through the checked reader.
template <class Record>
bool ReadRecordArray(CByteReader& reader, WORD size, std::vector<Record>& records)
{
    // The payload holds size / sizeof(Record) records; for example, a payload three records long
    // gives three. A size of zero leaves the vector empty and returns true.
    records.resize(size / sizeof(Record));
    for (Record& record : records)
        if (!ReadRoomRecord(reader, record)) return false;
    return true;
}

}  // namespace

bool CRoomSession::OnServerList(WORD sub, CByteReader& reader, WORD size)
{
    IRoomServerList& global = m_Frame.GetServerList();
    switch (sub) {
    case SUB_RS_LIST_KIND: {
        std::vector<tagGameKindItem> kinds;
        if (!ReadRecordArray(reader, size, kinds)) return false;
        // An empty kind list inserts nothing.
        if (!kinds.empty()) m_Sides.Compact.CompactInsertKinds(kinds.data(), kinds.size());
        return true;
    }
    case SUB_RS_LIST_SERVER: {
        std::vector<tagGameServerItem> servers;
        if (!ReadRecordArray(reader, size, servers)) return false;
        if (servers.empty()) return true;
        m_Sides.Compact.CompactInsertServers(servers.data(), servers.size());
        // Servers go into the room's compact list and are also merged into the frame's global
        // list.
        global.MergeServerItems(servers.data(), int(servers.size()));
        return true;
    }
    case SUB_RS_LIST_ONLINE: {
        std::vector<tagServerOnlineItem> onlines;
        if (!ReadRecordArray(reader, size, onlines)) return false;
        if (!onlines.empty()) {
            m_Sides.Compact.CompactUpdateOnlines(onlines.data(), onlines.size());
            global.UpdateServerOnlines(onlines.data(), int(onlines.size()));
        }
        // The kind totals are recomputed only while bound, even when the packet held no records.
        if (m_bBound) {
            m_Sides.Compact.CompactUpdateKindOnline(m_ServerRecord.wListKindID);
            global.UpdateKindOnline(m_ServerRecord.wListKindID, m_ServerRecord.wListTypeID);
            global.UpdateOnlineTotal();
        }
        return true;
    }
    case SUB_RS_LIST_REMOVE: {
        tagServerRemoveNotice removal{};
        if (!ReadRoomRecord(reader, removal)) return false;
        OnServerRemove(removal);
        return true;
    }
    default: return true;
    }
}

void CRoomSession::OnServerRemove(const tagServerRemoveNotice& removal)
{
    IRoomServerList& global = m_Frame.GetServerList();
    // Every open room bound to the item lets go of it before the list does.
    if (const CListServer* item = global.SearchServerItem(removal.wKindID, removal.wServerID))
        m_Frame.ReleaseServerItem(item);
    // The server is deleted from the global list only after the frame released it, then from the
    // compact list. The kind's online count is refreshed only if the removed server shares the
    // bound room's list kind.
    global.DeleteServerItem(removal.wKindID, removal.wServerID);
    m_Sides.Compact.CompactDeleteServer(removal.wKindID, removal.wServerID);
    if (m_bBound && m_ServerRecord.wListKindID == removal.wListKindID) {
        m_Sides.Compact.CompactUpdateKindOnline(removal.wListKindID);
        global.UpdateKindOnline(removal.wListKindID, m_ServerRecord.wListTypeID);
    }
}

// ---------------------------------------------------------------------------
// Matches.

bool CRoomSession::OnMatch(WORD sub, CByteReader& reader, WORD size)
{
    switch (sub) {
    case SUB_RS_MATCH_ENROL_RESULT: return OnMatchEnrolResult(reader);
    case SUB_RS_MATCH_QUIT_RESULT:
        // A quit puts the enrol state back to offered, with true passed in the retry flag's place.
        m_Sides.Match.SetEnrolState(MatchEnrolOfferedState(true));
        PostNotice("您已退赛成功、请继续关注此次比赛！", 3);
        return true;
    case SUB_RS_MATCH_USER_LIST: return OnMatchUserList(reader, size);
    case SUB_RS_MATCH_PANEL_STATE: {
        tagMatchPanelState state{};
        if (!ReadRoomRecord(reader, state)) return false;
        m_Sides.Match.SetMatchPanelState(state.wState0, state.wState1);
        return true;
    }
    case SUB_RS_MATCH_UNAVAILABLE:
        m_Sides.Match.SetEnrolState(MatchUnavailableState());
        PostNotice("抱歉、比赛暂时无法分配请稍后或进入其他比赛房间！", 4);
        return true;
    case SUB_RS_MATCH_CARD: {
        tagMatchCardOffer offer{};
        if (!ReadRoomRecord(reader, offer)) return false;
        m_Sides.Match.ShowCardOffer(offer.wCardCount, std::int64_t(offer.lBeansPerCard));
        return true;
    }
    case SUB_RS_MATCH_CITY: {
        tagMatchCityResult city{};
        if (!ReadRoomRecord(reader, city)) return false;
        // City code 14 is refused with a notice. Any other code is stored as the logon city, and
        // the panel is redrawn.
        if (city.wCityCode == 14) {
            PostNotice("抱歉,代表城市选择异常,请重新选择！", 4);
        } else {
            m_Sides.View.SetLogonCity(city.wCityCode);
            m_Sides.Match.RepaintMatchPanel();
        }
        return true;
    }
    case SUB_RS_MATCH_PROFILE: {
        tagRoomBox box;
        box.Kind = enRoomBox::MatchProfile;
        // The one-byte result is read straight into the box that the view shows. OnBoxAnswer
        // ignores the answer to a MatchProfile box.
        if (!reader.ReadU8(box.cbResult)) return false;
        m_Sides.View.PostBox(box);
        return true;
    }
    default: return true;
    }
}

bool CRoomSession::OnMatchEnrolResult(CByteReader& reader)
{
    tagMatchEnrolResult result{};
    if (!ReadRoomRecord(reader, result)) return false;
    // Result code 1 means enrolled and activates the room. Any other code returns to the offered
    // state, with IsEnrolRetryAllowed deciding whether a retry is allowed.
    if (result.wResultCode == 1) {
        m_Sides.Match.SetEnrolState(MatchEnrolledState());
        m_Sides.View.ActivateRoom();
    } else {
        m_Sides.Match.SetEnrolState(MatchEnrolOfferedState(IsEnrolRetryAllowed(result.wResultCode)));
    }
    // The notice text depends on the code and the cost; its extra value is 10 for code 19 and 5
    // for every other code.
    PostNotice(GetEnrolResultText(result.wResultCode, result.lCost), result.wResultCode == 19 ? 10 : 5);
    return true;
}

bool CRoomSession::OnMatchUserList(CByteReader& reader, WORD size)
{
    const tagRoomUserRecord* local = m_Sides.Users.GetLocalUser();
    const DWORD localId = local != nullptr ? local->dwUserID : 0;
    const WORD localTable = local != nullptr ? local->wTableID : kInvalidTableID;
    // The payload is read as size / 4 user ids; for example, 10 bytes give 2 ids and leave 2 bytes
    // unread. The local user's id is skipped.
    for (std::size_t i = 0; i < size / 4u; ++i) {
        DWORD userId = 0;
        if (!reader.ReadU32(userId)) return false;
        if (userId == localId) continue;
        const tagRoomUserRecord* user = m_Sides.Users.FindUser(userId);
        if (user == nullptr) continue;
        const WORD table = user->wTableID;
        // Each listed user found here loses its row. The user record itself is kept only when the
        // local user sits at a table and the listed user sits at that same table.
        m_Sides.Users.DeleteUserRow(userId);
        if (localTable == kInvalidTableID || table != localTable) m_Sides.Users.DeleteUser(userId);
    }
    return true;
}

// ---------------------------------------------------------------------------
// A gift between two users of the room.

bool CRoomSession::OnGiftNotice(CByteReader& reader)
{
    tagGiftNotice gift{};
    if (!ReadRoomRecord(reader, gift)) return false;
    const tagRoomUserRecord* sender = m_Sides.Users.FindUser(gift.dwSendUserID);
    const tagRoomUserRecord* receiver = m_Sides.Users.FindUser(gift.dwRecvUserID);
    // A gift between users who are not both known here is accepted but not shown.
    if (sender == nullptr || receiver == nullptr) return true;
    const tagRoomUserRecord* local = m_Sides.Users.GetLocalUser();
    const std::string senderNick = NicknameOf(*sender), senderName = NameOf(*sender);
    std::string text;
    // A gift to the local user gets a line that also states the amount. Any other gift names both
    // sides by nickname and name. Both texts are bounded to 512 bytes, with the gift picture
    // number offset by 60.
    if (local != nullptr && receiver->dwUserID == local->dwUserID) {
        text = FormatBounded(512, "%s[<a>%s</a>] 赠送给您了%d个/:%d你的账户中增加了 <a>%ld</a> 澄岚豆", senderNick.c_str(),
                             senderName.c_str(), int(gift.wCount), int(gift.wGiftPicture) + 60, long(gift.dwAmount));
    } else {
        const std::string receiverNick = NicknameOf(*receiver), receiverName = NameOf(*receiver);
        text = FormatBounded(512, "%s[<a>%s</a>] 赠送给 %s[<a>%s</a>] %d个/:%d", senderNick.c_str(), senderName.c_str(),
                             receiverNick.c_str(), receiverName.c_str(), int(gift.wCount), int(gift.wGiftPicture) + 60);
    }
    m_Sides.Chat.InsertGiftLine(text.c_str());
    return true;
}

// ---------------------------------------------------------------------------
// Cancel, reconnect, switch.

void CRoomSession::OnCancel()
{
    // Closes the socket, ends the session and asks the room to close, with no box.
    m_Sides.Connection.CloseSocket();
    m_ServiceStatus = RoomStatusEnded;
    m_Sides.View.HideStatus();
    m_Sides.View.AskToClose();
}

void CRoomSession::ResetForLogon()
{
    // What a modal loop read of the room before now is not this session's.
    ++m_dwSessionNumber;
    // The game client stops and the socket closes before the match panel, the table frame, the
    // users and the game queue go. The status passes through ended and finishes idle, with the
    // requested seat and the server type cleared.
    m_Sides.Game.StopGameClient();
    m_Sides.Connection.CloseSocket();
    m_ServiceStatus = RoomStatusEnded;
    m_Sides.Match.DestroyMatchPanel();
    m_Sides.Tables.DestroyTableFrame();
    m_Sides.Users.ClearUsers();
    m_Sides.Game.ClearGameQueue();
    m_ReqSeat = tagSeat{};
    m_wServerType = 0;
    m_ServiceStatus = RoomStatusIdle;
}

void CRoomSession::OnReconnect()
{
    ResetForLogon();
    // Unlike a switch, a reconnect also empties the compact list.
    m_Sides.Compact.CompactClear();
    // The signs read when the room was made stay: they are read only then,
    // so a reconnect that let them go would leave the room's menus, sign
    // picker and game client without signs for the rest of its life.
    // A room that never got its tab shows the status window again, so that
    // Escape and its time-out can end it.
    if (!m_bTabAsked) m_Sides.View.ShowStatus(kTextConnecting);
    Reconnect();
}

void CRoomSession::Reconnect()
{
    // The failure text from Connect is preferred; the generic connect-failed text is used only
    // when it is empty.
    std::string failure;
    if (!Connect(failure)) EndWithBox(failure.empty() ? kTextConnectFailed : failure, enRoomBox::Close);
}

bool CRoomSession::OnTreeDoubleClick(CListItem* item)
{
    // While the frame shows its transit status, the click is refused. A non-server item, or an
    // unbound room, accepts the click and does nothing.
    if (item == nullptr || m_Frame.IsTransitStatusShown()) return false;
    if (item->GetItemGenre() != ItemGenre_Server || !m_bBound) return true;
    // The clicked item is the compact list's, which the next reconnect
    // frees: the room binds the global list's item of the same room.
    const tagGameServerItem* clicked = static_cast<CListServer*>(item)->GetItemRecord();
    CListServer* global = m_Frame.GetServerList().SearchServerItem(clicked->wKindID, clicked->wServerID);
    if (global == nullptr) return true;
    const tagGameServerItem* record = global->GetItemRecord();
    // For another kind, an open room of that list type and kind is brought forward. If it already
    // shows that very server, nothing more happens; otherwise the frame enters the global item's
    // room.
    if (record->wKindID != m_ServerRecord.wKindID) {
        // Another game: its own room, never this one with this game's options.
        IRoomViewShell* open = m_Frame.SearchRoomViewItem(record->wListTypeID, record->wKindID);
        if (open != nullptr) {
            m_Frame.ActiveRoomViewItem(open);
            const tagGameServerItem* openRecord = open->GetServerRecord();
            if (openRecord != nullptr && openRecord->wServerID == record->wServerID) return true;
        }
        m_Frame.EnterRoom(global);
        return true;
    }
    // The same server as the bound one: nothing to do.
    if (record->wServerID == m_ServerRecord.wServerID) return true;
    // With a game client running, the switch waits for OK in a Switch box. The box carries the
    // kind and server ids rather than the item, so OnBoxAnswer looks the item up again, and a room
    // removed in the meantime is not switched to.
    if (m_Sides.Game.IsGameClientRunning()) {
        tagRoomBox box;
        box.Kind = enRoomBox::Switch;
        box.strText = kTextAskSwitch;
        box.uStyle = kRoomBoxOkCancel;
        box.wKindID = record->wKindID;
        box.wServerID = record->wServerID;
        m_Sides.View.PostBox(box);
        return true;
    }
    SwitchTo(global);
    return true;
}

void CRoomSession::SwitchTo(CListServer* server)
{
    // The reset and the clearing of the first chat view both come before Bind. A failed Bind
    // leaves the room reset and asks it to close.
    ResetForLogon();
    m_Sides.Chat.ClearFirstChatView();
    if (!Bind(server)) {
        m_Sides.View.AskToClose();
        return;
    }
    // The caption line names the new room.
    m_Sides.View.RepaintFrame();
    Reconnect();
}

void CRoomSession::OnBoxAnswer(const tagRoomBox& box, int answer)
{
    // Each box kind decides its own follow-up. An answer no case handles does nothing.
    switch (box.Kind) {
    case enRoomBox::Notice:
    case enRoomBox::MatchProfile:
    case enRoomBox::Invite:
    case enRoomBox::LeaveRoom: return;  // the user commands' own
    case enRoomBox::Close: m_Sides.View.AskToClose(); return;
    case enRoomBox::CloseOnYes:
        if (answer == kRoomAnswerYes) m_Sides.View.AskToClose();
        return;
    case enRoomBox::Reconnect:
        // Yes posts a reconnect through the view rather than reconnecting inside this call. No or
        // Cancel closes the room, and any other answer leaves it open.
        if (answer == kRoomAnswerYes) m_Sides.View.PostReconnect();
        else if (answer == kRoomAnswerNo || answer == kRoomAnswerCancel) m_Sides.View.AskToClose();
        return;
    case enRoomBox::Download:
        // The download starts only for Yes on a bound session, and the room is asked to close
        // whatever the answer.
        if (answer == kRoomAnswerYes && m_bBound) m_Sides.View.DownloadGame(m_ServerRecord, m_KindRecord);
        m_Sides.View.AskToClose();
        return;
    case enRoomBox::Switch:
        if (answer != kRoomAnswerOk) return;
        // Only OK switches, and only if the global list still has the server.
        if (CListServer* server = m_Frame.GetServerList().SearchServerItem(box.wKindID, box.wServerID)) SwitchTo(server);
        return;
    }
}

// ---------------------------------------------------------------------------

void CRoomSession::EndWithBox(const std::string& text, enRoomBox kind)
{
    // Marks the session ended and hides the status before posting the box. The information style
    // is used whatever the kind.
    m_ServiceStatus = RoomStatusEnded;
    m_Sides.View.HideStatus();
    tagRoomBox box;
    box.Kind = kind;
    box.strText = text;
    box.uStyle = kRoomBoxInformation;
    m_Sides.View.PostBox(box);
}

void CRoomSession::PostNotice(const std::string& text, int extra, UINT style)
{
    // Kind is left unset, so the box keeps tagRoomBox's default kind. The extra value and the
    // style pass through unchanged.
    tagRoomBox box;
    box.strText = text;
    box.uStyle = style;
    box.nExtra = extra;
    m_Sides.View.PostBox(box);
}

void CRoomSession::SendUserRule()
{
    // Built from the bound game option, the global options and the server option. It is sent from
    // OnLogonFinish, whose serving check keeps it to once per logon.
    tagUserRule rule = MakeUserRule(m_pGameOption, m_Options, m_pServerOption);
    m_Sides.Connection.SendPacket(MAIN_RS_USER, SUB_RS_USER_RULE, &rule, sizeof(rule));
}
