#pragma once
// The login server's side of the logon conversation: it checks every logon
// request (main 1, sub 1) as the real servers would, keeps what it saw for the
// control channel and answers as the test's scenario says.
//
// Control rows (ControlTable.h; one line each, "ok ..." or "error ..."):
//   login answer logon [USERID]    account data (1/100), the demo server list
//                                  (2/102 to 2/105, DemoList.h), 3/100, then
//                                  the end of logon (1/102); the default
//   login answer error CODE [TEXT] the failure reply (1/101) with CODE and TEXT
//                                  (the rest of the line, bytes as they come)
//   login answer silent            nothing at all
//   login answer close             the connection is closed
//   login expect digest|credential what the password field must hold: the MD5
//                                  text (lower-case, 32 hex) or any credential
//   login count                    "ok N": logon requests seen
//   login request I                "ok VERDICT ACCOUNTHEX PASSWORD SERIALHEX";
//                                  VERDICT is "valid" or the first failed check
//   login data gender|days|coins N the account data's gender (0 to 255), member
//                                  days, coins (0 to 4294967295)
//   login data address A.B.C.D     the client address the data reports
//   login data account|name|roomname|token|text400|text401 [TEXT]
//                                  the items 2 (account), 3 (display name),
//                                  4 (the name for rooms), 6 (the token's
//                                  source text), 400 and 401: the rest of
//                                  the line as it stands, sent with a NUL;
//                                  account, name and roomname are the
//                                  request's account until set, the token a
//                                  new random text at each logon, the others
//                                  are sent only when set
//   login reset                    forget the requests and the data; answer
//                                  logon, expect digest, send the demo list
//   gamelist NAME                  the list that follows the account data
//                                  (DemoList.h: demo, badcount, empty, ...)
//   gamelist generate ROOMS KINDS SEED
//                                  ROOMS (0 to 65534) over KINDS games (1 to
//                                  1000), sort ids shuffled by SEED
// USERID and CODE are 0 to 4294967295, I 0 to 2147483647.
// A request that fails a check is answered with the failure reply, code 3 and
// the name of the check, whatever the scenario. The rooms' records of the
// list carry the ports of the rooms the peer serves, and each user logged on
// is admitted to them (IRoomDirectory.h).

#include "Conversation.h"

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class CControlTable;
class IRoomDirectory;
struct tagDemoList;

struct tagLoginRequestSeen {
    std::string verdict;
    std::string account;
    std::string password;
    Bytes serial;
};

// What the account data (1/100) says beyond the user id.
struct tagAccountData {
    BYTE cbGender = 0;
    DWORD dwMemberDays = 0;
    DWORD dwCoins = 0;
    std::array<BYTE, 4> cbClientAddress{};  // as on the wire: a.b.c.d
    std::optional<std::string> account, displayName, roomName, tokenSource, text400, text401;
};

class CLoginServer : public std::enable_shared_from_this<CLoginServer> {
public:
    enum class Answer { Logon, Error, Silent, Close };

    // The conversation "login" and the control rows "login ..."; rooms, when
    // given, address the list's rooms and admit the users logged on.
    static void Register(CConversationRegistry& conversations, CControlTable& commands,
                         std::shared_ptr<IRoomDirectory> rooms = nullptr);

    std::unique_ptr<IConversation> NewConversation();

    // The account data's payload for a user and the request's account.
    static Bytes AccountData(DWORD userId, const std::string& requestAccount, const tagAccountData& data);

    // Checks a request's payload; "valid" or the name of the first failed check.
    static std::string CheckRequest(const Bytes& payload, bool expectDigest, tagLoginRequestSeen& seen);

    // Runs on the peer's thread: what a request gets in answer.
    void Respond(IPeerLink& link, const Bytes& payload);

private:
    static constexpr DWORD kDefaultUserId = 10001;

    // The list's room records with the served rooms' ports.
    Bytes AddressRooms(Bytes payload) const;
    std::string SetAnswer(Answer answer, DWORD userId = 0, DWORD errorCode = 0, const std::string& errorText = {});
    std::string Expect(bool digest);
    std::string Count();
    std::string Request(std::size_t index);
    std::string Reset();
    std::string SetList(std::shared_ptr<const tagDemoList> list);
    template <class Change>
    std::string SetData(Change&& change);

    std::mutex m_Mutex;
    Answer m_Answer = Answer::Logon;
    DWORD m_dwUserId = kDefaultUserId;
    DWORD m_dwErrorCode = 0;
    std::string m_strErrorText;
    tagAccountData m_AccountData;
    bool m_bExpectDigest = true;
    std::vector<tagLoginRequestSeen> m_Requests;
    std::shared_ptr<const tagDemoList> m_pList;
    std::shared_ptr<IRoomDirectory> m_pRooms;
};
