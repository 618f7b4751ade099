#include "LoginConversation.h"

#include "LogonPackets.h"
#include "PacketItem.h"

#include <cstring>

namespace {

constexpr DWORD kRefusedRequestCode = 3;

// The account data's fixed part (42 bytes) ends with these fields that a
// host reads; the rest stays zero.
constexpr size_t kUserDataFixedSize = 42;
constexpr size_t kUserIdOffset = 6;
constexpr WORD kItemAccount = 2;
constexpr WORD kItemDisplayName = 3;

// The server list's record sizes, one record each: type, kind, server.
constexpr WORD kListSubs[] = {102, 103, 104};
constexpr size_t kListRecordSizes[] = {44, 76, 92};
constexpr WORD kListEndSub = 105;

std::string ToHex(const BYTE* data, size_t size)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (size_t i = 0; i < size; ++i) text += digits[data[i] >> 4], text += digits[data[i] & 15];
    return text.empty() ? "-" : text;
}

bool IsLowerHexDigest(const char* text)
{
    if (std::strlen(text) != 32) return false;
    for (size_t i = 0; i < 32; ++i)
        if (!((text[i] >= '0' && text[i] <= '9') || (text[i] >= 'a' && text[i] <= 'f'))) return false;
    return true;
}

Bytes AccountData(DWORD userId, const std::string& account)
{
    BYTE buffer[PACKET_PAYLOAD_MAX] = {};
    std::memcpy(buffer + kUserIdOffset, &userId, sizeof(userId));
    CSendPacketHelper items(buffer + kUserDataFixedSize, WORD(sizeof(buffer) - kUserDataFixedSize));
    items.AddPacket(account.c_str(), WORD(account.size() + 1), kItemAccount);
    items.AddPacket(account.c_str(), WORD(account.size() + 1), kItemDisplayName);
    return Bytes(buffer, buffer + kUserDataFixedSize + items.GetDataSize());
}

Bytes ErrorReply(DWORD code, const std::string& text)
{
    Bytes payload(8, 0);
    std::memcpy(payload.data(), &code, sizeof(code));
    payload.insert(payload.end(), text.begin(), text.end());
    payload.push_back(0);
    return payload;
}

class CLoginConversation : public IConversation {
public:
    explicit CLoginConversation(std::shared_ptr<CLoginServer> server) : m_pServer(std::move(server)) {}

    void OnPacket(IPeerLink& link, tagCommand command, const Bytes& payload) override
    {
        if (command.wMainCmdID == MAIN_LS_LOGON && command.wSubCmdID == SUB_LS_LOGON_ACCOUNT)
            m_pServer->Respond(link, payload);
    }

private:
    std::shared_ptr<CLoginServer> m_pServer;
};

}  // namespace

void CLoginServer::Register(CConversationRegistry& registry)
{
    auto server = std::make_shared<CLoginServer>();
    registry.Add("login", [server] { return server->NewConversation(); });
    registry.AddCommand("login", [server](std::istringstream& words) { return server->Control(words); });
}

std::unique_ptr<IConversation> CLoginServer::NewConversation()
{
    return std::make_unique<CLoginConversation>(shared_from_this());
}

std::string CLoginServer::CheckRequest(const Bytes& payload, bool expectDigest, tagLoginRequestSeen& seen)
{
    if (payload.size() < sizeof(tagLogonAccount)) return "size";
    tagLogonAccount request;
    std::memcpy(&request, payload.data(), sizeof(request));
    if (request.cbReserved != 0) return "reserved";
    if (request.dwClientVersion != LOGON_CLIENT_VERSION) return "version";
    if (strnlen(request.szAccount, sizeof(request.szAccount)) == sizeof(request.szAccount)) return "account";
    seen.account = request.szAccount;
    if (seen.account.empty()) return "account";
    if (strnlen(request.szPassword, sizeof(request.szPassword)) == sizeof(request.szPassword)) return "password";
    seen.password = request.szPassword;
    if (expectDigest ? !IsLowerHexDigest(request.szPassword) : seen.password.empty()) return "password";

    CRecvPacketHelper items(payload.data() + sizeof(request), WORD(payload.size() - sizeof(request)));
    tagPackItem head;
    for (const void* data = items.GetData(head); head.wDataDescribe != 0; data = items.GetData(head)) {
        if (head.wDataDescribe == PACK_ITEM_CLIENT_SERIAL && head.wDataSize == sizeof(tagClientSerial)) {
            const auto* bytes = static_cast<const BYTE*>(data);
            seen.serial.assign(bytes, bytes + head.wDataSize);
        }
    }
    return seen.serial.empty() ? "serial" : "valid";
}

void CLoginServer::Respond(IPeerLink& link, const Bytes& payload)
{
    tagLoginRequestSeen seen;
    Answer answer;
    DWORD userId, code;
    std::string text;
    {
        std::lock_guard lock(m_Mutex);
        seen.verdict = CheckRequest(payload, m_bExpectDigest, seen);
        m_Requests.push_back(seen);
        answer = m_Answer, userId = m_dwUserId, code = m_dwErrorCode, text = m_strErrorText;
    }
    if (seen.verdict != "valid") {
        link.SendPacket(MAIN_LS_LOGON, SUB_LS_LOGON_ERROR, ErrorReply(kRefusedRequestCode, "bad request: " + seen.verdict));
        return;
    }
    switch (answer) {
    case Answer::Logon:
        link.SendPacket(MAIN_LS_LOGON, SUB_LS_LOGON_USER_DATA, AccountData(userId, seen.account));
        for (size_t i = 0; i < std::size(kListSubs); ++i)
            link.SendPacket(MAIN_LS_SERVER_LIST, kListSubs[i], Bytes(kListRecordSizes[i], BYTE(i + 1)));
        link.SendPacket(MAIN_LS_SERVER_LIST, kListEndSub, Bytes());
        link.SendPacket(MAIN_LS_OTHER, SUB_LS_OTHER_IGNORED, Bytes(4, 0));
        link.SendPacket(MAIN_LS_LOGON, SUB_LS_LOGON_FINISH, Bytes());
        break;
    case Answer::Error:
        link.SendPacket(MAIN_LS_LOGON, SUB_LS_LOGON_ERROR, ErrorReply(code, text));
        break;
    case Answer::Silent:
        break;
    case Answer::Close:
        link.Close();
        break;
    }
}

std::string CLoginServer::Control(std::istringstream& words)
{
    std::string what;
    words >> what;
    std::lock_guard lock(m_Mutex);
    if (what == "answer") {
        std::string kind;
        words >> kind;
        if (kind == "logon") {
            unsigned long userId = 10001;
            words >> userId;
            m_Answer = Answer::Logon, m_dwUserId = DWORD(userId);
        } else if (kind == "error") {
            unsigned long code = 0;
            if (!(words >> code)) return "error usage: login answer error CODE [TEXT]";
            std::string text;
            std::getline(words >> std::ws, text);
            m_Answer = Answer::Error, m_dwErrorCode = DWORD(code), m_strErrorText = text;
        } else if (kind == "silent") {
            m_Answer = Answer::Silent;
        } else if (kind == "close") {
            m_Answer = Answer::Close;
        } else {
            return "error unknown answer";
        }
        return "ok";
    }
    if (what == "expect") {
        std::string kind;
        words >> kind;
        if (kind != "digest" && kind != "credential") return "error usage: login expect digest|credential";
        m_bExpectDigest = kind == "digest";
        return "ok";
    }
    if (what == "count") return "ok " + std::to_string(m_Requests.size());
    if (what == "request") {
        size_t index = 0;
        if (!(words >> index) || index >= m_Requests.size()) return "error no such request";
        const tagLoginRequestSeen& seen = m_Requests[index];
        return "ok " + seen.verdict + " " +
               ToHex(reinterpret_cast<const BYTE*>(seen.account.data()), seen.account.size()) + " " +
               (seen.password.empty() ? "-" : seen.password) + " " + ToHex(seen.serial.data(), seen.serial.size());
    }
    if (what == "reset") {
        m_Requests.clear();
        m_Answer = Answer::Logon, m_dwUserId = 10001, m_bExpectDigest = true;
        return "ok";
    }
    return "error usage: login answer|expect|count|request|reset";
}
