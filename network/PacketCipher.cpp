/*
 * Implements the TCP packet cipher as two layers, undone in the reverse order. Enciphering sums
 * the plain bytes from offset 4 into the check byte and substitutes each byte through the send
 * map, shifted by an offset that grows by 3 per byte. It then XORs each 32-bit word with a key
 * that every enciphered word steps. Deciphering undoes the words first and then the substitution.
 * The check byte plus all plain bytes must total zero. The client's first packet carries the fresh
 * key right after the header, and the server side strips it before deciphering.
 */
#include "PacketCipher.h"

#include "ByteReader.h"
#include "ByteWriter.h"

#include <cstring>

namespace {

void StoreSize(BYTE* buffer, WORD length)
{
    CByteWriter(buffer, sizeof(WORD)).WriteU16(length);
}

// The count of bytes that round length up to a multiple of 4: 13 gives 3, and 16 gives 0.
unsigned FillAfter(unsigned length) { return (4 - length % 4) % 4; }

// The key constants only, copied out of the table for the word loops.
struct tagKeyConstants {
    DWORD multiplier, addend, mask;
};

// Keeps the top 16 bits of word*multiplier+addend, computed in 32-bit arithmetic that wraps modulo
// 2^32.
WORD StepWord(const tagKeyConstants& k, WORD word)
{
    return WORD((DWORD(word) * k.multiplier + k.addend) >> 16);
}

DWORD StepKey(const tagKeyConstants& k, DWORD word)
{
    // Steps each 16-bit half on its own, joins them high then low, and XORs in the mask.
    return ((DWORD(StepWord(k, WORD(word >> 16))) << 16) | StepWord(k, WORD(word))) ^ k.mask;
}

}  // namespace

bool IsPermutation(const BYTE (&map)[256])
{
    bool seen[256] = {};
    for (BYTE value : map) {
        // There are 256 entries, so no repeat means each of the 256 values appears exactly once.
        if (seen[value]) return false;
        seen[value] = true;
    }
    return true;
}

bool MakeCipherTable(const BYTE (&sendMap)[256], DWORD multiplier, DWORD addend, DWORD mask,
                     DWORD initialKey, tagCipherTable& table)
{
    if (!IsPermutation(sendMap)) return false;
    for (int i = 0; i < 256; ++i) {
        table.cbSendMap[i] = sendMap[i];
        // The result is cbRecvMap[cbSendMap[x]] == x for every x. The table is written only after
        // the permutation check has passed.
        table.cbRecvMap[sendMap[i]] = BYTE(i);
    }
    table.dwKeyMultiplier = multiplier;
    table.dwKeyAddend = addend;
    table.dwKeyMask = mask;
    table.dwInitialKey = initialKey;
    return true;
}

CPacketCipher::CPacketCipher(CipherRole role, const tagCipherTable& table, KeySeedSource seedSource)
    : m_pTable(&table), m_pSeedSource(seedSource), m_Role(role)
{
    // OnClose is what zeroes the sent count that IsFirstPacket tests; OnConnect only resets
    // offsets, keys and m_bKeyReceived.
    OnClose();
}

void CPacketCipher::OnConnect()
{
    m_cbSendRound = m_cbRecvRound = 0;
    m_dwSendKey = m_dwRecvKey = m_pTable->dwInitialKey;
    m_bKeyReceived = false;
}

void CPacketCipher::OnClose()
{
    m_cbSendRound = m_cbRecvRound = 0;
    m_dwSendKey = m_dwRecvKey = 0;
    m_dwSendPacketCount = 0;
    m_bKeyReceived = false;
}

BYTE CPacketCipher::MapSendByte(BYTE data)
{
    BYTE mapped = m_pTable->cbSendMap[BYTE(data + m_cbSendRound)];
    m_cbSendRound = BYTE(m_cbSendRound + 3);
    return mapped;
}

BYTE CPacketCipher::MapRecvByte(BYTE data)
{
    // On send the offset is added before the lookup; here it is subtracted after it. This undoes
    // MapSendByte when both offsets agree.
    BYTE mapped = BYTE(m_pTable->cbRecvMap[data] - m_cbRecvRound);
    m_cbRecvRound = BYTE(m_cbRecvRound + 3);
    return mapped;
}

WORD CPacketCipher::NextKeyWord(WORD word) const
{
    return StepWord({m_pTable->dwKeyMultiplier, m_pTable->dwKeyAddend, m_pTable->dwKeyMask}, word);
}

DWORD CPacketCipher::WordKey(DWORD word) const
{
    return StepKey({m_pTable->dwKeyMultiplier, m_pTable->dwKeyAddend, m_pTable->dwKeyMask}, word);
}

DWORD CPacketCipher::FreshKey(const tagKeySeed& seed) const
{
    // The two tick readings are multiplied and the GUID parts XORed in. Data4 gives its first four
    // bytes, and the result is stepped once through WordKey.
    DWORD key = seed.dwTickFirst * seed.dwTickSecond;
    key ^= seed.guid.Data1;
    key ^= seed.guid.Data2;
    key ^= seed.guid.Data3;
    DWORD tail = 0;
    if (CByteReader(seed.guid.Data4, sizeof(seed.guid.Data4)).ReadU32(tail)) key ^= tail;
    return WordKey(key);
}

WORD CPacketCipher::EncipherPacket(BYTE* buffer, WORD length, WORD capacity)
{
    if (length < PACKET_HEAD_SIZE || length > capacity) return 0;
    const bool first = IsFirstPacket();
    // The fill counts over the enciphered part from offset 4: a length of 13 leaves 9 bytes, and a
    // fill of 3 makes 12.
    const unsigned fill = FillAfter(length - 4u);
    if (length + fill > capacity || (first && length + 4u > capacity)) return 0;

    // With a zero fill, each enciphered fill byte equals the key byte at its position. The
    // receiver can therefore rebuild those bytes without their being sent.
    std::memset(buffer + length, 0, fill);
    // The offset and map are held in locals: the buffer may alias any member.
    const BYTE* map = m_pTable->cbSendMap;
    BYTE round = m_cbSendRound;
    BYTE sum = 0;
    for (unsigned i = 4; i < length; ++i) {
        // The sum is taken over plain bytes. Negated into buffer[2], it makes the check byte plus
        // the plain bytes total zero modulo 256.
        sum = BYTE(sum + buffer[i]);
        buffer[i] = map[BYTE(buffer[i] + round)];
        round = BYTE(round + 3);
    }
    m_cbSendRound = round;
    // The size excludes the fill, which never goes on the wire.
    StoreSize(buffer, length);
    buffer[2] = BYTE(-sum);
    buffer[3] = PACKET_VERSION_MARK;

    DWORD key = m_dwSendKey;
    // The fresh key serves both directions, and it already replaces the initial key for this
    // packet's own words.
    if (first) {
        tagKeySeed seed{};
        m_pSeedSource(seed);
        key = FreshKey(seed);
        m_dwSendKey = m_dwRecvKey = key;
    }
    const DWORD freshKey = key;
    const tagKeyConstants table{m_pTable->dwKeyMultiplier, m_pTable->dwKeyAddend, m_pTable->dwKeyMask};
    // Words are read and written back in place; the fill makes whole words.
    CByteReader plain(buffer + 4, length + fill - 4u);
    CByteWriter enciphered(buffer + 4, length + fill - 4u);
    for (DWORD word; plain.ReadU32(word);) {
        word ^= key;
        enciphered.WriteU32(word);
        // The next key comes from the enciphered word, so a receiver stepping on the same received
        // bytes stays in step.
        key = StepKey(table, word);
    }
    // The key is inserted after the words were enciphered, so it travels unenciphered between the
    // header and the body, and the size grows by 4.
    if (first) {
        std::memmove(buffer + 12, buffer + 8, length - 8u);
        CByteWriter(buffer + PACKET_HEAD_SIZE, sizeof(DWORD)).WriteU32(freshKey);
        length = WORD(length + 4);
        StoreSize(buffer, length);
    }
    ++m_dwSendPacketCount;
    m_dwSendKey = key;
    return length;
}

void CPacketCipher::TakeFreshKey(BYTE* buffer, WORD& length)
{
    // The four bytes after the header are read, and the gap is closed by lowering the size by 4,
    // which undoes the client's insertion. A length below 12 fails the read and is refused with
    // the check-code text.
    CByteReader keyField(buffer + PACKET_HEAD_SIZE, length - PACKET_HEAD_SIZE);
    DWORD key = 0;
    if (!keyField.ReadU32(key)) throw kCheckCodeErrorText;
    std::memmove(buffer + 8, buffer + 12, length - 12u);
    length = WORD(length - 4);
    StoreSize(buffer, length);
    m_dwSendKey = m_dwRecvKey = key;
    m_bKeyReceived = true;
}

WORD CPacketCipher::DecipherPacket(BYTE* buffer, WORD length, WORD capacity)
{
    if (length < PACKET_HEAD_SIZE || length > capacity) throw kCheckCodeErrorText;
    // Only the first packet the server receives carries a key; once m_bKeyReceived is set, this
    // step is skipped.
    if (m_Role == CipherRole::Server && !m_bKeyReceived) TakeFreshKey(buffer, length);
    const unsigned fill = FillAfter(length);
    if (length + fill > capacity) throw kCheckCodeErrorText;

    const unsigned end = length + fill;
    const tagKeyConstants table{m_pTable->dwKeyMultiplier, m_pTable->dwKeyAddend, m_pTable->dwKeyMask};
    DWORD key = m_dwRecvKey;
    CByteReader enciphered(buffer + 4, end - 4);
    CByteWriter plain(buffer + 4, end - 4);
    for (;;) {
        // Before the last word is read, the fill positions get the key bytes at the same
        // positions, which makes that word whole again. A fill of 0 writes nothing.
        if (enciphered.GetRemaining() == 4) {
            // The sender's zero fill left the top bytes of the key.
            for (unsigned j = 0; j < fill; ++j) buffer[length + j] = BYTE(key >> (8 * (4 - fill + j)));
        }
        DWORD word;
        if (!enciphered.ReadU32(word)) break;
        plain.WriteU32(word ^ key);
        key = StepKey(table, word);
    }
    m_dwRecvKey = key;
    const BYTE* map = m_pTable->cbRecvMap;
    BYTE round = m_cbRecvRound;
    BYTE sum = buffer[2];
    // Example: plain bytes summing to 0x15 were sent with a check byte of 0xEB. 0xEB + 0x15 wraps
    // to 0; any other total throws.
    for (unsigned i = 4; i < length; ++i) {
        buffer[i] = BYTE(map[buffer[i]] - round);
        round = BYTE(round + 3);
        sum = BYTE(sum + buffer[i]);
    }
    m_cbRecvRound = round;
    if (sum != 0) throw kCheckCodeErrorText;
    return length;
}
