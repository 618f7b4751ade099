#pragma once
// The cursor under CByteReader and CByteWriter: a position inside a byte
// range that only moves forward, by fields that fit. A field that does not
// fit leaves the cursor failed: nothing is left, so every later field fails,
// while the position stays where the failed one began.

#include "PlatformTypes.h"

#include <cstddef>
#include <type_traits>

// A number's bytes turned round, for a host that keeps numbers big-endian:
// the wire and the files of the system are little-endian.
template <class T>
constexpr T LittleEndian(T value)
{
    static_assert(std::is_unsigned_v<T>);
    T turned = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        turned = T(turned | T((value >> (8 * i)) & 0xFF) << (8 * (sizeof(T) - 1 - i)));
    return turned;
}

template <class Byte>
class CByteCursor {
public:
    // Bytes passed so far, from the start of the range.
    std::size_t GetPosition() const { return m_nPosition; }
    // Bytes left; 0 once a field has failed.
    std::size_t GetRemaining() const { return m_nLimit - m_nPosition; }
    bool IsFailed() const { return m_bFailed; }

protected:
    CByteCursor(Byte* data, std::size_t size)
        : m_pcbData(data), m_nPosition(0), m_nLimit(data != nullptr ? size : 0), m_bFailed(false)
    {
    }

    // The next count bytes, or null (and the cursor failed) when fewer are
    // left; a failed cursor gives nothing, not even an empty field.
    Byte* Take(std::size_t count)
    {
        if (m_bFailed || count > m_nLimit - m_nPosition) {
            Fail();
            return nullptr;
        }
        Byte* field = m_pcbData + m_nPosition;
        m_nPosition += count;
        return field;
    }

    void Fail()
    {
        m_nLimit = m_nPosition;
        m_bFailed = true;
    }

private:
    Byte* m_pcbData;
    std::size_t m_nPosition;
    std::size_t m_nLimit;
    bool m_bFailed;
};
