// The plain-program form of a fuzz target:
//   <program> --write-seeds DIR   writes the target's seed inputs into DIR
//   <program> PATH...             runs every file (or every file of a folder)
#include "FuzzTarget.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

// Reads one file whole and passes its bytes to the target. It returns 1 only when the file could
// not be read. A property that fails inside the target aborts the whole process through FUZZ_CHECK
// instead of being counted here.
static int RunFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened leaves the stream failed but not at end of file, so only a read
    // that stopped short of the end is reported.
    if (!in.good() && !in.eof()) {
        std::fprintf(stderr, "cannot read %s\n", path.string().c_str());
        return 1;
    }
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return 0;
}

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--write-seeds") {
        fs::create_directories(argv[2]);
        int n = 0;
        for (const std::string& seed : FuzzSeeds()) {
            // Seeds are named seed-0, seed-1 and so on, in the order FuzzSeeds returns them, so
            // writing again into the same folder replaces the same files.
            std::ofstream out(fs::path(argv[2]) / ("seed-" + std::to_string(n++)), std::ios::binary);
            out.write(seed.data(), std::streamsize(seed.size()));
        }
        return 0;
    }
    int files = 0, failures = 0;
    for (int i = 1; i < argc; ++i) {
        fs::path path(argv[i]);
        if (fs::is_directory(path)) {
            // Only the folder's own regular files are run; subfolders are not entered.
            for (const auto& entry : fs::directory_iterator(path))
                if (entry.is_regular_file()) { failures += RunFile(entry.path()); ++files; }
        } else if (fs::exists(path)) {
            failures += RunFile(path);
            ++files;
        }
    }
    std::printf("replayed %d inputs\n", files);
    // Paths that do not exist are skipped without a message, so a run naming only missing paths
    // replays 0 inputs and exits with 1.
    return failures == 0 && files > 0 ? 0 : 1;
}
