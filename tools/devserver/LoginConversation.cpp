/*
 * Plays the login server for tests: it answers each logon account request with whatever the
 * control commands last set. Register builds one shared CLoginServer, registers a "login"
 * conversation factory and the commands that change its answer, account data and game list; each
 * conversation hands its logon payloads to that server's Respond. Respond checks and records the
 * request under m_Mutex and copies the settings, then sends outside the lock: an error for a bad
 * request, else the chosen answer. A logon answer sends the list's packets in order, building the
 * account data and filling room addresses on the way.
 */
#include "LoginConversation.h"
#include "DemoList.h"

#include "ControlTable.h"
#include "IRoomDirectory.h"
#include "LogonPackets.h"
#include "PacketItem.h"

#include <cstdio>
#include <cstring>
#include <random>
#include <stdexcept>

namespace {

// Sent when the request itself fails a check; the text names the check, as in "bad request:
// version".
constexpr DWORD kRefusedRequestCode = 3;

// The account data's fixed part (42 bytes): the fields a test sets; the rest
// stays zero. Then its items.
constexpr size_t kUserDataFixedSize = 42;
// Offsets inside the fixed part: the user id takes bytes 6 to 9 and the coins 34 to 37.
constexpr size_t kGenderOffset = 2, kUserIdOffset = 6, kClientAddressOffset = 10, kMemberDaysOffset = 26,
                 kCoinsOffset = 34;
constexpr WORD kItemAccount = 2, kItemDisplayName = 3, kItemRoomName = 4, kItemToken = 6, kItemText400 = 400,
               kItemText401 = 401;
// The room message's sub id: its records get their ports and addresses filled in before sending.
constexpr WORD kSubListRooms = 104;

// A named list or a generated one, read from its rows.
std::shared_ptr<const tagDemoList> ReadList(const std::string& source)
{
    // Named and generated sources are meant to parse; one that does not throws, stopping the
    // command.
    auto list = std::make_shared<tagDemoList>();
    std::string error;
    if (!ParseDemoList(source, *list, error)) throw std::logic_error("game list: " + error);
    return list;
}



std::string HexOrDash(const void* data, size_t size)
{
    // "-" keeps an empty field visible in the space-separated report of Request.
    return size == 0 ? "-" : CControlTable::HexText(data, size);
}

bool IsLowerHexDigest(const char* text)
{
    // Only 32 lowercase hex digits pass, the form of an MD5 text; uppercase digits fail.
    if (std::strlen(text) != 32) return false;
    for (size_t i = 0; i < 32; ++i)
        if (!((text[i] >= '0' && text[i] <= '9') || (text[i] >= 'a' && text[i] <= 'f'))) return false;
    return true;
}

bool ParseAddress(const std::string& text, std::array<BYTE, 4>& address)
{
    unsigned parts[4];
    char end;
    // The trailing %c makes sscanf return 5 when anything follows the fourth number, which is
    // refused; %3u takes at most three digits a part.
    if (std::sscanf(text.c_str(), "%3u.%3u.%3u.%3u%c", &parts[0], &parts[1], &parts[2], &parts[3], &end) != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        if (parts[i] > 255) return false;
        address[size_t(i)] = BYTE(parts[i]);
    }
    return text.find_first_not_of("0123456789.") == std::string::npos;
}

// A token's source nobody can guess from the account: the room logon's
// password is its MD5 text.
std::string NewTokenSource()
{
    // One device for every call, drawn from under the mutex since conversations may answer at the
    // same time.
    static std::mutex mutex;
    static std::random_device device;
    std::lock_guard lock(mutex);
    std::string text;
    // Four 32-bit draws, each as 8 hex digits: 32 characters.
    for (int i = 0; i < 4; ++i) {
        char part[9];
        std::snprintf(part, sizeof(part), "%08x", unsigned(device()));
        text += part;
    }
    return text;
}

Bytes ErrorReply(DWORD code, const std::string& text)
{
    // The code fills the first 4 bytes, the next 4 stay zero, then the text with its NUL.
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
        // Only logon account requests get an answer; every other packet is ignored.
        if (command.wMainCmdID == MAIN_LS_LOGON && command.wSubCmdID == SUB_LS_LOGON_ACCOUNT)
            m_pServer->Respond(link, payload);
    }

private:
    std::shared_ptr<CLoginServer> m_pServer;
};

}  // namespace

Bytes CLoginServer::AccountData(DWORD userId, const std::string& requestAccount, const tagAccountData& data)
{
    // The fixed part and the items share one buffer of the payload limit; the items get only the
    // space behind the fixed 42 bytes.
    BYTE buffer[PACKET_PAYLOAD_MAX] = {};
    buffer[kGenderOffset] = data.cbGender;
    std::memcpy(buffer + kUserIdOffset, &userId, sizeof(userId));
    std::memcpy(buffer + kClientAddressOffset, data.cbClientAddress.data(), 4);
    std::memcpy(buffer + kMemberDaysOffset, &data.dwMemberDays, sizeof(DWORD));
    std::memcpy(buffer + kCoinsOffset, &data.dwCoins, sizeof(DWORD));
    CSendPacketHelper items(buffer + kUserDataFixedSize, WORD(sizeof(buffer) - kUserDataFixedSize));
    // Each text item carries its NUL: "bob" makes an item of 4 bytes.
    auto add = [&](const std::string& text, WORD type) { items.AddPacket(text.c_str(), WORD(text.size() + 1), type); };
    // Account, display name and room name fall back to the account the request gave; the token and
    // the 400 and 401 items go only when set.
    add(data.account.value_or(requestAccount), kItemAccount);
    add(data.displayName.value_or(requestAccount), kItemDisplayName);
    add(data.roomName.value_or(requestAccount), kItemRoomName);
    if (data.tokenSource) add(*data.tokenSource, kItemToken);
    if (data.text400) add(*data.text400, kItemText400);
    if (data.text401) add(*data.text401, kItemText401);
    // The payload ends after the last item written, not at the buffer's end.
    return Bytes(buffer, buffer + kUserDataFixedSize + items.GetDataSize());
}

template <class Change>
std::string CLoginServer::SetData(Change&& change)
{
    // Held so a change never lands while Respond copies the account data.
    std::lock_guard lock(m_Mutex);
    change(m_AccountData);
    return "ok";
}

void CLoginServer::Register(CConversationRegistry& conversations, CControlTable& commands,
                            std::shared_ptr<IRoomDirectory> rooms)
{
    using Argument = tagControlArgument;
    using Values = ControlValues;
    // One server for every conversation and command: each lambda captures the same shared pointer.
    auto server = std::make_shared<CLoginServer>();
    server->m_pRooms = std::move(rooms);
    server->SetList(DemoListRead());
    conversations.Add("login", [server] { return server->NewConversation(); });
    // USERID left out means kDefaultUserId.
    const Argument userId = Argument::Number("USERID", 0, 0xFFFFFFFF).Optional(std::to_string(kDefaultUserId));
    commands.Add({"login answer logon", {userId}, [server](const Values& v) {
        return server->SetAnswer(Answer::Logon, DWORD(v[0].number));
    }});
    commands.Add({"login answer error", {Argument::Number("CODE", 0, 0xFFFFFFFF), Argument::Text("TEXT").Optional("")},
                  [server](const Values& v) { return server->SetAnswer(Answer::Error, 0, DWORD(v[0].number), v[1].text); }});
    commands.Add({"login answer silent", {}, [server](const Values&) { return server->SetAnswer(Answer::Silent); }});
    commands.Add({"login answer close", {}, [server](const Values&) { return server->SetAnswer(Answer::Close); }});
    commands.Add({"login expect", {Argument::Word("", {"digest", "credential"})},
                  [server](const Values& v) { return server->Expect(v[0].text == "digest"); }});
    commands.Add({"login count", {}, [server](const Values&) { return server->Count(); }});
    commands.Add({"login request", {Argument::Number("I", 0, CControlTable::kMaxCount)},
                  [server](const Values& v) { return server->Request(std::size_t(v[0].number)); }});
    commands.Add({"login reset", {}, [server](const Values&) { return server->Reset(); }});
    commands.Add({"gamelist", {Argument::Word("", ListScenarioNames())}, [server](const Values& v) {
        std::string source;
        // The name was already checked against ListScenarioNames by the Word argument, so the
        // result goes untested.
        ListScenarioSource(v[0].text, source);
        return server->SetList(ReadList(source));
    }});
    commands.Add({"gamelist generate",
                  {Argument::Number("ROOMS", 0, 65534), Argument::Number("KINDS", 1, 1000),
                   Argument::Number("SEED", 0, 0xFFFFFFFF)},
                  [server](const Values& v) {
                      return server->SetList(ReadList(
                          GeneratedListSource(unsigned(v[0].number), unsigned(v[1].number), unsigned(v[2].number))));
                  }});

    const Argument byte = Argument::Number("N", 0, 255), dword = Argument::Number("N", 0, 0xFFFFFFFF);
    commands.Add({"login data gender", {byte}, [server](const Values& v) {
        return server->SetData([&](tagAccountData& d) { d.cbGender = BYTE(v[0].number); });
    }});
    commands.Add({"login data days", {dword}, [server](const Values& v) {
        return server->SetData([&](tagAccountData& d) { d.dwMemberDays = DWORD(v[0].number); });
    }});
    commands.Add({"login data coins", {dword}, [server](const Values& v) {
        return server->SetData([&](tagAccountData& d) { d.dwCoins = DWORD(v[0].number); });
    }});
    commands.Add({"login data address", {Argument::Word("A.B.C.D")}, [server](const Values& v) {
        std::array<BYTE, 4> address{};
        // A bad address leaves the account data as it was and returns the usage text.
        if (!ParseAddress(v[0].text, address)) return std::string("error usage: login data address A.B.C.D");
        return server->SetData([&](tagAccountData& d) { d.cbClientAddress = address; });
    }});
    using Text = std::optional<std::string> tagAccountData::*;
    const std::pair<const char*, Text> texts[] = {
        {"login data account", &tagAccountData::account},     {"login data name", &tagAccountData::displayName},
        {"login data roomname", &tagAccountData::roomName},   {"login data token", &tagAccountData::tokenSource},
        {"login data text400", &tagAccountData::text400},     {"login data text401", &tagAccountData::text401},
    };
    for (const auto& [name, field] : texts)
        commands.Add({name, {Argument::Text("TEXT").Optional("")}, [server, field = field](const Values& v) {
            // An empty TEXT sets the field to an empty string, not back to unset, so that item
            // goes out empty instead of falling back to the request's account.
            return server->SetData([&](tagAccountData& d) { d.*field = v[0].text; });
        }});
}

std::unique_ptr<IConversation> CLoginServer::NewConversation()
{
    // shared_from_this needs the server already owned by a shared_ptr, as Register makes it.
    return std::make_unique<CLoginConversation>(shared_from_this());
}

std::string CLoginServer::CheckRequest(const Bytes& payload, bool expectDigest, tagLoginRequestSeen& seen)
{
    // The fixed logon record must be whole; its items follow it.
    if (payload.size() < sizeof(tagLogonAccount)) return "size";
    tagLogonAccount request;
    std::memcpy(&request, payload.data(), sizeof(request));
    if (request.cbReserved != 0) return "reserved";
    if (request.dwClientVersion != LOGON_CLIENT_VERSION) return "version";
    // A field with no NUL inside its size is refused before it is read as a C string.
    if (strnlen(request.szAccount, sizeof(request.szAccount)) == sizeof(request.szAccount)) return "account";
    seen.account = request.szAccount;
    if (seen.account.empty()) return "account";
    if (strnlen(request.szPassword, sizeof(request.szPassword)) == sizeof(request.szPassword)) return "password";
    seen.password = request.szPassword;
    // With expectDigest the password must be an MD5 text; otherwise it only has to be non-empty.
    if (expectDigest ? !IsLowerHexDigest(request.szPassword) : seen.password.empty()) return "password";

    CRecvPacketHelper items(payload.data() + sizeof(request), WORD(payload.size() - sizeof(request)));
    tagPackItem head;
    // The walk ends at an item whose describe is 0; only a client serial of exactly its record's
    // size is kept, and a later one replaces an earlier one.
    for (const void* data = items.GetData(head); head.wDataDescribe != 0; data = items.GetData(head)) {
        if (head.wDataDescribe == PACK_ITEM_CLIENT_SERIAL && head.wDataSize == sizeof(tagClientSerial)) {
            const auto* bytes = static_cast<const BYTE*>(data);
            seen.serial.assign(bytes, bytes + head.wDataSize);
        }
    }
    // A request without a serial is "serial" even when everything else passed.
    return seen.serial.empty() ? "serial" : "valid";
}

void CLoginServer::Respond(IPeerLink& link, const Bytes& payload)
{
    tagLoginRequestSeen seen;
    Answer answer;
    DWORD userId, code;
    std::string text;
    tagAccountData data;
    std::shared_ptr<const tagDemoList> list;
    {
        std::lock_guard lock(m_Mutex);
        list = m_pList;
        seen.verdict = CheckRequest(payload, m_bExpectDigest, seen);
        // Every request is logged, bad ones included, so Count and Request see them all.
        m_Requests.push_back(seen);
        answer = m_Answer, userId = m_dwUserId, code = m_dwErrorCode, text = m_strErrorText, data = m_AccountData;
    }
    if (seen.verdict != "valid") {
        // A bad request always gets this error, whatever answer is set.
        link.SendPacket(MAIN_LS_LOGON, SUB_LS_LOGON_ERROR, ErrorReply(kRefusedRequestCode, "bad request: " + seen.verdict));
        return;
    }
    switch (answer) {
    case Answer::Logon:
        // A fresh token for each logon unless a test set one; data is a copy, so m_AccountData
        // stays unchanged.
        if (!data.tokenSource) data.tokenSource = NewTokenSource();
        // The rooms admit the user before the list goes out, so a room logon made after the list
        // finds him.
        if (m_pRooms != nullptr) m_pRooms->AdmitUser(userId, data.roomName.value_or(seen.account), *data.tokenSource);
        // The list's packets, the account data among them where the list puts it.
        for (const tagListPacket& packet : list->packets) {
            // The list's account data packet has no payload; it is built here for this user and
            // account.
            if (packet.wMainCmdID == MAIN_LS_LOGON && packet.wSubCmdID == SUB_LS_LOGON_USER_DATA)
                link.SendPacket(MAIN_LS_LOGON, SUB_LS_LOGON_USER_DATA, AccountData(userId, seen.account, data));
            else if (packet.wMainCmdID == MAIN_LS_SERVER_LIST && packet.wSubCmdID == kSubListRooms)
                link.SendPacket(packet.wMainCmdID, packet.wSubCmdID, AddressRooms(packet.payload));
            else
                link.SendPacket(packet.wMainCmdID, packet.wSubCmdID, packet.payload);
        }
        // After the list: 4 zero bytes on a sub the client ignores, then the logon finish.
        link.SendPacket(MAIN_LS_OTHER, SUB_LS_OTHER_IGNORED, Bytes(4, 0));
        link.SendPacket(MAIN_LS_LOGON, SUB_LS_LOGON_FINISH, Bytes());
        break;
    case Answer::Error:
        link.SendPacket(MAIN_LS_LOGON, SUB_LS_LOGON_ERROR, ErrorReply(code, text));
        break;
    // Nothing is sent; the request is still in the log.
    case Answer::Silent:
        break;
    case Answer::Close:
        link.Close();
        break;
    }
}

Bytes CLoginServer::AddressRooms(Bytes payload) const
{
    // Without a room directory the rooms go out as listed.
    if (m_pRooms == nullptr) return payload;
    // Bytes behind the last whole record stay as they are, as in the 93-byte message of badcount.
    for (std::size_t at = 0; at + sizeof(tagGameServerItem) <= payload.size(); at += sizeof(tagGameServerItem)) {
        tagGameServerItem room;
        // Copied into a local because the packed record may lie at any address inside the payload.
        std::memcpy(&room, payload.data() + at, sizeof(room));
        m_pRooms->AddressRoom(room);
        std::memcpy(payload.data() + at, &room, sizeof(room));
    }
    return payload;
}

std::string CLoginServer::SetAnswer(Answer answer, DWORD userId, DWORD errorCode, const std::string& errorText)
{
    std::lock_guard lock(m_Mutex);
    m_Answer = answer;
    // Each answer sets only what it uses; the others keep theirs.
    if (answer == Answer::Logon) m_dwUserId = userId;
    if (answer == Answer::Error) m_dwErrorCode = errorCode, m_strErrorText = errorText;
    return "ok";
}

std::string CLoginServer::SetList(std::shared_ptr<const tagDemoList> list)
{
    std::lock_guard lock(m_Mutex);
    m_pList = std::move(list);
    return "ok";
}

std::string CLoginServer::Expect(bool digest)
{
    std::lock_guard lock(m_Mutex);
    m_bExpectDigest = digest;
    return "ok";
}

std::string CLoginServer::Count()
{
    std::lock_guard lock(m_Mutex);
    return "ok " + std::to_string(m_Requests.size());
}

std::string CLoginServer::Request(std::size_t index)
{
    std::lock_guard lock(m_Mutex);
    // Requests count from 0 in the order they arrived.
    if (index >= m_Requests.size()) return "error no such request";
    const tagLoginRequestSeen& seen = m_Requests[index];
    // The report reads: verdict, account in hex, password text, serial in hex, each "-" when
    // empty.
    return "ok " + seen.verdict + " " + HexOrDash(seen.account.data(), seen.account.size()) + " " +
           (seen.password.empty() ? "-" : seen.password) + " " + HexOrDash(seen.serial.data(), seen.serial.size());
}

std::string CLoginServer::Reset()
{
    std::lock_guard lock(m_Mutex);
    m_Requests.clear();
    // Back to the defaults: empty log, logon answer with the default user, digest expected,
    // account data cleared, demo list; the error code and text keep their values until an error
    // answer sets them again.
    m_Answer = Answer::Logon, m_dwUserId = kDefaultUserId, m_bExpectDigest = true;
    m_AccountData = tagAccountData{};
    m_pList = DemoListRead();
    return "ok";
}
