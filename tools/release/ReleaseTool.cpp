// The release tool, a host program:
//   release zip OUT.zip FOLDER           a deterministic archive of the folder
//   release make STAGED OUT VERSION      the update server's tree of a release
//                                        (ReleaseBuilder.h)
#include "ReleaseBuilder.h"
#include "ZipWriter.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Exit code 2 marks bad usage, the same code main uses for a bad version.
int Usage()
{
    std::fprintf(stderr, "usage: release zip OUT.zip FOLDER\n       release make STAGED OUT VERSION\n");
    return 2;
}

// Packs the folder with the same deterministic ZIP writer the release uses for res/, then writes
// the archive in one go. Any failure gives exit code 1.
int MakeArchive(const std::string& out, const std::string& folder)
{
    std::vector<tagZipEntrySource> entries;
    std::string error, archive;
    if (!CZipWriter::ReadFolder(folder, entries, error) || !CZipWriter::Build(entries, archive)) {
        // ReadFolder fills in a message on failure; Build does not, which leaves the error empty
        // and calls for the generic text.
        std::fprintf(stderr, "release: %s\n", error.empty() ? "cannot build the archive" : error.c_str());
        return 1;
    }
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file.write(archive.data(), std::streamsize(archive.size()));
    file.close();
    if (!file) {
        std::fprintf(stderr, "release: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "zip") return MakeArchive(argv[2], argv[3]);
    // Anything that is neither a four-argument "zip" nor a five-argument "make" prints the usage.
    if (argc != 5 || std::string(argv[1]) != "make") return Usage();
    std::string version = argv[4];
    // The version must be all decimal digits; ServerName puts it into each server file name.
    if (version.empty() || version.find_first_not_of("0123456789") != std::string::npos) {
        std::fprintf(stderr, "release: the version is a number\n");
        return 2;
    }
    CReleaseBuilder builder;
    if (!builder.Make(argv[2], argv[3], version)) {
        std::fprintf(stderr, "release: %s\n", builder.Error().c_str());
        return 1;
    }
    // Skipped names are warnings only: the release still succeeds with exit code 0.
    for (const std::string& name : builder.Skipped())
        std::fprintf(stderr, "release: %s left out (its name cannot carry a version)\n", name.c_str());
    // Each shipped item goes to stdout as "server-name digest size", in m_Items order.
    for (const tagReleaseItem& item : builder.Items())
        std::printf("%s %s %zu\n", item.serverName.c_str(), item.digest.c_str(), item.size);
    return 0;
}
