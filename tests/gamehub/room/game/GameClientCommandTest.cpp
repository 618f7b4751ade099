// The game client's program and command line.
#include "GameClientCommand.h"

#include <gtest/gtest.h>

namespace {

// Checks that MakeGameClientCommand accepts only a plain program name with a non-empty folder,
// joining them with one separator even when the folder ends in a backslash, quoting that path and
// appending the room token, server type and attribute switches.
TEST(GameClientCommand, TheProgramByItsFullPathQuotedFirst)
{
    struct {
        const char* folder;
        const char* program;
        const char* application;  // null: refused
        const char* line;
    } cases[] = {
        {"C:\\Program Files\\trgame", "DemoCards.exe", "C:\\Program Files\\trgame\\DemoCards.exe",
         "\"C:\\Program Files\\trgame\\DemoCards.exe\" /RoomToken:0x8-1062731404201 /ServerType:65535 /Attribute:516"},
        {"C:\\trgame\\", "Chess.EXE", "C:\\trgame\\Chess.EXE",
         "\"C:\\trgame\\Chess.EXE\" /RoomToken:0x8-1062731404201 /ServerType:65535 /Attribute:516"},
        {"C:\\trgame", "cmd.exe /c calc.exe", nullptr, ""},
        {"C:\\trgame", "..\\evil.exe", nullptr, ""},
        {"C:\\trgame", "C:\\evil.exe", nullptr, ""},
        {"C:\\trgame", "Game.bat", nullptr, ""},
        {"C:\\trgame", "\"Game.exe", nullptr, ""},
        {"C:\\trgame", "", nullptr, ""},
        {"", "Game.exe", nullptr, ""},
    };
    for (auto& c : cases) {
        tagGameClientCommand command;
        // The return must be true exactly when an application is expected; 0xFFFF is expected as
        // /ServerType:65535.
        EXPECT_EQ(MakeGameClientCommand(c.folder, c.program, "0x8-1062731404201", 0xFFFF, 516, command),
                  c.application != nullptr)
            << c.program;
        // A refused name must leave both strings empty, never a partial path.
        EXPECT_EQ(command.strApplication, c.application != nullptr ? c.application : "") << c.program;
        EXPECT_EQ(command.strCommandLine, c.line) << c.program;
    }
}

}  // namespace
