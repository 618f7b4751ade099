#pragma once
// The counterpart of CByteReader for what the system sends or stores: a
// cursor over a caller's buffer that writes little-endian numbers, bytes and
// texts into fixed fields, each write checked against the room left.
//
// A write that does not fit writes nothing and leaves the writer failed;
// every later write fails too. Callers that size the buffer for the record
// check IsFailed() once at the end; nothing partly written is ever taken for
// a whole record, since GetPosition() stays where the failed write began.

#include "ByteCursor.h"
#include "GbkChar.h"
#include "PlatformTypes.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

class CByteWriter : public CByteCursor<BYTE> {
public:
    CByteWriter(void* buffer, std::size_t capacity) : CByteCursor(static_cast<BYTE*>(buffer), capacity) {}

    bool WriteU8(BYTE value) { return WriteLittle(value); }
    bool WriteU16(WORD value) { return WriteLittle(value); }
    bool WriteU32(DWORD value) { return WriteLittle(value); }
    bool WriteU64(std::uint64_t value) { return WriteLittle(value); }
    bool WriteI16(std::int16_t value) { return WriteLittle(std::uint16_t(value)); }
    bool WriteI32(std::int32_t value) { return WriteLittle(std::uint32_t(value)); }
    bool WriteI64(std::int64_t value) { return WriteLittle(std::uint64_t(value)); }

    bool Write(const void* data, std::size_t count)
    {
        BYTE* field = Take(count);
        if (field != nullptr && count != 0) std::memcpy(field, data, count);
        return field != nullptr;
    }

    bool Fill(std::size_t count, BYTE value = 0)
    {
        BYTE* field = Take(count);
        if (field != nullptr && count != 0) std::memset(field, value, count);
        return field != nullptr;
    }

    // A text into a field of width bytes: at most width - 1 bytes of it, cut
    // before the first GBK character that does not fit whole, then NULs to
    // the field's end.
    bool WriteText(std::string_view text, std::size_t width)
    {
        BYTE* field = Take(width);
        if (field == nullptr || width == 0) return field != nullptr;
        std::size_t length = text.size() < width ? text.size() : GbkCutLength(text, width - 1);
        if (length != 0) std::memcpy(field, text.data(), length);
        std::memset(field + length, 0, width - length);
        return true;
    }

private:
    template <class T>
    bool WriteLittle(T value)
    {
        static_assert(std::is_unsigned_v<T>);
        BYTE* bytes = Take(sizeof(T));
        if (bytes == nullptr) return false;
        if constexpr (std::endian::native == std::endian::big) value = LittleEndian(value);
        std::memcpy(bytes, &value, sizeof(T));
        return true;
    }
};
