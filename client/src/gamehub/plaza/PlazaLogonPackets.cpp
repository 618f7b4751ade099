#include "PlazaLogonPackets.h"

#include "MD5Checksum.h"
#include "PacketItem.h"
#include "ServerListManager.h"

namespace {

WORD ReadWord(const BYTE* at)
{
    return WORD(at[0] | (at[1] << 8));
}

DWORD ReadDword(const BYTE* at)
{
    return DWORD(at[0]) | (DWORD(at[1]) << 8) | (DWORD(at[2]) << 16) | (DWORD(at[3]) << 24);
}

// An item's text into its field, only when the item fits the field.
template <std::size_t N>
void TakeText(char (&field)[N], const void* data, WORD size)
{
    if (size <= N) CRecvPacketHelper::CopyText(field, N, data, size);
}

}  // namespace

CPlazaLogonPackets::CPlazaLogonPackets(tagLogonUserData& user, CServerListManager& list, IPlazaLogonHost& host)
    : m_User(user), m_List(list), m_Host(host)
{
}

bool CPlazaLogonPackets::OnLogonPacket(WORD main, WORD sub, const void* data, WORD size)
{
    if (size != 0 && data == nullptr) return false;
    const BYTE* bytes = static_cast<const BYTE*>(data);
    if (main == MAIN_LS_LOGON) {
        if (sub == SUB_LS_LOGON_USER_DATA) return OnUserData(bytes, size);
        if (sub == SUB_LS_LOGON_FINISH) return OnLogonDone();
        return true;
    }
    if (main == MAIN_LS_SERVER_LIST) return OnServerList(sub, bytes, size);
    return true;
}

bool CPlazaLogonPackets::OnUserData(const BYTE* data, WORD size)
{
    if (size < kUserDataFixedSize) return false;
    m_User.wUserInfo0 = ReadWord(data + 0);
    m_User.cbGender = data[2];
    m_User.cbUserInfo3 = data[3];
    m_User.cbMemberOrder = data[4];
    m_User.dwUserID = ReadDword(data + 6);
    m_User.dwClientIP = ReadDword(data + 10);
    m_User.dwUserInfo14 = ReadDword(data + 14);
    m_User.dwCityIndex = ReadDword(data + 18);
    m_User.dwUserInfo22 = ReadDword(data + 22);
    m_User.dwMemberDays = ReadDword(data + 26);
    m_User.dwUserInfo30 = ReadDword(data + 30);
    m_User.dwCoins = ReadDword(data + 34);
    m_User.dwCards = ReadDword(data + 38);
    ReadItems(data + kUserDataFixedSize, WORD(size - kUserDataFixedSize));

    m_Host.LoadUserProfile();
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
    for (const void* data = reader.GetData(head); head.wDataDescribe != 0; data = reader.GetData(head)) {
        switch (head.wDataDescribe) {
        case PACK_ITEM_ACCOUNT: TakeText(m_User.szAccount, data, head.wDataSize); break;
        case PACK_ITEM_DISPLAY_NAME: TakeText(m_User.szDisplayName, data, head.wDataSize); break;
        case PACK_ITEM_ROOM_NAME: TakeText(m_User.szRoomName, data, head.wDataSize); break;
        case PACK_ITEM_TOKEN_SOURCE:
            if (head.wDataSize <= sizeof(m_User.szToken)) {
                // The token is the MD5 of the item's text, at most 32 characters of it.
                char source[sizeof(m_User.szToken)];
                CRecvPacketHelper::CopyText(source, sizeof(source), data, head.wDataSize);
                CMD5Encrypt::EncryptData(source, m_User.szToken);
            }
            break;
        case PACK_ITEM_USER_TEXT_400: TakeText(m_User.szUserText400, data, head.wDataSize); break;
        case PACK_ITEM_USER_TEXT_401: TakeText(m_User.szUserText401, data, head.wDataSize); break;
        default: break;
        }
    }
}

bool CPlazaLogonPackets::OnLogonDone()
{
    if (m_User.dwUserID == 0) return false;
    m_Host.ExpandServerList();
    m_Host.OnLogonFinished(m_User.szAccount);
    return true;
}

bool CPlazaLogonPackets::OnServerList(WORD sub, const BYTE* data, WORD size)
{
    switch (sub) {
    case SUB_LS_LIST_TYPE:
        if (size % sizeof(tagGameTypeItem) != 0) return false;
        m_List.InsertTypeItems(reinterpret_cast<const tagGameTypeItem*>(data), int(size / sizeof(tagGameTypeItem)));
        return true;
    case SUB_LS_LIST_KIND:
        if (size % sizeof(tagGameKindItem) != 0) return false;
        m_List.InsertKindItems(reinterpret_cast<const tagGameKindItem*>(data), int(size / sizeof(tagGameKindItem)));
        return true;
    case SUB_LS_LIST_SERVER:
        if (size % sizeof(tagGameServerItem) != 0) return false;
        m_List.InsertServerItems(reinterpret_cast<const tagGameServerItem*>(data),
                                 int(size / sizeof(tagGameServerItem)));
        return true;
    case SUB_LS_LIST_FINISH:
        m_List.UpdateOnlineTotal();
        return true;
    default:
        return true;
    }
}
