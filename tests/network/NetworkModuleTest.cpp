// network.dll loaded and freed again and again under Wine: between its
// sockets' lives it holds nothing of the process's (Windows Sockets not
// started, no window class), and a freed library leaves nothing behind. The
// program never starts Windows Sockets itself: only the library's sockets do.
#include "LoopbackListener.h"
#include "ModuleFolders.h"
#include "SocketInterface.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ModuleFactory = void* (*)(const IID&, DWORD);

bool WinsockStarted()
{
    SOCKET probe = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (probe == INVALID_SOCKET) return WSAGetLastError() != WSANOTINITIALISED;
    closesocket(probe);
    return true;
}

bool SocketClassRegistered(HINSTANCE module)
{
    WNDCLASSEXA info{};
    info.cbSize = sizeof(info);
    return GetClassInfoExA(module, "NetworkNotifyWnd", &info) != FALSE;
}

class CConnectSink : public CComponentObject<IClientSocketSink> {
public:
    bool OnSocketConnect(int error, const char*, IClientSocket*) override
    {
        connects.push_back(error);
        return true;
    }
    bool OnSocketRead(tagCommand, void*, WORD, IClientSocket*) override { return true; }
    bool OnSocketClose(IClientSocket*, bool) override { return true; }
    std::vector<int> connects;
};

class CDatagramSink : public CComponentObject<ILissomSocketSink> {
public:
    bool OnSocketError(const char*) override { return true; }
    bool OnSocketRead(tagCommand, void*, WORD) override { return true; }
};

// What a round could leave behind: handles (a leaked one holds its slot, so
// the next new handle's value rises) and committed private memory.
struct tagUsage {
    UINT_PTR nextHandle = 0;
    SIZE_T committed = 0;
};

tagUsage ProcessUsage()
{
    tagUsage usage;
    HANDLE probe = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    usage.nextHandle = reinterpret_cast<UINT_PTR>(probe);
    CloseHandle(probe);
    MEMORY_BASIC_INFORMATION region;
    for (const char* at = nullptr; VirtualQuery(at, &region, sizeof(region)) == sizeof(region);) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) usage.committed += region.RegionSize;
        const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        if (next <= at) break;
        at = next;
    }
    return usage;
}

class NetworkModule : public ::testing::Test {
protected:
    // The framework stays loaded, as in every real host (the lobby links it):
    // what its own first load takes from the process (system libraries it
    // pulls in) is not the network library's to give back.
    static void SetUpTestSuite()
    {
        char framework[MAX_PATH];
        ASSERT_TRUE(ProgramFolderPath("hubframe.dll", framework, sizeof(framework)));
        ASSERT_NE(LoadLibraryA(framework), nullptr);
    }

    void SetUp() override { ASSERT_TRUE(ProgramFolderPath("network.dll", path_, sizeof(path_))); }

    // Loads the library; nothing of the process is taken before a socket lives.
    void Load()
    {
        module_ = LoadLibraryA(path_);
        ASSERT_NE(module_, nullptr);
        EXPECT_FALSE(WinsockStarted());
        EXPECT_FALSE(SocketClassRegistered(module_));
    }

    void* Create(const char* factory, const GUID& iid)
    {
        auto create = reinterpret_cast<ModuleFactory>(reinterpret_cast<void*>(GetProcAddress(module_, factory)));
        return create != nullptr ? create(iid, INTERFACE_VERSION) : nullptr;
    }

    // Frees the library; its class and its start of Windows Sockets are gone.
    void Free()
    {
        EXPECT_FALSE(WinsockStarted());
        EXPECT_FALSE(SocketClassRegistered(module_));
        ASSERT_TRUE(FreeLibrary(module_));
        EXPECT_EQ(GetModuleHandleA(path_), nullptr) << "the library stayed loaded";
        EXPECT_FALSE(SocketClassRegistered(module_));
        EXPECT_FALSE(WinsockStarted());
    }

    // One round: the library's sockets used in one of three ways, then freed.
    void Round(int kind)
    {
        Load();
        CConnectSink sink;
        auto* tcp = static_cast<IClientSocket*>(Create("CreateSeniorSocket", IClientSocket::kId));
        ASSERT_NE(tcp, nullptr);
        EXPECT_TRUE(WinsockStarted());
        EXPECT_TRUE(SocketClassRegistered(module_));
        ASSERT_TRUE(tcp->SetSocketSink(static_cast<IClientSocketSink*>(&sink)));
        if (kind == 1) {
            // Connected, a packet sent, and a datagram socket beside it.
            CLoopbackListener server;
            const unsigned short port = server.Listen();
            ASSERT_NE(port, 0);
            ASSERT_TRUE(tcp->ConnectAddr(htonl(INADDR_LOOPBACK), port));
            ASSERT_TRUE(PumpUntil([&] { return server.Accept() && !sink.connects.empty(); }));
            EXPECT_EQ(sink.connects[0], 0);
            EXPECT_TRUE(tcp->SendData(1, 1));
            CDatagramSink datagramSink;
            auto* udp = static_cast<ILissomSocket*>(Create("CreateLissomSocket", ILissomSocket::kId));
            ASSERT_NE(udp, nullptr);
            ASSERT_TRUE(udp->CreateSocket(static_cast<ILissomSocketSink*>(&datagramSink), htonl(INADDR_LOOPBACK), port));
            EXPECT_TRUE(udp->SendData(1, 1));
            udp->Release();
            // The class and Windows Sockets stay while the TCP socket lives.
            EXPECT_TRUE(WinsockStarted());
            EXPECT_TRUE(SocketClassRegistered(module_));
        } else if (kind == 2) {
            // Released while its connection is still under way.
            ASSERT_TRUE(tcp->ConnectAddr(htonl(INADDR_LOOPBACK), 9));
        }
        tcp->Release();
        PumpUntil([] { return false; }, 20);
        EXPECT_TRUE(sink.connects.size() <= 1);
        Free();
    }

    char path_[MAX_PATH] = {};
    HMODULE module_ = nullptr;
};

TEST_F(NetworkModule, EachFreeLeavesNothingBehindAndNothingGrowsOverTheRounds)
{
    constexpr int kWarmRounds = 6, kRounds = 60;
    tagUsage warm;
    for (int round = 0; round < kRounds && !HasFatalFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Round(round % 3);
        if (round + 1 == kWarmRounds) warm = ProcessUsage();
    }
    const tagUsage last = ProcessUsage();
    EXPECT_LE(last.nextHandle, warm.nextHandle);
    // Allocators keep some memory; a leak of a round's worth would show.
    EXPECT_LE(last.committed, warm.committed + (256u << 10)) << warm.committed << " then " << last.committed;
}

}  // namespace
