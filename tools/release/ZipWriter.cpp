/*
 * Builds ZIP archives entirely in memory through minizip. The callbacks below give minizip a
 * growable byte buffer with a movable position, so it can seek back and patch headers it has
 * already written. Build turns backslashes in names into "/", sorts the entries and writes each
 * one deflated at level 9 with the fixed DOS time. ReadFolder gathers every regular file below a
 * folder as entries; both release commands call ReadFolder and then Build.
 */
#include "ZipWriter.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// The archive grows in memory; minizip seeks back to finish each header.
struct tagMemoryOutput {
    // bytes is the archive so far. position is where the next read or write lands, and after a
    // seek it may sit before the end.
    std::string bytes;
    std::uint64_t position = 0;
};

// No file is opened: the tagMemoryOutput passed as opaque becomes the stream handle for every
// other callback, and the filename argument is ignored.
voidpf ZCALLBACK OpenOutput(voidpf opaque, const void*, int)
{
    return opaque;
}

uLong ZCALLBACK ReadOutput(voidpf, voidpf stream, void* buffer, uLong size)
{
    auto* out = static_cast<tagMemoryOutput*>(stream);
    // A read at or past the end yields 0 bytes.
    if (out->position >= out->bytes.size()) return 0;
    uLong count = uLong(std::min<std::uint64_t>(size, out->bytes.size() - out->position));
    std::memcpy(buffer, out->bytes.data() + out->position, count);
    out->position += count;
    return count;
}

uLong ZCALLBACK WriteOutput(voidpf, voidpf stream, const void* buffer, uLong size)
{
    auto* out = static_cast<tagMemoryOutput*>(stream);
    // A write past the end grows the buffer. A write inside it overwrites, which is how minizip
    // patches headers after seeking back.
    if (out->position + size > out->bytes.size()) out->bytes.resize(out->position + size);
    std::memcpy(out->bytes.data() + out->position, buffer, size);
    out->position += size;
    return size;
}

ZPOS64_T ZCALLBACK TellOutput(voidpf, voidpf stream)
{
    return static_cast<tagMemoryOutput*>(stream)->position;
}

long ZCALLBACK SeekOutput(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto* out = static_cast<tagMemoryOutput*>(stream);
    // Any origin other than SET or CUR is taken as END. A later write beyond the end grows the
    // buffer with zero bytes up to the new position.
    std::uint64_t base = origin == ZLIB_FILEFUNC_SEEK_SET ? 0 : origin == ZLIB_FILEFUNC_SEEK_CUR ? out->position : out->bytes.size();
    out->position = base + offset;
    return 0;
}

// Nothing to release: the buffer belongs to the tagMemoryOutput local to Build.
int ZCALLBACK CloseOutput(voidpf, voidpf)
{
    return 0;
}

// The memory stream never reports an error.
int ZCALLBACK OutputError(voidpf, voidpf)
{
    return 0;
}

}  // namespace

bool CZipWriter::Build(std::vector<tagZipEntrySource> entries, std::string& archive)
{
    // Backslashes become "/" before sorting, so the order follows the final names. entries is a
    // by-value copy, so the caller's vector is unchanged.
    for (tagZipEntrySource& entry : entries) std::replace(entry.name.begin(), entry.name.end(), '\\', '/');
    std::sort(entries.begin(), entries.end(),
              [](const tagZipEntrySource& a, const tagZipEntrySource& b) { return a.name < b.name; });
    tagMemoryOutput output;
    zlib_filefunc64_def functions{OpenOutput, ReadOutput, WriteOutput, TellOutput, SeekOutput, CloseOutput, OutputError,
                                  &output};
    zipFile zip = zipOpen2_64("archive", APPEND_STATUS_CREATE, nullptr, &functions);
    if (zip == nullptr) return false;
    bool ok = true;
    for (const tagZipEntrySource& entry : entries) {
        const std::string& name = entry.name;
        zip_fileinfo info{};
        info.dosDate = kFixedDosTime;
        info.external_fa = 0x20;
        // Raw deflate (-MAX_WBITS) at level 9, with no comment, password or extra fields. Any of
        // the three calls failing stops the loop.
        ok = zipOpenNewFileInZip4_64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9, 0,
                                     -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 20, 0, 0) == ZIP_OK &&
             zipWriteInFileInZip(zip, entry.bytes.data(), unsigned(entry.bytes.size())) == ZIP_OK &&
             zipCloseFileInZip(zip) == ZIP_OK;
        if (!ok) break;
    }
    // zipClose runs even after a failed entry, so the handle is released. The archive is handed
    // out only when every entry and the close succeeded.
    ok = zipClose(zip, nullptr) == ZIP_OK && ok;
    if (ok) archive = std::move(output.bytes);
    return ok;
}

bool CZipWriter::ReadFolder(const std::string& folder, std::vector<tagZipEntrySource>& entries, std::string& error)
{
    namespace fs = std::filesystem;
    std::error_code failure;
    // Walks the folder recursively. A listing error stops the walk and is reported after the loop.
    for (fs::recursive_directory_iterator it(folder, failure), end; !failure && it != end; it.increment(failure)) {
        if (!it->is_regular_file()) continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Reading to the end sets eofbit, so that alone does not count as a read error.
        if (!in.good() && !in.eof()) {
            error = "cannot read " + it->path().string();
            return false;
        }
        // Names are relative to folder, in generic form: a file res/ui/a.png walked from folder
        // res becomes "ui/a.png".
        entries.push_back({fs::relative(it->path(), folder).generic_string(), std::move(bytes)});
    }
    if (failure) error = "cannot list " + folder + ": " + failure.message();
    return !failure;
}
