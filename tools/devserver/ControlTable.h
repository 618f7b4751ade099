#pragma once
// The control channel's commands as a table. Each row names a command (one or
// more words: "send", "login answer error"), says what its arguments may be
// (how many, numbers and their ranges, words from a list, payloads, bytes in
// hex, the rest of the line) and has a handler that gets them checked. The
// transport and each server add rows; a line that fails a check gets
//   error usage: <the row's usage>[: <which argument must be what>]
// and no handler runs. A line that names only the first words of some rows
// gets their usage ("error usage: login answer|expect|..."), any other line
// "error unknown command". An empty line or one starting with '#' is "ok".

#include "Conversation.h"

#include <functional>
#include <string>
#include <vector>

// What one argument of a command may be.
struct tagControlArgument {
    enum class Kind {
        Word,     // one word, from the choices when there are any
        Number,   // a decimal integer from min to max
        Payload,  // "-" (empty), "fill:N" (N bytes, byte i = i * 7 + 3) or "hex:HEX"
        Hex,      // pairs of hexadecimal digits
        Text,     // the rest of the line as it stands; the last argument only
    };

    static tagControlArgument Of(Kind kind, std::string name);
    static tagControlArgument Word(std::string name, std::vector<std::string> choices = {});
    static tagControlArgument Number(std::string name, long long min, long long max);
    static tagControlArgument Payload(std::string name);
    static tagControlArgument Hex(std::string name);
    static tagControlArgument Text(std::string name);
    // The same argument, which may be left out at the end of the line and
    // then stands for fallback.
    tagControlArgument Optional(std::string fallback) const;

    Kind kind = Kind::Word;
    std::string name;  // as the usage shows it; when empty the choices stand there
    std::vector<std::string> choices;
    long long min = 0;
    long long max = 0;
    bool optional = false;
    std::string fallback;
};

// One checked argument: the text as written and what it stands for.
struct tagControlValue {
    std::string text;
    long long number = 0;  // Number
    Bytes bytes;           // Payload, Hex
};
using ControlValues = std::vector<tagControlValue>;

struct tagControlCommand {
    std::string name;
    std::vector<tagControlArgument> arguments;
    // Gets one value per argument, in order; answers the reply line.
    std::function<std::string(const ControlValues& values)> handler;
};

class CControlTable {
public:
    // The largest count, index or time in milliseconds that a line may give.
    static constexpr long long kMaxCount = 0x7FFFFFFF;
    static constexpr long long kMaxPayloadFill = 65535;

    // Rows are added before the peer serves. A name given twice or an
    // optional argument whose fallback fails its own check is a mistake of
    // the caller: std::invalid_argument.
    void Add(tagControlCommand command);
    std::string Execute(const std::string& line) const;

    static std::string Usage(const tagControlCommand& command);
    // Bytes as the channel shows them: upper-case hexadecimal, nothing for none.
    static std::string HexText(const void* data, std::size_t size);

private:
    struct tagWord {
        std::size_t begin;
        std::size_t end;
    };

    const tagControlCommand* Find(const std::vector<std::string>& words, std::size_t& nameWords) const;
    std::string GroupUsage(const std::vector<std::string>& words) const;
    static std::string Run(const tagControlCommand& command, const std::string& line,
                           const std::vector<tagWord>& words, std::size_t first);

    std::vector<tagControlCommand> m_Commands;
};
