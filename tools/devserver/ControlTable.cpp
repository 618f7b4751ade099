/*
 * Parses control lines against a table of command rows and runs the matching row's handler.
 * Execute splits the line into blank-separated words and keeps each word's offsets. Find then
 * picks the row whose multi-word name matches the most leading words. Run counts and checks the
 * remaining words against that row's arguments with Check, then calls the handler with one value
 * per argument. When no row matches, GroupUsage lists what may follow the longest shared prefix;
 * Usage and Expected build the error text.
 */
#include "ControlTable.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

namespace {

// std::isspace is defined only for values representable as unsigned char (or EOF). The cast covers
// bytes above 0x7F, such as those in GBK text.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string Join(const std::vector<std::string>& parts, const char* separator)
{
    std::string joined;
    // The separator is added only once something has been joined, so Join({"a","b"}, "|") is
    // "a|b", and a leading empty part adds none: Join({"","b"}, "|") is "b".
    for (const std::string& part : parts) joined += (joined.empty() ? "" : separator) + part;
    return joined;
}

// Decimal digits with an optional '-', nothing else.
bool ParseNumber(const std::string& text, long long& value)
{
    const char* last = text.data() + text.size();
    // from_chars takes an optional '-' but no '+', spaces or prefix. Requiring end == last refuses
    // trailing text such as "12x", and out-of-range values give an error instead of wrapping.
    auto [end, error] = std::from_chars(text.data(), last, value);
    return !text.empty() && error == std::errc() && end == last;
}

bool ParseHex(const std::string& text, Bytes& bytes)
{
    // "0aFF" gives {0x0A, 0xFF}. An empty string passes both checks and yields no bytes, and
    // odd-length text is refused before bytes is touched.
    if (text.size() % 2 != 0) return false;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return false;
    bytes.clear();
    // Each pair is converted on its own; the all-digits check above means every substring is valid
    // hex for stoi.
    for (std::size_t i = 0; i < text.size(); i += 2) bytes.push_back(BYTE(std::stoi(text.substr(i, 2), nullptr, 16)));
    return true;
}

bool ParsePayload(const std::string& text, Bytes& bytes)
{
    bytes.clear();
    // "-" is the empty payload, and bytes was already cleared.
    if (text == "-") return true;
    if (text.rfind("hex:", 0) == 0) return ParseHex(text.substr(4), bytes);
    long long count = 0;
    // Anything that is neither "hex:" nor "fill:N" with N from 0 to kMaxPayloadFill is refused.
    if (text.rfind("fill:", 0) != 0 || !ParseNumber(text.substr(5), count) || count < 0 ||
        count > CControlTable::kMaxPayloadFill)
        return false;
    // Byte i is i * 7 + 3 kept to its low 8 bits, so bytes 0, 1 and 2 are 3, 10 and 17, and byte
    // 37 is 262 - 256 = 6.
    for (long long i = 0; i < count; ++i) bytes.push_back(BYTE(i * 7 + 3));
    return true;
}

std::vector<std::string> NameWords(const std::string& name)
{
    std::vector<std::string> words;
    // Splits on single spaces; the <= bound makes an empty name one empty word. For "a b": "a"
    // ends at 1, "b" runs from 2 to 3, and begin 4 stops the loop.
    for (std::size_t begin = 0; begin <= name.size();) {
        std::size_t end = std::min(name.find(' ', begin), name.size());
        words.push_back(name.substr(begin, end - begin));
        begin = end + 1;
    }
    return words;
}

bool StartsWith(const std::vector<std::string>& words, const std::vector<std::string>& prefix, std::size_t count)
{
    // Compares only the first count words; false when either side is shorter than count.
    return count <= words.size() && count <= prefix.size() && std::equal(prefix.begin(), prefix.begin() + count, words.begin());
}

bool Check(const tagControlArgument& argument, const std::string& text, tagControlValue& value)
{
    using Kind = tagControlArgument::Kind;
    // The text is stored whatever the outcome, so handlers see each argument as written.
    value.text = text;
    switch (argument.kind) {
    case Kind::Word:
        // A Word with no choices accepts any word.
        return argument.choices.empty() ||
               std::find(argument.choices.begin(), argument.choices.end(), text) != argument.choices.end();
    case Kind::Number:
        // Both bounds are inclusive; number is written even when the value is then refused as out
        // of range.
        return ParseNumber(text, value.number) && value.number >= argument.min && value.number <= argument.max;
    case Kind::Payload:
        return ParsePayload(text, value.bytes);
    case Kind::Hex:
        return ParseHex(text, value.bytes);
    case Kind::Text:
        return true;
    }
    // Reached only for a kind value outside the listed ones.
    return false;
}

// What the argument must be, after the usage; nothing when the usage already
// shows it (an argument named by its choices).
std::string Expected(const tagControlArgument& argument)
{
    using Kind = tagControlArgument::Kind;
    // An unnamed argument is shown by its choices in the usage, so it needs no explanation.
    if (argument.name.empty()) return {};
    const std::string lead = ": " + argument.name + " must be ";
    switch (argument.kind) {
    case Kind::Word:
        return argument.choices.empty() ? std::string() : lead + "one of " + Join(argument.choices, "|");
    case Kind::Number:
        return lead + "a number from " + std::to_string(argument.min) + " to " + std::to_string(argument.max);
    case Kind::Payload:
        return lead + "-, fill:N (N up to " + std::to_string(CControlTable::kMaxPayloadFill) + ") or hex:HEX";
    case Kind::Hex:
        return lead + "pairs of hexadecimal digits";
    case Kind::Text:
        // Text accepts anything, so there is nothing to explain.
        break;
    }
    return {};
}

}  // namespace

tagControlArgument tagControlArgument::Of(Kind kind, std::string name)
{
    tagControlArgument argument;
    argument.kind = kind;
    argument.name = std::move(name);
    return argument;
}

tagControlArgument tagControlArgument::Word(std::string name, std::vector<std::string> choices)
{
    tagControlArgument argument = Of(Kind::Word, std::move(name));
    argument.choices = std::move(choices);
    return argument;
}

tagControlArgument tagControlArgument::Number(std::string name, long long min, long long max)
{
    tagControlArgument argument = Of(Kind::Number, std::move(name));
    argument.min = min;
    argument.max = max;
    return argument;
}

tagControlArgument tagControlArgument::Payload(std::string name) { return Of(Kind::Payload, std::move(name)); }

tagControlArgument tagControlArgument::Hex(std::string name) { return Of(Kind::Hex, std::move(name)); }

tagControlArgument tagControlArgument::Text(std::string name) { return Of(Kind::Text, std::move(name)); }

tagControlArgument tagControlArgument::Optional(std::string value) const
{
    // Works on a copy; the argument it is called on stays required.
    tagControlArgument argument = *this;
    argument.optional = true;
    argument.fallback = std::move(value);
    return argument;
}

void CControlTable::Add(tagControlCommand command)
{
    // Names are compared as whole strings, so "login answer" and "login answer error" can both be
    // rows.
    for (const tagControlCommand& existing : m_Commands)
        if (existing.name == command.name) throw std::invalid_argument("control command added twice: " + command.name);
    // Only fallbacks of optional arguments are checked here, and the checked value is thrown away.
    tagControlValue unused;
    for (const tagControlArgument& argument : command.arguments)
        if (argument.optional && !Check(argument, argument.fallback, unused))
            throw std::invalid_argument("bad fallback of " + argument.name + " in " + command.name);
    m_Commands.push_back(std::move(command));
}

std::string CControlTable::Execute(const std::string& line) const
{
    std::vector<tagWord> spans;
    std::vector<std::string> words;
    // Words split on any blank, and each word's begin and end offsets in line are kept so a Text
    // argument can later take the raw rest of the line.
    for (std::size_t i = 0; i < line.size();) {
        if (IsBlank(line[i])) {
            ++i;
            continue;
        }
        const std::size_t begin = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        spans.push_back({begin, i});
        words.push_back(line.substr(begin, i - begin));
    }
    // Only the first character of the first word is checked: "  # note" is a comment, but "send
    // #x" is not.
    if (words.empty() || words[0][0] == '#') return "ok";
    // Find only raises nameWords above its current value, so it must start at 0.
    std::size_t nameWords = 0;
    if (const tagControlCommand* command = Find(words, nameWords)) return Run(*command, line, spans, nameWords);
    return GroupUsage(words);
}

// The row whose name is the longest run of the line's first words.
const tagControlCommand* CControlTable::Find(const std::vector<std::string>& words, std::size_t& nameWords) const
{
    const tagControlCommand* found = nullptr;
    for (const tagControlCommand& command : m_Commands) {
        std::vector<std::string> name = NameWords(command.name);
        // The longest name wins: with rows "login answer" and "login answer error", the line
        // "login answer error 5" picks the three-word row. The strict > keeps the earlier row when
        // two equally long names match.
        if (name.size() > nameWords && StartsWith(words, name, name.size())) {
            found = &command;
            nameWords = name.size();
        }
    }
    return found;
}

// The line names only the first words of some rows: what may follow them.
std::string CControlTable::GroupUsage(const std::vector<std::string>& words) const
{
    // Tries the longest shared prefix first. With rows "login answer" and "login expect", the line
    // "login x" finds nothing at 2 words, then at 1 word gives "error usage: login answer|expect".
    for (std::size_t shared = words.size(); shared > 0; --shared) {
        std::vector<std::string> next;
        for (const tagControlCommand& command : m_Commands) {
            std::vector<std::string> name = NameWords(command.name);
            // A row counts only if its name has a word after the prefix. Repeated next words are
            // listed once, in row order.
            if (name.size() > shared && StartsWith(words, name, shared) &&
                std::find(next.begin(), next.end(), name[shared]) == next.end())
                next.push_back(name[shared]);
        }
        if (!next.empty())
            return "error usage: " + Join(std::vector<std::string>(words.begin(), words.begin() + shared), " ") + " " +
                   Join(next, "|");
    }
    // Reached when not even the first word begins any row.
    return "error unknown command";
}

std::string CControlTable::Run(const tagControlCommand& command, const std::string& line,
                               const std::vector<tagWord>& words, std::size_t first)
{
    const std::vector<tagControlArgument>& arguments = command.arguments;
    // given counts the words after the command name.
    const std::size_t given = words.size() - first;
    const std::size_t required = std::size_t(
        std::count_if(arguments.begin(), arguments.end(), [](const tagControlArgument& a) { return !a.optional; }));
    const bool takesRest = !arguments.empty() && arguments.back().kind == tagControlArgument::Kind::Text;
    // The line fails with too few words for the required arguments, or with too many unless the
    // last argument is Text, which absorbs the surplus.
    if (given < required || (given > arguments.size() && !takesRest)) return "error usage: " + Usage(command);

    ControlValues values(arguments.size());
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const tagControlArgument& argument = arguments[i];
        // Arguments beyond the given words take their fallback.
        std::string text = argument.fallback;
        if (i < given) {
            const tagWord& word = words[first + i];
            // A Text argument runs from its first word to the end of the line, keeping inner and
            // trailing blanks: for "say hi  there " it is "hi  there ".
            const std::size_t end = argument.kind == tagControlArgument::Kind::Text ? line.size() : word.end;
            text = line.substr(word.begin, end - word.begin);
        }
        // The first failing argument ends the run, naming what that argument must be; the handler
        // is not called.
        if (!Check(argument, text, values[i])) return "error usage: " + Usage(command) + Expected(argument);
    }
    // The handler gets arguments.size() values, in order.
    return command.handler(values);
}

std::string CControlTable::Usage(const tagControlCommand& command)
{
    std::string usage = command.name;
    for (const tagControlArgument& argument : command.arguments) {
        // An unnamed Word with choices on and off shows as "on|off"; an optional argument n shows
        // as " [n]".
        const std::string shown = argument.name.empty() ? Join(argument.choices, "|") : argument.name;
        usage += argument.optional ? " [" + shown + "]" : " " + shown;
    }
    return usage;
}

std::string CControlTable::HexText(const void* data, std::size_t size)
{
    static const char digits[] = "0123456789ABCDEF";
    const BYTE* bytes = static_cast<const BYTE*>(data);
    std::string text;
    text.reserve(size * 2);
    // High nibble first, then low: 0x0A becomes "0A", and size 0 gives "".
    for (std::size_t i = 0; i < size; ++i) text += digits[bytes[i] >> 4], text += digits[bytes[i] & 15];
    return text;
}
