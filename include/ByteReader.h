#pragma once
// The one way to read bytes that come from outside the process (packets,
// files, another process's messages): a cursor over a byte range that reads
// little-endian numbers, fixed fields and texts inside their fields, each
// read checked against what is left.
//
// A read that does not fit fails: it answers false, moves nothing, gives its
// target zero (an empty text, a null view), and leaves the reader failed.
// A failed reader has nothing left: every later read fails too, and
// IsComplete() is false, so neither a read whose answer was not looked at
// nor a loop that reads "while something is left" can carry on past a short
// input as if it had been whole. GetPosition() still tells how far the good
// reads went.
//
// Numbers are little-endian on any host; each is one load.

#include "ByteCursor.h"
#include "GbkChar.h"
#include "PlatformTypes.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class CByteReader : public CByteCursor<const BYTE> {
    template <class T, std::size_t N>
    static constexpr bool Unsigned =
        std::is_integral_v<T> && std::is_unsigned_v<T> && !std::is_same_v<T, bool> && sizeof(T) == N;
    template <class T, std::size_t N>
    static constexpr bool Signed = std::is_integral_v<T> && std::is_signed_v<T> && sizeof(T) == N;

public:
    CByteReader(const void* data, std::size_t size) : CByteCursor(static_cast<const BYTE*>(data), size) {}

    // Every byte was read and no read failed: the input was exactly as long
    // as the record read from it.
    bool IsComplete() const { return !IsFailed() && GetRemaining() == 0; }

    // Any integer type of the width serves (DWORD and uint32_t differ on
    // some hosts).
    template <class T> requires(Unsigned<T, 1>) [[nodiscard]] bool ReadU8(T& value) { return ReadLittle(value); }
    template <class T> requires(Unsigned<T, 2>) [[nodiscard]] bool ReadU16(T& value) { return ReadLittle(value); }
    template <class T> requires(Unsigned<T, 4>) [[nodiscard]] bool ReadU32(T& value) { return ReadLittle(value); }
    template <class T> requires(Unsigned<T, 8>) [[nodiscard]] bool ReadU64(T& value) { return ReadLittle(value); }
    template <class T> requires(Signed<T, 2>) [[nodiscard]] bool ReadI16(T& value) { return ReadSigned(value); }
    template <class T> requires(Signed<T, 4>) [[nodiscard]] bool ReadI32(T& value) { return ReadSigned(value); }
    template <class T> requires(Signed<T, 8>) [[nodiscard]] bool ReadI64(T& value) { return ReadSigned(value); }

    // count u32 numbers in a row, at one check.
    template <class T> requires(Unsigned<T, 4>)
    [[nodiscard]] bool ReadU32Array(std::size_t count, T* values) { return ReadLittleArray(count, values); }

    [[nodiscard]] bool Skip(std::size_t count) { return Take(count) != nullptr; }

    // A fixed field of count bytes copied to target (zeroed when it fails).
    [[nodiscard]] bool Copy(std::size_t count, void* target)
    {
        const BYTE* field = Take(count);
        if (field == nullptr) {
            if (count != 0) std::memset(target, 0, count);
            return false;
        }
        if (count != 0) std::memcpy(target, field, count);
        return true;
    }

    // A fixed field of count bytes where it lies (null when it fails). The
    // view lives as long as the bytes the reader was made over.
    [[nodiscard]] bool View(std::size_t count, const BYTE*& field)
    {
        field = Take(count);
        return field != nullptr;
    }

    // A reader over the next count bytes (a nested record, a sized block),
    // which this reader passes over.
    [[nodiscard]] bool ReadBlock(std::size_t count, CByteReader& block)
    {
        const BYTE* field = Take(count);
        block = field != nullptr ? CByteReader(field, count) : Failed();
        return field != nullptr;
    }

    // The text of a field of width bytes: up to its first NUL, never past the
    // field's end (a received field need not be terminated). The reader
    // passes over the whole field.
    [[nodiscard]] bool ReadText(std::size_t width, std::string_view& text)
    {
        const BYTE* field = Take(width);
        text = field != nullptr ? TextOf(field, width) : std::string_view();
        return field != nullptr;
    }

    // The text of a field of width bytes into target (targetSize bytes),
    // always terminated. A text too long for the target is cut before the
    // first GBK character that does not fit whole.
    [[nodiscard]] bool ReadText(std::size_t width, char* target, std::size_t targetSize)
    {
        std::string_view text;
        const bool read = ReadText(width, text);
        if (targetSize == 0) return read;
        std::size_t length = text.size() < targetSize ? text.size() : GbkCutLength(text, targetSize - 1);
        if (length != 0) std::memcpy(target, text.data(), length);
        target[length] = '\0';
        return read;
    }

    // A field as wide as the target array, into it.
    template <std::size_t N>
    [[nodiscard]] bool ReadText(char (&target)[N])
    {
        return ReadText(N, target, N);
    }

private:
    static CByteReader Failed()
    {
        CByteReader reader(nullptr, 0);
        reader.Fail();
        return reader;
    }

    template <class T>
    bool ReadLittle(T& value)
    {
        const BYTE* bytes = Take(sizeof(T));
        if (bytes == nullptr) {
            value = 0;
            return false;
        }
        std::memcpy(&value, bytes, sizeof(T));
        if constexpr (std::endian::native == std::endian::big) value = LittleEndian(value);
        return true;
    }

    template <class T>
    bool ReadLittleArray(std::size_t count, T* values)
    {
        const bool fits = count <= GetRemaining() / sizeof(T);
        const BYTE* bytes = fits ? Take(count * sizeof(T)) : nullptr;
        if (bytes == nullptr) {
            if (!fits) Fail();
            // A count no array can hold leaves nothing to clear.
            if (count != 0 && count <= SIZE_MAX / sizeof(T)) std::memset(values, 0, count * sizeof(T));
            return false;
        }
        if (count != 0) std::memcpy(values, bytes, count * sizeof(T));
        if constexpr (std::endian::native == std::endian::big)
            for (std::size_t i = 0; i < count; ++i) values[i] = LittleEndian(values[i]);
        return true;
    }

    template <class S>
    bool ReadSigned(S& value)
    {
        using U = std::make_unsigned_t<S>;
        U bits = 0;
        const bool read = ReadLittle(bits);
        value = S(bits);
        return read;
    }

    static std::string_view TextOf(const BYTE* field, std::size_t width)
    {
        const char* text = reinterpret_cast<const char*>(field);
        const void* end = width != 0 ? std::memchr(text, 0, width) : nullptr;
        return std::string_view(text, end != nullptr ? std::size_t(static_cast<const char*>(end) - text) : width);
    }
};

// A payload that must be whole records of recordSize bytes, each taken by
// read (CByteReader&, T&) -> bool: false, and no record kept, when its size
// is not a multiple of a record or a record does not read.
template <class T, class Read>
[[nodiscard]] bool ReadRecords(const void* data, std::size_t size, std::size_t recordSize, Read read,
                               std::vector<T>& records)
{
    records.clear();
    if (recordSize == 0 || size % recordSize != 0) return false;
    std::vector<T> taken(size / recordSize);
    CByteReader reader(data, size);
    for (T& record : taken) {
        CByteReader one(nullptr, 0);
        if (!reader.ReadBlock(recordSize, one) || !read(one, record) || !one.IsComplete()) return false;
    }
    records = std::move(taken);
    return true;
}
