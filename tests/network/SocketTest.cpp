// Under Wine, against the platform peer: the sockets of network.dll as their
// users reach them, through the factory exports.
#include "ClientSocket.h"
#include "LoopbackListener.h"
#include "PacketCipher.h"
#include "PeerControl.h"
#include "SocketInterface.h"
#include "TempldateHelper.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using ModuleFactory = void* (*)(const IID&, DWORD);

// Gives the upper-case hex of the bytes Pattern(size) makes, two digits a byte, to match the
// payload field of the peer's "packet" reply. An empty payload gives "-", which is how that reply
// shows no payload. For example, i = 0 gives byte 3, written "03", and i = 1 gives byte 10,
// written "0A".
std::string PatternHex(size_t size)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (size_t i = 0; i < size; ++i) {
        // The product is cut to 8 bits. For example, i = 37 gives 262, which becomes 6.
        BYTE byte = BYTE(i * 7 + 3);
        hex += digits[byte >> 4], hex += digits[byte & 15];
    }
    return hex.empty() ? "-" : hex;
}

// Fills deterministic bytes, so an echo or a deciphered server copy can be compared byte for byte
// with a fresh Pattern of the same size. Because 7 is odd, the sequence repeats only every 256
// bytes.
std::vector<BYTE> Pattern(size_t size)
{
    std::vector<BYTE> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = BYTE(i * 7 + 3);
    return bytes;
}

// Holds one sink callback as an owned copy. Text and payload are copied, so a record never depends
// on the buffers the socket passed in. Only the fields that match the kind are set; the others
// keep their zero or empty defaults.
struct tagEvent {
    enum Kind { Connect, Read, Close };
    explicit tagEvent(Kind what) : kind(what) {}
    Kind kind;
    int error = 0;
    std::string text;
    WORD main = 0, sub = 0;
    std::vector<BYTE> payload;
    bool closedByServer = false;
};

// Records every event; a test may add its own reaction to each kind.
class CRecordingSink : public CComponentObject<IClientSocketSink> {
public:
    // The event is recorded before the test's reaction runs, so a reaction that counts events
    // already sees its own.
    bool OnSocketConnect(int error, const char* text, IClientSocket* socket) override
    {
        tagEvent event(tagEvent::Connect);
        event.error = error, event.text = text;
        events.push_back(event);
        if (onConnect) onConnect(socket);
        return true;
    }
    // The return value is the sink's verdict on the packet. A test turns it to false through
    // onRead to make the socket end the connection. The event is stored first, so it is counted
    // even when the reaction releases the socket.
    bool OnSocketRead(tagCommand command, void* data, WORD size, IClientSocket* socket) override
    {
        tagEvent event(tagEvent::Read);
        event.main = command.wMainCmdID, event.sub = command.wSubCmdID;
        event.payload.assign(static_cast<BYTE*>(data), static_cast<BYTE*>(data) + size);
        events.push_back(event);
        return onRead ? onRead(socket) : true;
    }
    // closedByServer is kept so tests can tell a close by the peer from one the socket made
    // itself.
    bool OnSocketClose(IClientSocket* socket, bool closedByServer) override
    {
        tagEvent event(tagEvent::Close);
        event.closedByServer = closedByServer;
        events.push_back(event);
        if (onClose) onClose(socket);
        return true;
    }

    // Counts in a linear scan. Tests call it from PumpUntil predicates, so it runs on every pump
    // step.
    int Count(tagEvent::Kind kind) const
    {
        int n = 0;
        for (const auto& event : events) n += event.kind == kind;
        return n;
    }
    // Returns a pointer into events. Any later push_back may reallocate the vector and leave that
    // pointer dangling, so callers use it right away. It is null when no event of that kind
    // exists.
    const tagEvent* Last(tagEvent::Kind kind) const
    {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->kind == kind) return &*it;
        return nullptr;
    }

    std::vector<tagEvent> events;
    // Each reaction is optional and runs after recording. Tests often clear the reaction from
    // inside itself, so it fires only once.
    std::function<void(IClientSocket*)> onConnect;
    std::function<bool(IClientSocket*)> onRead;
    std::function<void(IClientSocket*)> onClose;
};

// Loads network.dll once for the suite. Each test gets a control connection to the peer, which is
// reset first. The relay script is deleted before and after each test, so a script written by one
// test never steers another test's connect.
class NetworkLibrary : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
        char path[MAX_PATH];
        // The DLL is found next to the test program, not through the search path.
        ASSERT_TRUE(ProgramFolderPath("network.dll", path, sizeof(path)));
        s_module = LoadLibraryA(path);
        ASSERT_NE(s_module, nullptr);
    }

    void SetUp() override
    {
        // A zero port means the peer's environment variables are missing. The message names the
        // wrapper that starts the peer and sets them.
        ASSERT_NE(PeerPort("HUB_PEER_CONTROL"), 0) << "run through scripts/with-peer.sh";
        ASSERT_TRUE(peer_.Connect(PeerPort("HUB_PEER_CONTROL")));
        // Reset clears what the peer has recorded, so indexes such as "packet 0" and counts begin
        // with this test.
        ASSERT_EQ(peer_.Command("reset"), "ok");
        RemoveScript();
    }

    void TearDown() override
    {
        // Tests that release the socket inside a callback set socket_ to null first, so it is not
        // released twice here.
        if (socket_ != nullptr) socket_->Release();
        RemoveScript();
    }

    static ModuleFactory Factory(const char* name)
    {
        // GetProcAddress gives null for a missing export. The cast goes through void* into the
        // factory signature.
        return reinterpret_cast<ModuleFactory>(reinterpret_cast<void*>(GetProcAddress(s_module, name)));
    }

    static std::string ScriptPath()
    {
        char path[MAX_PATH];
        ProgramFolderPath("script\\socket.lua", path, sizeof(path));
        return path;
    }
    // Creates the script folder first. A CreateDirectoryA failure because the folder already
    // exists is harmless, since only the fopen result is asserted.
    static void WriteScript(const std::string& text)
    {
        char folder[MAX_PATH];
        ProgramFolderPath("script", folder, sizeof(folder));
        CreateDirectoryA(folder, nullptr);
        FILE* file = std::fopen(ScriptPath().c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    static void RemoveScript() { DeleteFileA(ScriptPath().c_str()); }

    // inet_addr gives the address in network byte order, which is the form ConnectAddr takes here.
    static DWORD Loopback() { return inet_addr("127.0.0.1"); }

    IClientSocket* NewSocket()
    {
        // Uses the senior TCP factory under the current interface version. sink_ is a fixture
        // member, so it outlives every socket made in the test.
        auto* made = static_cast<IClientSocket*>(Factory("CreateSeniorSocket")(IClientSocket::kId, INTERFACE_VERSION));
        EXPECT_NE(made, nullptr);
        EXPECT_TRUE(made->SetSocketSink(static_cast<IClientSocketSink*>(&sink_)));
        return made;
    }

    // A new socket connected to the peer's TCP port (or the one given).
    void Connect(const char* portName = "HUB_PEER_TCP")
    {
        socket_ = NewSocket();
        ASSERT_TRUE(socket_->ConnectAddr(Loopback(), PeerPort(portName)));
        // Waits for exactly one connect event. Error 0 and the success text together mean the TCP
        // connect completed.
        ASSERT_TRUE(PumpUntil([&] { return sink_.Count(tagEvent::Connect) == 1; }));
        ASSERT_EQ(sink_.Last(tagEvent::Connect)->error, 0);
        EXPECT_EQ(sink_.Last(tagEvent::Connect)->text, "操作执行成功");
    }

    // Connected, and the first packet (with the key) is in: the peer may speak.
    void ConnectAndGreet()
    {
        Connect();
        // This first packet carries the cipher key. Waiting until the peer has recorded it makes
        // sure the peer can encipher before it is told to send.
        ASSERT_TRUE(socket_->SendData(0, 1));
        ASSERT_EQ(peer_.Command("wait packets 1 5000"), "ok");
    }

    bool PumpUntilReads(int count) { return PumpUntil([&] { return sink_.Count(tagEvent::Read) >= count; }); }
    bool PumpUntilClosed() { return PumpUntil([&] { return sink_.Count(tagEvent::Close) >= 1; }); }

    // Shared by every test in the suite and never freed.
    static HMODULE s_module;
    CPeerControl peer_;
    CRecordingSink sink_;
    IClientSocket* socket_ = nullptr;
};

HMODULE NetworkLibrary::s_module = nullptr;

TEST_F(NetworkLibrary, FactoriesFollowTheQueryRule)
{
    // Both TCP factories must refuse the listed version and the datagram interface id by returning
    // null. A version they accept yields an object that answers QueryInterface for the base id
    // with itself.
    for (const char* name : {"CreateClientSocket", "CreateSeniorSocket"}) {
        ModuleFactory create = Factory(name);
        ASSERT_NE(create, nullptr) << name;
        EXPECT_EQ(create(IClientSocket::kId, PackVersion(1, 1, 2, 0)), nullptr) << name;
        EXPECT_EQ(create(ILissomSocket::kId, INTERFACE_VERSION), nullptr) << name;
        auto* made = static_cast<IClientSocket*>(create(IClientSocket::kId, PackVersion(1, 1, 0, 255)));
        ASSERT_NE(made, nullptr) << name;
        EXPECT_EQ(made->QueryInterface(IUnknownEx::kId, INTERFACE_VERSION), made);
        EXPECT_TRUE(made->Release());
    }
    // The datagram socket comes from its own export, under the ILissomSocket id.
    auto* udp = static_cast<ILissomSocket*>(Factory("CreateLissomSocket")(ILissomSocket::kId, INTERFACE_VERSION));
    ASSERT_NE(udp, nullptr);
    EXPECT_EQ(udp->QueryInterface(IUnknownEx::kId, INTERFACE_VERSION), udp);
    udp->Release();
}

// Before any connection: a bad address, a null host, port 0 and SendData all fail. CloseSocket
// still succeeds, and none of these produce a sink event. A null sink is refused.
TEST_F(NetworkLibrary, RefusesBadArgumentsWithoutCallingTheSink)
{
    socket_ = NewSocket();
    EXPECT_FALSE(socket_->ConnectAddr(INADDR_NONE, 80));
    EXPECT_FALSE(socket_->ConnectHost(nullptr, 80));
    EXPECT_FALSE(socket_->ConnectHost("127.0.0.1", 0));
    EXPECT_FALSE(socket_->SendData(1, 1));
    EXPECT_TRUE(socket_->CloseSocket(true));
    EXPECT_TRUE(sink_.events.empty());
    EXPECT_FALSE(socket_->SetSocketSink(nullptr));
}

TEST_F(NetworkLibrary, FirstPacketCarriesTheKeyAndPayloadsGoBothWays)
{
    Connect();
    // The first packet's key counts against the limit.
    std::vector<BYTE> largest = Pattern(PACKET_PAYLOAD_MAX);
    // The payload fits by itself, but the key added to the first packet pushes it over the limit.
    // It is refused locally, and the connection stays usable.
    EXPECT_FALSE(socket_->SendData(1, 1, largest.data(), PACKET_PAYLOAD_MAX));
    ASSERT_TRUE(socket_->SendData(1, 2));
    ASSERT_EQ(peer_.Command("wait packets 1 5000"), "ok");
    // The reply reads as main, sub, wire size and payload hex. 12 is the 8-byte head plus the 4
    // key bytes, with no payload.
    EXPECT_EQ(peer_.Command("packet 0"), "ok 1 2 12 -");

    ASSERT_TRUE(socket_->SendData(3, 4));
    ASSERT_EQ(peer_.Command("wait packets 2 5000"), "ok");
    // Later packets carry no key, so an empty packet is only the 8-byte head.
    EXPECT_EQ(peer_.Command("packet 1"), "ok 3 4 8 -");

    // The peer echoes each packet in its default conversation, so the two packets already sent
    // account for two reads.
    int expectedReads = 2;
    for (WORD size : {WORD(1), WORD(PACKET_PAYLOAD_MAX)}) {
        std::vector<BYTE> payload = Pattern(size);
        ASSERT_TRUE(socket_->SendData(5, size, payload.data(), size));
        ++expectedReads;
        ASSERT_TRUE(PumpUntilReads(expectedReads)) << size;
        const tagEvent& echo = *sink_.Last(tagEvent::Read);
        EXPECT_EQ(echo.main, 5);
        EXPECT_EQ(echo.sub, size);
        EXPECT_EQ(echo.payload, payload);
        // The echo must match what the peer itself recorded. For size 1, the wire size is 8 + 1 =
        // 9 and the hex is "03".
        EXPECT_EQ(peer_.Command("packet " + std::to_string(expectedReads - 1)),
                  "ok 5 " + std::to_string(size) + " " + std::to_string(8 + size) + " " + PatternHex(size));
    }
    // One byte over the limit is refused even without a key, and neither the socket nor the peer
    // treats it as an error.
    EXPECT_FALSE(socket_->SendData(1, 1, largest.data(), PACKET_PAYLOAD_MAX + 1));
    EXPECT_EQ(sink_.Count(tagEvent::Close), 0);
    EXPECT_EQ(peer_.Command("count faults"), "ok 0");
}

TEST_F(NetworkLibrary, SplitAndBatchedPacketsArriveWholeAndInOrder)
{
    // The silent conversation stops the peer from echoing, so every read comes only from the
    // peer's explicit send commands.
    ASSERT_EQ(peer_.Command("conversation silent"), "ok");
    ConnectAndGreet();
    // The split option sends one 3000-byte packet in pieces; the sink must still get it as a
    // single read.
    ASSERT_EQ(peer_.Command("send 7 1 fill:3000 split"), "ok");
    ASSERT_TRUE(PumpUntilReads(1));
    EXPECT_EQ(sink_.Last(tagEvent::Read)->payload, Pattern(3000));
    ASSERT_EQ(peer_.Command("batch 3 7 2 fill:5"), "ok");
    ASSERT_TRUE(PumpUntilReads(4));
    for (int i = 0; i < 3; ++i) {
        // Index 2 + i skips the connect event and the split packet's read.
        const tagEvent& read = sink_.events[size_t(2 + i)];
        ASSERT_EQ(read.kind, tagEvent::Read);
        EXPECT_EQ(read.sub, 2);
        ASSERT_EQ(read.payload.size(), 6u);
        EXPECT_EQ(read.payload[0], i);
    }
    EXPECT_EQ(sink_.Count(tagEvent::Close), 0);
}

TEST_F(NetworkLibrary, EachBadHeaderEndsTheConnection)
{
    struct Case {
        const char* name;
        const char* command;
    } cases[] = {
        {"size 7", "raw 0700004301000200"},
        {"size 4097", "raw 0110004301000200"},
        {"wrong mark", "raw 0800004401000200"},
        {"corrupted byte", "send 1 1 fill:10 corrupt"},
    };
    // Each case starts over: the peer is reset, the events are cleared and the previous socket is
    // released before a fresh greeted connection.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(peer_.Command("reset"), "ok");
        ASSERT_EQ(peer_.Command("conversation silent"), "ok");
        sink_.events.clear();
        if (socket_ != nullptr) socket_->Release();
        ConnectAndGreet();
        ASSERT_EQ(peer_.Command(c.command), "ok");
        ASSERT_TRUE(PumpUntilClosed());
        // A bad header is dropped by the socket itself, so closedByServer is false. No read is
        // delivered, and the peer sees the close.
        EXPECT_FALSE(sink_.Last(tagEvent::Close)->closedByServer);
        EXPECT_EQ(sink_.Count(tagEvent::Read), 0);
        EXPECT_EQ(peer_.Command("wait closes 1 5000"), "ok");
        // After such a close the socket refuses to send until it is connected again.
        EXPECT_FALSE(socket_->SendData(1, 1));
    }
}

// A packet sent just before the peer closes must still be read, and the close must be reported as
// coming from the server.
TEST_F(NetworkLibrary, ThePeerClosingIsReportedAsClosedByServer)
{
    ASSERT_EQ(peer_.Command("conversation silent"), "ok");
    ConnectAndGreet();
    // A packet just before the close is still delivered.
    ASSERT_EQ(peer_.Command("send 2 2 fill:4"), "ok");
    ASSERT_EQ(peer_.Command("close"), "ok");
    ASSERT_TRUE(PumpUntilClosed());
    EXPECT_TRUE(sink_.Last(tagEvent::Close)->closedByServer);
    EXPECT_EQ(sink_.Count(tagEvent::Read), 1);
}

// Uses a port that nothing accepts on. The sink gets error 10061 with its table text, and the
// peer's TCP listener records no connection.
TEST_F(NetworkLibrary, ARefusedConnectionYields10061AndItsText)
{
    socket_ = NewSocket();
    ASSERT_TRUE(socket_->ConnectAddr(Loopback(), PeerPort("HUB_PEER_REFUSED")));
    ASSERT_TRUE(PumpUntil([&] { return sink_.Count(tagEvent::Connect) == 1; }));
    EXPECT_EQ(sink_.Last(tagEvent::Connect)->error, 10061);
    EXPECT_EQ(sink_.Last(tagEvent::Connect)->text, "目标服务器繁忙或者没有启动！");
    EXPECT_FALSE(socket_->SendData(1, 1));
    EXPECT_EQ(peer_.Command("count connections"), "ok 0");
}

// A second ConnectAddr on a live socket throws a C string. It has already closed the old
// connection, which the peer sees, yet the sink gets no close event.
TEST_F(NetworkLibrary, ConnectingAConnectedSocketClosesItAndRaises)
{
    Connect();
    ASSERT_EQ(peer_.Command("wait connections 1 5000"), "ok");
    const char* raised = nullptr;
    try {
        socket_->ConnectAddr(Loopback(), PeerPort("HUB_PEER_TCP"));
    } catch (const char* text) {
        raised = text;
    }
    ASSERT_NE(raised, nullptr);
    EXPECT_STREQ(raised, "SOCKET.重复创建");
    EXPECT_EQ(peer_.Command("wait closes 1 5000"), "ok");
    EXPECT_EQ(sink_.Count(tagEvent::Close), 0);
    EXPECT_FALSE(socket_->SendData(1, 1));
}

TEST_F(NetworkLibrary, TheScriptNamesTheRelayWhenTheDirectConnectionIsRefused)
{
    // The direct target is the refused port. The script names the relay port, so reaching the
    // relay depends on the script being read.
    const unsigned short relay = PeerPort("HUB_PEER_RELAY"), target = PeerPort("HUB_PEER_REFUSED");
    WriteScript("function enumAgent() return " + std::to_string(relay) + ", '127.0.0.1' end");
    Connect("HUB_PEER_REFUSED");
    ASSERT_EQ(peer_.Command("wait relays 1 5000"), "ok");
    char expected[64];
    // The expected relay request is written as hex, with the target port's low byte first and then
    // its high byte.
    std::snprintf(expected, sizeof(expected), "ok 0C0078030000" "7F000001" "%02X%02X", target & 0xFF, target >> 8);
    EXPECT_EQ(peer_.Command("relay 0"), expected);

    // Then the usual packets, the first with the fresh key.
    ASSERT_TRUE(socket_->SendData(9, 9, "ab", 2));
    ASSERT_EQ(peer_.Command("wait packets 1 5000"), "ok");
    // 14 is the 8-byte head, the 4 key bytes and the 2 payload bytes. A relayed connection starts
    // its own key, as a direct one does.
    EXPECT_EQ(peer_.Command("packet 0"), "ok 9 9 14 6162");
    ASSERT_TRUE(PumpUntilReads(1));
    EXPECT_EQ(sink_.Last(tagEvent::Read)->payload, (std::vector<BYTE>{'a', 'b'}));
}

// A script is present, but the direct connect succeeds, so the relay must stay untouched and the
// first packet looks like a plain one.
TEST_F(NetworkLibrary, ADirectConnectionNeverAsksTheScript)
{
    WriteScript("function enumAgent() return " + std::to_string(PeerPort("HUB_PEER_RELAY")) + ", '127.0.0.1' end");
    Connect();
    ASSERT_TRUE(socket_->SendData(1, 2));
    ASSERT_EQ(peer_.Command("wait packets 1 5000"), "ok");
    EXPECT_EQ(peer_.Command("packet 0"), "ok 1 2 12 -");
    EXPECT_EQ(peer_.Command("count relays"), "ok 0");
}

TEST_F(NetworkLibrary, NoRelayReportsTheDirectFailure)
{
    const std::string refused = std::to_string(PeerPort("HUB_PEER_REFUSED"));
    // An empty entry means no script file at all. Every other entry either names nothing usable,
    // names a port that also refuses, or fails by touching files or commands.
    const std::string scripts[] = {
        "",  // no script at all
        "function enumAgent() return " + refused + ", '127.0.0.1' end",  // the relay refuses too
        "function enumAgent() return 'x', '127.0.0.1' end",
        // Downloaded code may neither write files nor run commands.
        "function enumAgent() io.open('relay-wrote-this.txt', 'w'):close() return " +
            std::to_string(PeerPort("HUB_PEER_RELAY")) + ", '127.0.0.1' end",
        "function enumAgent() os.execute('cmd /c echo x > relay-wrote-this.txt') return " +
            std::to_string(PeerPort("HUB_PEER_RELAY")) + ", '127.0.0.1' end",
    };
    for (const std::string& script : scripts) {
        SCOPED_TRACE(script);
        RemoveScript();
        if (!script.empty()) WriteScript(script);
        sink_.events.clear();
        // The same socket is reused: after a failed connect it must accept another ConnectAddr.
        if (socket_ == nullptr) socket_ = NewSocket();
        ASSERT_TRUE(socket_->ConnectAddr(Loopback(), PeerPort("HUB_PEER_REFUSED")));
        ASSERT_TRUE(PumpUntil([&] { return sink_.Count(tagEvent::Connect) == 1; }));
        EXPECT_EQ(sink_.Last(tagEvent::Connect)->error, 10061);
        // No second relay attempt follows.
        PumpUntil([] { return false; }, 200);
        EXPECT_EQ(sink_.Count(tagEvent::Connect), 1);
    }
    EXPECT_EQ(peer_.Command("count connections"), "ok 0");
    // The refused scripts must not have created the file in the working directory.
    EXPECT_EQ(GetFileAttributesA("relay-wrote-this.txt"), INVALID_FILE_ATTRIBUTES);
}

TEST_F(NetworkLibrary, ASinkRefusingAPacketEndsTheConnectionAtOnce)
{
    ASSERT_EQ(peer_.Command("conversation silent"), "ok");
    ConnectAndGreet();
    // Refusing the first of three batched packets must stop delivery at once. The next two are not
    // read, and the close counts as the socket's own.
    sink_.onRead = [](IClientSocket*) { return false; };
    ASSERT_EQ(peer_.Command("batch 3 1 1 -"), "ok");
    ASSERT_TRUE(PumpUntilClosed());
    EXPECT_EQ(sink_.Count(tagEvent::Read), 1);
    EXPECT_FALSE(sink_.Last(tagEvent::Close)->closedByServer);
}

TEST_F(NetworkLibrary, ASinkMayReconnectOrReleaseFromItsCallbacks)
{
    ASSERT_EQ(peer_.Command("conversation silent"), "ok");
    ConnectAndGreet();
    // Reconnecting inside a read: the old receive buffer is not delivered
    // further, and refusing the old connection's packet leaves the new one be.
    sink_.onRead = [&](IClientSocket* socket) {
        // Cleared first, so the reaction runs only once, even for reads that follow the reconnect.
        sink_.onRead = nullptr;
        // CloseSocket(false) from inside a read raises no close event, which the later zero count
        // confirms. The false returned next belongs to the old connection and must not end the new
        // one.
        socket->CloseSocket(false);
        socket->ConnectAddr(Loopback(), PeerPort("HUB_PEER_TCP"));
        return false;
    };
    ASSERT_EQ(peer_.Command("batch 3 1 1 -"), "ok");
    ASSERT_TRUE(PumpUntil([&] { return sink_.Count(tagEvent::Connect) == 2; }));
    PumpUntil([] { return false; }, 200);
    EXPECT_EQ(sink_.Count(tagEvent::Read), 1);
    EXPECT_EQ(sink_.Count(tagEvent::Close), 0);
    ASSERT_EQ(peer_.Command("wait connections 2 5000"), "ok");
    ASSERT_TRUE(socket_->SendData(4, 4));
    ASSERT_EQ(peer_.Command("wait packets 2 5000"), "ok");
    // 12 bytes again: the new connection's first packet carries a fresh key.
    EXPECT_EQ(peer_.Command("packet 1"), "ok 4 4 12 -");

    // Reconnecting inside the close notification.
    sink_.onClose = [&](IClientSocket* socket) {
        sink_.onClose = nullptr;
        // Reconnecting from inside the close notification must leave a working socket, whose first
        // packet again carries a key.
        socket->ConnectAddr(Loopback(), PeerPort("HUB_PEER_TCP"));
    };
    ASSERT_EQ(peer_.Command("close"), "ok");
    ASSERT_TRUE(PumpUntil([&] { return sink_.Count(tagEvent::Connect) == 3; }));
    ASSERT_TRUE(socket_->SendData(5, 5));
    ASSERT_EQ(peer_.Command("wait packets 3 5000"), "ok");
    EXPECT_EQ(peer_.Command("packet 2"), "ok 5 5 12 -");

    // Releasing inside a read.
    sink_.onRead = [&](IClientSocket* socket) {
        socket->Release();
        // Nulled so TearDown does not release the socket a second time. The wait below also ends
        // on this.
        socket_ = nullptr;
        return true;
    };
    ASSERT_EQ(peer_.Command("batch 3 1 1 -"), "ok");
    ASSERT_TRUE(PumpUntil([&] { return socket_ == nullptr; }));
    PumpUntil([] { return false; }, 200);
    // One read from the earlier batch and one here. Releasing stops delivery of the rest of this
    // batch.
    EXPECT_EQ(sink_.Count(tagEvent::Read), 2);
    EXPECT_EQ(peer_.Command("wait closes 1 5000"), "ok");
}

// An EnumChildWindows callback. It takes the first window in this process with the notify class
// and control id 10, stores it through the LPARAM pointer, and returns FALSE to stop the
// enumeration.
BOOL CALLBACK FindTcpWindow(HWND hWnd, LPARAM found)
{
    char name[64];
    DWORD process = 0;
    GetWindowThreadProcessId(hWnd, &process);
    if (process == GetCurrentProcessId() && GetClassNameA(hWnd, name, sizeof(name)) != 0 &&
        std::string(name) == "NetworkNotifyWnd" && GetDlgCtrlID(hWnd) == 10) {
        *reinterpret_cast<HWND*>(found) = hWnd;
        return FALSE;
    }
    return TRUE;
}

// The hidden window and the socket handle of the one connection to port.
bool FindSocketWindow(unsigned short port, HWND& window, SOCKET& handle)
{
    window = nullptr;
    EnumChildWindows(GetDesktopWindow(), FindTcpWindow, reinterpret_cast<LPARAM>(&window));
    // Probes candidate handle values in steps of 4 below 0x4000 and takes the first whose peer
    // port matches. The result is true only when the window was also found.
    for (UINT_PTR candidate = 4; candidate < 0x4000; candidate += 4) {
        sockaddr_in peer{};
        int size = sizeof(peer);
        if (getpeername(SOCKET(candidate), reinterpret_cast<sockaddr*>(&peer), &size) == 0 && ntohs(peer.sin_port) == port) {
            handle = SOCKET(candidate);
            return window != nullptr;
        }
    }
    return false;
}

TEST_F(NetworkLibrary, StaleNotificationsDoNotTouchTheConnection)
{
    Connect();
    ASSERT_TRUE(socket_->SendData(1, 1));
    ASSERT_TRUE(PumpUntilReads(1));
    HWND window;
    SOCKET handle;
    ASSERT_TRUE(FindSocketWindow(PeerPort("HUB_PEER_TCP"), window, handle));
    // A read event with nothing to read, and events of a socket that is gone.
    PostMessageA(window, WM_TCP_SOCKET_NOTIFY, WPARAM(handle), WSAMAKESELECTREPLY(FD_READ, 0));
    PostMessageA(window, WM_TCP_SOCKET_NOTIFY, WPARAM(handle) + 0x1000, WSAMAKESELECTREPLY(FD_CLOSE, 0));
    PostMessageA(window, WM_TCP_SOCKET_NOTIFY, WPARAM(handle) + 0x1000, WSAMAKESELECTREPLY(FD_CONNECT, 10061));
    PumpUntil([] { return false; }, 200);
    EXPECT_EQ(sink_.Count(tagEvent::Close), 0);
    EXPECT_EQ(sink_.Count(tagEvent::Connect), 1);
    ASSERT_TRUE(socket_->SendData(2, 2));
    ASSERT_TRUE(PumpUntilReads(2));

    // A close event with "connection aborted" is not a close by the server.
    PostMessageA(window, WM_TCP_SOCKET_NOTIFY, WPARAM(handle), WSAMAKESELECTREPLY(FD_CLOSE, WSAECONNABORTED));
    ASSERT_TRUE(PumpUntilClosed());
    EXPECT_FALSE(sink_.Last(tagEvent::Close)->closedByServer);
}

// The packets of one enciphered stream as the server's side of the cipher
// reads them; stops at the first that is cut short or does not decipher.
struct tagServerPacket {
    WORD main, sub;
    std::vector<BYTE> payload;
};
// Builds a fresh server-role cipher and calls OnConnect, so the stream must begin at the
// connection's first byte, where the key travels. Each packet's size is read little-endian from
// its first two bytes. used reports how far decoding got, so a caller can check the whole stream
// was consumed.
std::vector<tagServerPacket> DecipherStream(const std::vector<BYTE>& stream, size_t& used)
{
    CPacketCipher cipher(CipherRole::Server, DefaultCipherTable(), nullptr);
    cipher.OnConnect();
    std::vector<tagServerPacket> packets;
    for (used = 0; used + PACKET_HEAD_SIZE <= stream.size();) {
        const WORD size = WORD(stream[used] | stream[used + 1] << 8);
        // Stops on a size outside the head-to-maximum range or a packet past the end of the data.
        // The remaining bytes stay unconsumed and show in used.
        if (size < PACKET_HEAD_SIZE || size > PACKET_SIZE_MAX || used + size > stream.size()) break;
        BYTE buffer[PACKET_SIZE_MAX + 4];
        std::memcpy(buffer, stream.data() + used, size);
        WORD length = 0;
        try {
            length = cipher.DecipherPacket(buffer, size, sizeof(buffer));
        } catch (const char*) {
            break;
        }
        // The head is read only after deciphering. The payload runs from the end of the head to
        // the length DecipherPacket returned.
        const tagPacketHead head = ReadPacketHead(buffer);
        packets.push_back({head.CommandInfo.wMainCmdID, head.CommandInfo.wSubCmdID,
                           std::vector<BYTE>(buffer + PACKET_HEAD_SIZE, buffer + length)});
        used += size;
    }
    return packets;
}

TEST_F(NetworkLibrary, TheSendQueueIsBoundedAndARefusedPacketLeavesTheStreamIntact)
{
    CLoopbackListener server;
    const unsigned short port = server.Listen();
    ASSERT_NE(port, 0);
    socket_ = NewSocket();
    ASSERT_TRUE(socket_->ConnectAddr(Loopback(), port));
    // Accept is polled inside the pump, so the client's connect notice and the server's accept
    // both make progress.
    ASSERT_TRUE(PumpUntil([&] { return server.Accept() && sink_.Count(tagEvent::Connect) == 1; }));
    ASSERT_EQ(sink_.Last(tagEvent::Connect)->error, 0);

    // The server reads nothing and no message is pumped, so nothing leaves
    // the queue while it fills.
    constexpr WORD kPayload = 4000;
    std::vector<BYTE> payload = Pattern(kPayload);
    size_t acceptedBytes = 0;
    WORD accepted = 0;
    for (; accepted < 4000; ++accepted) {
        // Each payload carries its index in its first two bytes, and its sub command is the index
        // too, so a lost, repeated or reordered packet shows when deciphered.
        payload[0] = BYTE(accepted), payload[1] = BYTE(accepted >> 8);
        if (!socket_->SendData(6, accepted, payload.data(), kPayload)) break;
        // The expected wire bytes. With an 8-byte head, packet 0 takes 8 + 4000 + 4 = 4012 bytes
        // and each later one 4008.
        acceptedBytes += PACKET_HEAD_SIZE + kPayload + (accepted == 0 ? 4 : 0);
    }
    ASSERT_LT(accepted, 4000) << "the queue took " << acceptedBytes << " bytes";

    // What the system took reaches the server without the client's help; the
    // rest waited in the queue, which held no more than the limit, and not
    // room for one more packet.
    std::vector<BYTE> stream;
    // Collects what the system already passed on without pumping any messages. Reading stops once
    // 300 ms pass with nothing new.
    while (server.Read(stream, 300) != 0) {
    }
    ASSERT_LT(stream.size(), acceptedBytes);
    // Bytes still held by the client. They must fit within kSendQueueLimit, yet one more packet
    // must not fit, which is why the next SendData was refused.
    const size_t queued = acceptedBytes - stream.size();
    EXPECT_LE(queued, CClientSocket::kSendQueueLimit);
    EXPECT_GT(queued + PACKET_HEAD_SIZE + kPayload, CClientSocket::kSendQueueLimit);

    // The queue drains as the server reads; then a packet after it.
    ASSERT_TRUE(PumpUntil([&] { server.Read(stream); return stream.size() >= acceptedBytes; }, 30000));
    ASSERT_TRUE(socket_->SendData(7, 7, "end", 3));
    ASSERT_TRUE(PumpUntil([&] { server.Read(stream); return stream.size() >= acceptedBytes + PACKET_HEAD_SIZE + 3; }));

    size_t used = 0;
    const std::vector<tagServerPacket> packets = DecipherStream(stream, used);
    // Every byte deciphers. The refused SendData left no partial packet in the stream, and the one
    // after it still deciphers in sequence.
    EXPECT_EQ(used, stream.size());
    ASSERT_EQ(packets.size(), size_t(accepted) + 1);
    for (WORD i = 0; i < accepted; ++i) {
        payload[0] = BYTE(i), payload[1] = BYTE(i >> 8);
        ASSERT_EQ(packets[i].sub, i);
        ASSERT_EQ(packets[i].payload, payload) << i;
    }
    EXPECT_EQ(packets.back().main, 7);
    EXPECT_EQ(packets.back().payload, (std::vector<BYTE>{'e', 'n', 'd'}));
    EXPECT_EQ(sink_.Count(tagEvent::Close), 0);
}

// Records datagram reads and error texts. With refuseFirst set, it returns false for its first
// read only.
class CDatagramSink : public CComponentObject<ILissomSocketSink> {
public:
    bool OnSocketError(const char* text) override
    {
        errors.push_back(text);
        return true;
    }
    bool OnSocketRead(tagCommand command, void* data, WORD size) override
    {
        reads.push_back({command.wMainCmdID, command.wSubCmdID});
        return !(refuseFirst && reads.size() == 1);
    }
    bool refuseFirst = false;
    std::vector<std::string> errors;
    std::vector<std::pair<WORD, WORD>> reads;
};

TEST_F(NetworkLibrary, DatagramsGoToThePeerAndOnlyItsRepliesAreTaken)
{
    auto* udp = static_cast<ILissomSocket*>(Factory("CreateLissomSocket")(ILissomSocket::kId, INTERFACE_VERSION));
    ASSERT_NE(udp, nullptr);
    CDatagramSink datagramSink;
    // A TCP sink is refused as the datagram sink, and SendData fails while no socket exists.
    EXPECT_FALSE(udp->CreateSocket(static_cast<IClientSocketSink*>(&sink_), Loopback(), PeerPort("HUB_PEER_UDP")));
    EXPECT_FALSE(udp->SendData(100, 100));
    ASSERT_TRUE(udp->CreateSocket(static_cast<ILissomSocketSink*>(&datagramSink), Loopback(), PeerPort("HUB_PEER_UDP")));

    ASSERT_TRUE(udp->SendData(100, 100, "hi", 2));
    ASSERT_EQ(peer_.Command("wait datagrams 1 5000"), "ok");
    // The peer's hex record of the first datagram: framed head then payload.
    EXPECT_EQ(peer_.Command("datagram 0"), "ok 0A0000436400640068" "69");
    std::vector<BYTE> largest = Pattern(PACKET_PAYLOAD_MAX + 1);
    // Unlike TCP, a datagram's first packet has no key, so a full PACKET_PAYLOAD_MAX payload fits,
    // and one byte more is refused.
    EXPECT_TRUE(udp->SendData(100, 1, largest.data(), PACKET_PAYLOAD_MAX));
    EXPECT_FALSE(udp->SendData(100, 1, largest.data(), PACKET_PAYLOAD_MAX + 1));

    // Another sender is not heard, not even through a datagram too large to
    // receive: that failure is not the socket's.
    ASSERT_EQ(peer_.Command("udpsend-other 9 9 hex:01"), "ok");
    ASSERT_EQ(peer_.Command("udpsend-other 9 9 fill:4992"), "ok");
    ASSERT_EQ(peer_.Command("udpsend 100 101 hex:02"), "ok");
    // Only the reply from the peer's own address is read. The other sender's small and oversized
    // datagrams raise neither a read nor an error.
    ASSERT_TRUE(PumpUntil([&] { return !datagramSink.reads.empty(); }));
    PumpUntil([] { return false; }, 200);
    ASSERT_EQ(datagramSink.reads.size(), 1u);
    EXPECT_EQ(datagramSink.reads[0], (std::pair<WORD, WORD>{100, 101}));
    EXPECT_TRUE(datagramSink.errors.empty());
    udp->Release();
}

TEST_F(NetworkLibrary, EachDatagramIsFramedIntoPackets)
{
    // Headers: 08 00 00 43 then main 100 and sub 1 or 2 (64 00 0x 00).
    const std::string one = "0800004364000100", two = "0800004364000200";
    struct Case {
        const char* name;
        std::vector<std::string> datagrams;
        bool refuse;
        size_t reads;
        const char* error;
    } cases[] = {
        {"two packets in one datagram", {one + two}, false, 2, nullptr},
        {"size 5000", {"8813004364000100"}, false, 0, "数据包太大"},
        {"mark 0x44", {"0800004464000100"}, false, 0, "数据包版本错误"},
        {"size 7", {"0700004364000100"}, false, 0, "数据包太小"},
        {"the sink refuses the first of two", {one + two}, true, 1, "网络数据包处理失败"},
        {"shorter than its size, then the rest", {"0A00004364000100AA", "BB"}, false, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new datagram socket per case. The peer is reset only after it exists, and one datagram
        // is sent and awaited before any raw datagram is sent back.
        auto* udp = static_cast<ILissomSocket*>(Factory("CreateLissomSocket")(ILissomSocket::kId, INTERFACE_VERSION));
        ASSERT_NE(udp, nullptr);
        CDatagramSink datagramSink;
        datagramSink.refuseFirst = c.refuse;
        ASSERT_TRUE(udp->CreateSocket(static_cast<ILissomSocketSink*>(&datagramSink), Loopback(), PeerPort("HUB_PEER_UDP")));
        ASSERT_EQ(peer_.Command("reset"), "ok");
        ASSERT_TRUE(udp->SendData(100, 100));
        ASSERT_EQ(peer_.Command("wait datagrams 1 5000"), "ok");
        for (const std::string& datagram : c.datagrams) ASSERT_EQ(peer_.Command("udpraw " + datagram), "ok");
        // The last datagram is always well formed. When it is read, every earlier datagram has
        // been handled, so the read and error counts are final.
        ASSERT_EQ(peer_.Command("udpraw " + two), "ok");  // a last one that always gets through
        // The last datagram is read after everything before it.
        ASSERT_TRUE(PumpUntil([&] { return datagramSink.reads.size() >= c.reads + 1; }));
        // Reads from the case's own datagrams plus the last one. A datagram with an error gives no
        // read, and a refused packet ends its datagram.
        EXPECT_EQ(datagramSink.reads.size(), c.reads + 1);
        EXPECT_EQ(datagramSink.reads.back(), (std::pair<WORD, WORD>{100, 2}));
        if (c.error != nullptr) {
            // Each failing case reports exactly one error, with the text the socket passes to
            // OnSocketError.
            ASSERT_EQ(datagramSink.errors.size(), 1u);
            EXPECT_EQ(datagramSink.errors[0], c.error);
        } else {
            EXPECT_TRUE(datagramSink.errors.empty());
        }
        udp->Release();
    }
}

}  // namespace
