// The peer's update server from a plain socket: each misbehaviour as bytes on
// the wire, and the record of what was asked.
#include "ControlTable.h"
#include "TempFolder.h"
#include "UpdateServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

namespace {

// One GET: the whole answer until the server closes (or times out at 5 s).
std::string Get(unsigned short port, const std::string& target, const char* address = "127.0.0.1")
{
    // Each call opens its own connection, sends one request and reads until the server closes it.
    int s = socket(AF_INET, SOCK_STREAM, 0);
    timeval timeout{5, 0};
    // The 5-second receive timeout lets a stalled answer still return whatever arrived.
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    inet_pton(AF_INET, address, &to.sin_addr);
    // A failed connect is reported as "<refused>", which no server answer starts with.
    if (connect(s, reinterpret_cast<sockaddr*>(&to), sizeof(to)) != 0) {
        close(s);
        return "<refused>";
    }
    // The Host header "test:<port>" is what the server records, as the request test below expects.
    std::string request = "GET " + target + " HTTP/1.1\r\nHost: test:" + std::to_string(port) + "\r\n\r\n";
    send(s, request.data(), request.size(), 0);
    std::string answer;
    char buffer[4096];
    // Reading stops on close, on error or on the timeout.
    for (ssize_t n; (n = recv(s, buffer, sizeof(buffer), 0)) > 0;) answer.append(buffer, std::size_t(n));
    close(s);
    return answer;
}

// Everything after the first blank line, or "" when the answer has no header end.
std::string Body(const std::string& answer)
{
    // The 4 skipped characters are the CRLF CRLF itself.
    std::size_t at = answer.find("\r\n\r\n");
    return at == std::string::npos ? "" : answer.substr(at + 4);
}

class UpdateServer : public ::testing::Test {
protected:
    // Each test starts with a running server whose commands are registered in the table and which
    // serves the temp folder.
    void SetUp() override
    {
        // Registration comes first so that the "update folder" command below is known to the
        // table.
        server.Register(commands);
        server.Start();
        folder.Write("gamehub_3.exe", "0123456789");
        // gamehub_3.exe holds the ten bytes "0123456789" that the bodies below are measured
        // against.
        ASSERT_EQ(commands.Execute("update folder " + folder.File("")), "ok");
    }

    TempFolder folder;
    CControlTable commands;
    // The constructor argument is the address the server listens on.
    CUpdateServer server{"127.0.0.1"};
};

// Each mode is set by a command and checked by one GET: status, one required header and the body.
TEST_F(UpdateServer, EachModeOnTheWire)
{
    struct Case {
        const char* command;
        const char* status;
        const char* header;  // a header line that must be there ("" for none)
        std::string body;
    } cases[] = {
        {"normal", "200", "Content-Length: 10", "0123456789"},
        {"status 404", "404", "", "scripted"},
        {"status 500", "500", "", "scripted"},
        {"html1", "200", "", "<html><body>portal login</body></html>"},
        {"nolength", "200", "", "0123456789"},
        {"empty", "200", "Content-Length: 0", ""},
        {"short 4", "200", "Content-Length: 10", "0123"},
        {"longer 5", "200", "Content-Length: 15", "0123456789"},
        {"shorter 3", "200", "Content-Length: 7", "0123456789"},
        {"badmd5", "200", "Content-Length: 10", std::string("j123456789")},
        {"redirect-loop", "302", "Location: /gamehub_3.exe", ""},
        {"redirect-same", "302", "Location: /gamehub_3.exe?again", ""},
        {"slow 3", "200", "Content-Length: 10", "0123456789"},
    };
    // Worked case: "longer 5" keeps the ten-byte body but declares 10 + 5 = 15 bytes; "short 4"
    // declares 10 and sends only 4; "shorter 3" declares 10 - 3 = 7 and sends all 10.
    for (const Case& c : cases) {
        ASSERT_EQ(commands.Execute(std::string("update file gamehub_3.exe ") + c.command), "ok") << c.command;
        std::string answer = Get(server.Port(), "/gamehub_3.exe?loc=1");
        // The 12 characters compared are "HTTP/1.0 " and a three-digit status.
        EXPECT_EQ(answer.substr(0, 12), std::string("HTTP/1.0 ") + c.status) << c.command;
        // An empty header string means no header line is required.
        if (*c.header) {
            EXPECT_NE(answer.find(std::string(c.header) + "\r\n"), std::string::npos) << c.command;
        }
        EXPECT_EQ(Body(answer), c.body) << c.command;
    }
    ASSERT_EQ(commands.Execute("update file gamehub_3.exe nolength"), "ok");
    EXPECT_EQ(Get(server.Port(), "/gamehub_3.exe").find("Content-Length"), std::string::npos);
    // The redirect to the same name with ?again answers normally.
    ASSERT_EQ(commands.Execute("update file gamehub_3.exe redirect-same"), "ok");
    EXPECT_EQ(Body(Get(server.Port(), "/gamehub_3.exe?again")), "0123456789");
    EXPECT_EQ(Get(server.Port(), "/missing.dll").substr(0, 12), "HTTP/1.0 404");
    // A misbehaviour for the next requests only.
    ASSERT_EQ(commands.Execute("update file gamehub_3.exe status 500 2"), "ok");
    EXPECT_EQ(Get(server.Port(), "/gamehub_3.exe").substr(0, 12), "HTTP/1.0 500");
    EXPECT_EQ(Get(server.Port(), "/gamehub_3.exe").substr(0, 12), "HTTP/1.0 500");
    EXPECT_EQ(Get(server.Port(), "/gamehub_3.exe").substr(0, 12), "HTTP/1.0 200");
    // A name carrying an encoded separator and parent name is answered as unknown.
    EXPECT_EQ(Get(server.Port(), "/..%2Fsecret").substr(0, 12), "HTTP/1.0 404");
}

// A stalled answer is held until "update release"; "update wait N ms" answers "ok" once N requests
// are recorded and "timeout" otherwise.
TEST_F(UpdateServer, StallUntilReleasedAndRequestsRecorded)
{
    ASSERT_EQ(commands.Execute("update file gamehub_3.exe stall 4"), "ok");
    std::string answer;
    std::thread client([&] { answer = Get(server.Port(), "/gamehub_3.exe"); });
    // Waiting for the first request ensures the client is being stalled before the count and the
    // release.
    ASSERT_EQ(commands.Execute("update wait 1 5000"), "ok");
    EXPECT_EQ(commands.Execute("update requests"), "ok 1");
    EXPECT_EQ(commands.Execute("update release"), "ok");
    client.join();
    EXPECT_EQ(Body(answer), "0123456789");
    // Each record holds the Host header and the target, separated by a blank.
    EXPECT_EQ(commands.Execute("update request 0"), "ok test:" + std::to_string(server.Port()) + " /gamehub_3.exe");
    // Indexes count from 0, so index 1 is past the single request.
    EXPECT_EQ(commands.Execute("update request 1"), "error no such request");
    EXPECT_EQ(commands.Execute("update wait 2 50"), "timeout");
    // Reset clears the record, so the count falls back to 0.
    EXPECT_EQ(commands.Execute("update reset"), "ok");
    EXPECT_EQ(commands.Execute("update requests"), "ok 0");
}

TEST_F(UpdateServer, ListensOnlyOnLoopbackAndStopsWhileStalled)
{
    // Listening is refused on any address outside loopback.
    EXPECT_EQ(commands.Execute("update listen 10.1.2.3 80"), "error only loopback addresses");
    // Port 0 lets the system choose a port, which the reply gives as "ok <port>"; the extra
    // listener serves the same files.
    std::string reply = commands.Execute("update listen 127.0.0.1 0");
    // rfind with position 0 tests only whether the reply starts with "ok ".
    ASSERT_EQ(reply.rfind("ok ", 0), 0u) << reply;
    unsigned short other = static_cast<unsigned short>(std::stoi(reply.substr(3)));
    EXPECT_EQ(Body(Get(other, "/gamehub_3.exe")), "0123456789");
    ASSERT_EQ(commands.Execute("update file gamehub_3.exe stall 2"), "ok");
    std::thread client([&] { Get(server.Port(), "/gamehub_3.exe"); });
    ASSERT_EQ(commands.Execute("update wait 2 5000"), "ok");
    server.Stop();  // the stalled answer ends with the server
    client.join();
}

}  // namespace
