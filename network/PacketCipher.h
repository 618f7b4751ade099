#pragma once
// The packet cipher of the TCP connections: byte substitution with a running
// offset, then 32-bit words XORed with a key that each enciphered word
// renews. Portable: the fresh key's sources (a GUID and two tick counts) come
// from the caller, so that tests can fix them and the platform peer can share
// the code.

#include "PacketHead.h"
#include "PlatformTypes.h"

// The substitution maps and key constants; both ends of a connection must
// hold the same values.
struct tagCipherTable {
    BYTE cbSendMap[256];
    BYTE cbRecvMap[256];  // the inverse of cbSendMap
    DWORD dwKeyMultiplier;
    DWORD dwKeyAddend;
    DWORD dwKeyMask;
    DWORD dwInitialKey;
};

// The connection's table (the one source of the constant values).
const tagCipherTable& DefaultCipherTable();

// A table from a send map; the receive map is derived as its inverse. A map
// that is not a permutation gives false and leaves table untouched.
bool MakeCipherTable(const BYTE (&sendMap)[256], DWORD multiplier, DWORD addend, DWORD mask,
                     DWORD initialKey, tagCipherTable& table);
bool IsPermutation(const BYTE (&map)[256]);

// What the fresh key of a connection's first packet is made from.
struct tagKeySeed {
    GUID guid;
    DWORD dwTickFirst;
    DWORD dwTickSecond;
};
using KeySeedSource = void (*)(tagKeySeed& seed);

// The client adds the fresh key to its first packet; the server takes it from
// the first packet it receives and never adds one.
enum class CipherRole { Client, Server };

inline constexpr const char* kCheckCodeErrorText = "数据包效验码错误";

class CPacketCipher {
public:
    CPacketCipher(CipherRole role, const tagCipherTable& table, KeySeedSource seedSource);

    // A new connection: offsets 0, keys initial.
    void OnConnect();
    // The end of a connection: offsets, keys and the count of packets sent 0.
    void OnClose();

    BYTE MapSendByte(BYTE data);
    BYTE MapRecvByte(BYTE data);
    WORD NextKeyWord(WORD word) const;
    // The key that follows an enciphered 32-bit word.
    DWORD WordKey(DWORD word) const;
    DWORD FreshKey(const tagKeySeed& seed) const;

    // Enciphers in place a packet whose header has its command words set and
    // returns its length on the wire; 0 when length is below a header or the
    // packet (with its fill and a first packet's key) does not fit capacity.
    WORD EncipherPacket(BYTE* buffer, WORD length, WORD capacity);
    // Deciphers in place a received packet of the length in its size field
    // and returns its length (the server's first packet loses its key); throws
    // kCheckCodeErrorText when the check byte does not match or the packet
    // cannot be a packet of this connection.
    WORD DecipherPacket(BYTE* buffer, WORD length, WORD capacity);

    DWORD GetSendKey() const { return m_dwSendKey; }
    DWORD GetRecvKey() const { return m_dwRecvKey; }
    BYTE GetSendOffset() const { return m_cbSendRound; }
    BYTE GetRecvOffset() const { return m_cbRecvRound; }
    DWORD GetSendPacketCount() const { return m_dwSendPacketCount; }
    bool IsFirstPacket() const { return m_Role == CipherRole::Client && m_dwSendPacketCount == 0; }
    // The server's side: the client's fresh key has come in.
    bool HasReceivedKey() const { return m_bKeyReceived; }

private:
    void TakeFreshKey(BYTE* buffer, WORD& length);

    const tagCipherTable* m_pTable;
    KeySeedSource m_pSeedSource;
    CipherRole m_Role;
    bool m_bKeyReceived;
    BYTE m_cbSendRound;
    BYTE m_cbRecvRound;
    DWORD m_dwSendKey;
    DWORD m_dwRecvKey;
    DWORD m_dwSendPacketCount;
};
