// Drives the checked byte reader with a script of reads over arbitrary bytes
// and holds each answer against a plain model of the cursor: a read succeeds
// exactly when its bytes are left, hands out only bytes of the input, moves
// the cursor by its width, and after the first failure nothing succeeds.
//
// Input: u8 count of script steps, then per step u8 kind and u8 width, then
// the bytes the reader runs over.
#include "ByteReader.h"
#include "ByteWriter.h"
#include "FuzzTarget.h"

#include <cstring>
#include <type_traits>

namespace {

enum Kind : BYTE { U8, U16, U32, U64, I16, I32, I64, SKIP, COPY, VIEW, TEXT, FIELD, BLOCK, ARRAY, KIND_COUNT };

// The model's little-endian value, gathered from the top byte down.
std::uint64_t Model(const BYTE* bytes, std::size_t width)
{
    std::uint64_t value = 0;
    for (std::size_t i = width; i-- > 0;) value = (value << 8) | bytes[i];
    return value;
}

std::size_t FixedWidth(BYTE kind, BYTE width)
{
    switch (kind) {
    case U8: return 1;
    case U16: case I16: return 2;
    case U32: case I32: return 4;
    case U64: case I64: return 8;
    case ARRAY: return std::size_t(width) * 4;
    default: return width;
    }
}

template <class T, bool (CByteReader::*Read)(T&)>
bool Number(CByteReader& reader, const BYTE* field, bool fits)
{
    T value;
    const bool read = (reader.*Read)(value);
    FUZZ_CHECK(read == fits);
    FUZZ_CHECK(std::uint64_t(std::make_unsigned_t<T>(value)) == (read ? Model(field, sizeof(T)) : 0));
    return read;
}

// One step: the reader must succeed exactly when the model says the bytes
// fit, and hand out the bytes at the model's position.
bool Step(CByteReader& reader, BYTE kind, BYTE width, const BYTE* field, bool fits)
{
    bool read = false;
    switch (kind) {
    case U8: return Number<BYTE, &CByteReader::ReadU8<BYTE>>(reader, field, fits);
    case U16: return Number<WORD, &CByteReader::ReadU16<WORD>>(reader, field, fits);
    case U32: return Number<DWORD, &CByteReader::ReadU32<DWORD>>(reader, field, fits);
    case U64: return Number<std::uint64_t, &CByteReader::ReadU64<std::uint64_t>>(reader, field, fits);
    case I16: return Number<std::int16_t, &CByteReader::ReadI16<std::int16_t>>(reader, field, fits);
    case I32: return Number<std::int32_t, &CByteReader::ReadI32<std::int32_t>>(reader, field, fits);
    case I64: return Number<std::int64_t, &CByteReader::ReadI64<std::int64_t>>(reader, field, fits);
    case SKIP:
        read = reader.Skip(width);
        FUZZ_CHECK(read == fits);
        return read;
    case COPY: {
        BYTE target[256];
        read = reader.Copy(width, target);
        FUZZ_CHECK(read == fits);
        for (std::size_t i = 0; i < width; ++i) FUZZ_CHECK(target[i] == (read ? field[i] : 0));
        return read;
    }
    case VIEW: {
        const BYTE* view = nullptr;
        read = reader.View(width, view);
        FUZZ_CHECK(read == fits);
        FUZZ_CHECK(read ? view == field : view == nullptr);
        return read;
    }
    case TEXT: {
        std::string_view text;
        read = reader.ReadText(width, text);
        FUZZ_CHECK(read == fits);
        if (!read) {
            FUZZ_CHECK(text.empty());
            return read;
        }
        // Inside the field, no NUL in it, and it ends at a NUL or the field's end.
        FUZZ_CHECK(text.data() == reinterpret_cast<const char*>(field) && text.size() <= width);
        FUZZ_CHECK(text.find('\0') == std::string_view::npos);
        FUZZ_CHECK(text.size() == width || field[text.size()] == 0);
        return read;
    }
    case FIELD: {
        // A target smaller than the field: width / 2 + 1 bytes.
        char target[130];
        const std::size_t room = width / 2 + 1;
        std::memset(target, 'Q', sizeof(target));
        read = reader.ReadText(width, target, room);
        FUZZ_CHECK(read == fits);
        const std::size_t length = std::strlen(target);
        FUZZ_CHECK(length < room && target[room] == 'Q');
        if (!read) {
            FUZZ_CHECK(length == 0);
            return read;
        }
        std::string_view whole(reinterpret_cast<const char*>(field), width);
        whole = whole.substr(0, whole.find('\0'));
        FUZZ_CHECK(whole.substr(0, length) == std::string_view(target, length));
        FUZZ_CHECK(length == whole.size() || length == GbkCutLength(whole, room - 1));
        return read;
    }
    case ARRAY: {
        DWORD values[255];
        read = reader.ReadU32Array(width, values);
        FUZZ_CHECK(read == fits);
        for (std::size_t i = 0; i < width; ++i) FUZZ_CHECK(values[i] == (read ? Model(field + 4 * i, 4) : 0));
        return read;
    }
    case BLOCK: {
        CByteReader block(nullptr, 0);
        read = reader.ReadBlock(width, block);
        FUZZ_CHECK(read == fits);
        FUZZ_CHECK(block.GetRemaining() == (read ? width : 0));
        // A block hands out its own bytes and stops at its end.
        WORD v;
        const bool inner = block.ReadU16(v);
        FUZZ_CHECK(inner == (read && width >= 2));
        if (inner) FUZZ_CHECK(v == Model(field, 2));
        return read;
    }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size)
{
    if (size < 1) return 0;
    const std::size_t steps = input[0];
    if (size < 1 + 2 * steps) return 0;
    const BYTE* script = input + 1;
    const BYTE* data = input + 1 + 2 * steps;
    const std::size_t dataSize = size - 1 - 2 * steps;

    CByteReader reader(data, dataSize);
    std::size_t at = 0;
    bool failed = false;
    for (std::size_t i = 0; i < steps; ++i) {
        const BYTE kind = BYTE(script[2 * i] % KIND_COUNT), width = BYTE(script[2 * i + 1]);
        const std::size_t need = FixedWidth(kind, width);
        const bool fits = !failed && need <= dataSize - at;
        const bool read = Step(reader, kind, width, data + at, fits);
        if (read) at += need;
        failed = failed || !read;
        FUZZ_CHECK(reader.GetPosition() == at);
        FUZZ_CHECK(reader.IsFailed() == failed);
        FUZZ_CHECK(reader.GetRemaining() == (failed ? 0 : dataSize - at));
    }
    FUZZ_CHECK(reader.IsComplete() == (!failed && at == dataSize));
    return 0;
}

std::vector<std::string> FuzzSeeds()
{
    std::vector<std::string> seeds;
    // A script and the bytes it runs over, written by the system's writer.
    auto add = [&](std::initializer_list<std::pair<Kind, BYTE>> script, auto fill) {
        BYTE buffer[512];
        CByteWriter writer(buffer, sizeof(buffer));
        writer.WriteU8(BYTE(script.size()));
        for (const auto& [kind, width] : script) writer.WriteU8(kind), writer.WriteU8(width);
        fill(writer);
        seeds.emplace_back(reinterpret_cast<const char*>(buffer), writer.GetPosition());
    };
    // A packet head and a short room record: numbers, a text field, a score.
    add({{U16, 0}, {U8, 0}, {U8, 0}, {U16, 0}, {U16, 0}, {FIELD, 32}, {I64, 0}, {I32, 0}}, [](CByteWriter& w) {
        w.WriteU16(48), w.WriteU8(0), w.WriteU8(0x43), w.WriteU16(2), w.WriteU16(100);
        w.WriteText("\xCD\xE6\xBC\xD2" "player", 32);
        w.WriteI64(-1234567890123), w.WriteI32(-7);
    });
    // Reads that run past the end, then a read after the failure.
    add({{U32, 0}, {U64, 0}, {U8, 0}}, [](CByteWriter& w) { w.WriteU32(0xDEADBEEF), w.WriteU16(1); });
    // Sized blocks, a skip, a view and a copy, as the archive's extra fields are walked.
    add({{BLOCK, 5}, {SKIP, 2}, {VIEW, 3}, {COPY, 4}, {TEXT, 6}, {ARRAY, 2}}, [](CByteWriter& w) {
        w.WriteU16(0x5455), w.WriteU8(1), w.WriteU16(0), w.Fill(2, 0xAA), w.Write("abc", 3), w.WriteU32(7);
        w.Write("no nul", 6), w.WriteU32(1), w.WriteU32(0xFFFFFFFF);
    });
    // A field without a NUL whose last character is cut by a small target.
    add({{FIELD, 9}, {FIELD, 4}}, [](CByteWriter& w) { w.Write("abc\xD6\xD0\xB9\xFA\x81\x41", 9), w.Write("a\x81", 2); });
    return seeds;
}
