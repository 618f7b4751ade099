#pragma once
// The sockets of the network library as its users see them: the TCP
// connection and the datagram socket, each with the callback interface its
// user implements. Objects come from the library's factory exports
// (CreateClientSocket, CreateSeniorSocket, CreateLissomSocket).

#include "IUnknownEx.h"
#include "PacketHead.h"
#include "WindowMessages.h"

struct IClientSocket;

struct IClientSocketSink : public IUnknownEx {
    static constexpr GUID kId{0x55FCF8AA, 0x526A, 0x44C2, {0x9A, 0xD1, 0x04, 0x0E, 0x07, 0xD6, 0x8A, 0x2A}};

    // The result of a connect request; the return value is ignored.
    virtual bool OnSocketConnect(int error, const char* text, IClientSocket* socket) = 0;
    // One packet; data is valid only during the call. False ends the connection.
    virtual bool OnSocketRead(tagCommand command, void* data, WORD size, IClientSocket* socket) = 0;
    // The connection ended; the return value is ignored.
    virtual bool OnSocketClose(IClientSocket* socket, bool closedByServer) = 0;
};

struct IClientSocket : public IUnknownEx {
    static constexpr GUID kId{0x8B0E3918, 0x5139, 0x48DA, {0xBF, 0x40, 0xBA, 0x95, 0xAD, 0xCE, 0x59, 0x64}};

    virtual bool CloseSocket(bool notify) = 0;
    virtual bool SetSocketSink(IUnknownEx* sink) = 0;
    virtual bool ConnectHost(const char* host, WORD port) = 0;
    // ipv4 in network byte order, port in host order. Failures other than an
    // unresolved address are raised as C-strings.
    virtual bool ConnectAddr(DWORD ipv4, WORD port) = 0;
    virtual bool SendData(WORD main, WORD sub, const void* data, WORD size) = 0;
    virtual bool SendData(WORD main, WORD sub) = 0;
};

struct ILissomSocketSink : public IUnknownEx {
    static constexpr GUID kId{0x0288824A, 0xEFCC, 0x4938, {0x8B, 0xAA, 0x3E, 0xF7, 0x71, 0xD1, 0xA8, 0x61}};

    virtual bool OnSocketError(const char* text) = 0;
    virtual bool OnSocketRead(tagCommand command, void* data, WORD size) = 0;
};

struct ILissomSocket : public IUnknownEx {
    static constexpr GUID kId{0xE3B6E16F, 0x33F2, 0x4A17, {0x83, 0x8A, 0xB9, 0xFF, 0x6C, 0xBF, 0xF0, 0xEB}};

    virtual bool CloseSocket() = 0;
    // ipv4 in network byte order, port in host order.
    virtual bool CreateSocket(IUnknownEx* sink, DWORD ipv4, WORD port) = 0;
    virtual bool SendData(WORD main, WORD sub, const void* data, WORD size) = 0;
    virtual bool SendData(WORD main, WORD sub) = 0;
};
