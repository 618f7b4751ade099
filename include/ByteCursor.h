#pragma once
// The cursor under CByteReader and CByteWriter: a position inside a byte
// range that only moves forward, by fields that fit. A field that does not
// fit leaves the cursor failed: nothing is left, so every later field fails,
// while the position stays where the failed one began.

#include "PlatformTypes.h"

#include <cstddef>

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
