/*
 * Builds the chat command manager's save-as text and writes it to a file. Each non-null command
 * adds its name, its text to others and its text to self, each cut by gbk::CutLength to at most
 * kFieldLimit bytes before its line ending.
 */
#include "CommandFile.h"

#include "FileAccess.h"
#include "GbkText.h"

namespace {

// 511 bytes per field; the cut keeps a double-byte character whole, so a field can end a byte
// short of this.
constexpr std::size_t kFieldLimit = 511;

void AppendField(std::string& text, const std::string& field, const char* end)
{
    text.append(field, 0, gbk::CutLength(field, kFieldLimit));
    text += end;
}

}  // namespace

std::string FormatCommandFile(const std::vector<const tagChatElement*>& commands)
{
    std::string text;
    for (const tagChatElement* command : commands) {
        // Null entries add no lines, so a list of only nulls gives an empty file.
        if (command == nullptr) continue;
        AppendField(text, command->strName, "\r\n");
        AppendField(text, command->strToOther, "\r\n");
        AppendField(text, command->strToSelf, "\r\n\r\n");
    }
    return text;
}

bool WriteCommandFile(const char* path, const std::vector<const tagChatElement*>& commands)
{
    std::string text = FormatCommandFile(commands);
    return common::ReplaceFileContents(path, text.data(), text.size());
}
