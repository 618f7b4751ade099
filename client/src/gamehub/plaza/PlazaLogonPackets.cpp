/*
 * Parses the login server's account-data, logon-finish and server-list packets into the shared
 * logon record and the list model. It calls the host for everything beyond that. OnLogonPacket
 * dispatches on the main and sub codes. Account data must come before the finish packet, because
 * OnLogonDone refuses while the record has no user ID. Unknown codes are accepted and ignored; a
 * false return refuses the packet.
 */
#include "PlazaLogonPackets.h"

#include "ByteReader.h"
#include "GameListRecords.h"
#include "MD5Checksum.h"
#include "PacketItem.h"
#include "ServerListManager.h"

#include <vector>

namespace {

// An item's text into its field, only when the item fits the field.
template <std::size_t N>
void TakeText(char (&field)[N], const void* data, WORD size)
{
    // An item larger than its field is dropped whole rather than cut, so the field keeps its
    // previous text.
    if (size <= N) CRecvPacketHelper::CopyText(field, N, data, size);
}

}  // namespace

CPlazaLogonPackets::CPlazaLogonPackets(tagLogonUserData& user, CServerListManager& list, IPlazaLogonHost& host)
    : m_User(user), m_List(list), m_Host(host)
{
}

bool CPlazaLogonPackets::OnLogonPacket(WORD main, WORD sub, const void* data, WORD size)
{
    // Only a null payload that claims bytes is refused; an empty packet may arrive with null data.
    if (size != 0 && data == nullptr) return false;
    const BYTE* bytes = static_cast<const BYTE*>(data);
    if (main == MAIN_LS_LOGON) {
        if (sub == SUB_LS_LOGON_USER_DATA) return OnUserData(bytes, size);
        if (sub == SUB_LS_LOGON_FINISH) return OnLogonDone();
        // Other logon subs are accepted without any effect.
        return true;
    }
    if (main == MAIN_LS_SERVER_LIST) return OnServerList(sub, bytes, size);
    return true;
}

bool CPlazaLogonPackets::OnUserData(const BYTE* data, WORD size)
{
    CByteReader fixed(data, size);
    // The fixed part is read into a copy. A short packet is refused and leaves the shared record
    // untouched, while fields that no item refills keep their earlier values.
    tagLogonUserData read = m_User;
    // The fixed part is 42 bytes: a 16-bit value, three bytes, one skipped byte, then nine 32-bit
    // values.
    if (!fixed.ReadU16(read.wUserInfo0) || !fixed.ReadU8(read.cbGender) || !fixed.ReadU8(read.cbUserInfo3) ||
        !fixed.ReadU8(read.cbMemberOrder) || !fixed.Skip(1) || !fixed.ReadU32(read.dwUserID) ||
        !fixed.ReadU32(read.dwClientIP) || !fixed.ReadU32(read.dwUserInfo14) || !fixed.ReadU32(read.dwCityIndex) ||
        !fixed.ReadU32(read.dwUserInfo22) || !fixed.ReadU32(read.dwMemberDays) || !fixed.ReadU32(read.dwUserInfo30) ||
        !fixed.ReadU32(read.dwCoins) || !fixed.ReadU32(read.dwCards))
        return false;
    m_User = read;
    const BYTE* items = nullptr;
    // Everything after the fixed part is the item area; an empty area reads no items.
    const WORD itemsSize = WORD(fixed.GetRemaining());
    if (fixed.View(itemsSize, items)) ReadItems(items, itemsSize);

    m_Host.LoadUserProfile();
    // The place is looked up from the client address just read and written into the record's place
    // field.
    m_Host.LookUpPlace(m_User.dwClientIP, m_User.szPlace, sizeof(m_User.szPlace));
    // Bound at each logon's account data, once: a second account data finds
    // the home entry there; a switch of account emptied the list, home entry
    // included, and the next logon binds it again.
    if (m_List.GetInsideItemAt(0) == nullptr) m_List.SetListSink(m_Host.GetListSink());
    return true;
}

void CPlazaLogonPackets::ReadItems(const BYTE* items, WORD size)
{
    CRecvPacketHelper reader(items, size);
    tagPackItem head;
    // Reading continues until the helper returns a header whose type is 0.
    for (const void* data = reader.GetData(head); head.wDataDescribe != 0; data = reader.GetData(head)) {
        switch (head.wDataDescribe) {
        case PACK_ITEM_ACCOUNT: TakeText(m_User.szAccount, data, head.wDataSize); break;
        case PACK_ITEM_DISPLAY_NAME: TakeText(m_User.szDisplayName, data, head.wDataSize); break;
        case PACK_ITEM_ROOM_NAME: TakeText(m_User.szRoomName, data, head.wDataSize); break;
        case PACK_ITEM_TOKEN_SOURCE:
            if (head.wDataSize <= sizeof(m_User.szToken)) {
                // The token is the MD5 of the item's text, at most 32 characters of it.
                char source[sizeof(m_User.szToken)];
                // The text goes through a local buffer the size of the token field, and the hash
                // then overwrites the field.
                CRecvPacketHelper::CopyText(source, sizeof(source), data, head.wDataSize);
                CMD5Encrypt::EncryptData(source, m_User.szToken);
            }
            break;
        case PACK_ITEM_USER_TEXT_400: TakeText(m_User.szUserText400, data, head.wDataSize); break;
        case PACK_ITEM_USER_TEXT_401: TakeText(m_User.szUserText401, data, head.wDataSize); break;
        // Unknown item types are skipped.
        default: break;
        }
    }
}

bool CPlazaLogonPackets::OnLogonDone()
{
    // A finish packet that comes before any account data is refused.
    if (m_User.dwUserID == 0) return false;
    m_Host.ExpandServerList();
    // Called after the list is expanded; the host then goes on to the place choice.
    m_Host.OnLogonFinished(m_User.szAccount);
    return true;
}

bool CPlazaLogonPackets::OnServerList(WORD sub, const BYTE* data, WORD size)
{
    switch (sub) {
    case SUB_LS_LIST_TYPE: {
        std::vector<tagGameTypeItem> types;
        // A payload that does not split into whole records is refused, and nothing is inserted.
        if (!ReadRecords(data, size, sizeof(tagGameTypeItem), ReadGameTypeItem, types)) return false;
        m_List.InsertTypeItems(types.data(), int(types.size()));
        return true;
    }
    case SUB_LS_LIST_KIND: {
        std::vector<tagGameKindItem> kinds;
        if (!ReadRecords(data, size, sizeof(tagGameKindItem), ReadGameKindItem, kinds)) return false;
        m_List.InsertKindItems(kinds.data(), int(kinds.size()));
        return true;
    }
    case SUB_LS_LIST_SERVER: {
        std::vector<tagGameServerItem> servers;
        if (!ReadRecords(data, size, sizeof(tagGameServerItem), ReadGameServerItem, servers)) return false;
        m_List.InsertServerItems(servers.data(), int(servers.size()));
        return true;
    }
    case SUB_LS_LIST_FINISH:
        // The online total is recomputed once, after all types, kinds and servers have arrived.
        m_List.UpdateOnlineTotal();
        return true;
    default:
        // Other list subs are accepted and ignored.
        return true;
    }
}
