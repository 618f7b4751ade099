/*
 * Runs one skinart drawing command. It checks that argv names this command's flag, loads the font,
 * creates the output folder, hands both to the draw callback and turns the callback's result into
 * an exit code.
 */
#include "ArtCommand.h"

#include <cstdio>
#include <string>

int RunFolderArtCommand(int argc, char** argv, const char* flag, const char* what,
                        const std::function<bool(TextPainter& text, const std::filesystem::path& folder)>& draw)
{
    // -1 means the flag is not this command's, leaving the arguments for another command to claim.
    if (argc < 2 || std::string(argv[1]) != flag) return -1;
    if (argc != 4) {
        std::fprintf(stderr, "usage: skinart %s <font file> <folder>\n", flag);
        return 2;
    }
    TextPainter text(argv[2]);
    if (!text.Ok()) {
        std::fprintf(stderr, "skinart: cannot read font %s\n", argv[2]);
        return 1;
    }
    std::filesystem::path folder = argv[3];
    // Without an error_code argument this overload throws if the folder cannot be created.
    std::filesystem::create_directories(folder);
    bool ok = draw(text, folder);
    if (!ok) std::fprintf(stderr, "skinart: cannot write %s into %s\n", what, argv[3]);
    return ok ? 0 : 1;
}
