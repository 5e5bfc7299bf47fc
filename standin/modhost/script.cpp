// Parses the module host's script of timed port operations.
#include "standin/modhost/script.h"

#include <optional>
#include <string>

#include "core/text/number.h"

namespace q17::modhost {
namespace {

constexpr uint64_t kLongestTime = 3600ull * 1000 * 1000; // one hour, in microseconds
constexpr uint64_t kLongestWaitMs = 3600ull * 1000;

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t\r", at);
        if (at == std::string_view::npos) {
            return words;
        }
        size_t end = line.find_first_of(" \t\r", at);
        if (end == std::string_view::npos) {
            end = line.size();
        }
        words.push_back(line.substr(at, end - at));
        at = end;
    }
}

// A decimal or "0x" hex number no greater than limit.
std::optional<uint64_t> ParseNumber(std::string_view word, uint64_t limit) {
    unsigned base = 10;
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        base = 16;
        word.remove_prefix(2);
    }
    return text::WholeNumber(word, base, limit);
}

// Milliseconds with up to three decimals, as microseconds.
std::optional<uint64_t> ParseTime(std::string_view word) {
    size_t point = word.find('.');
    std::string_view whole = word.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? "" : word.substr(point + 1);
    if (whole.empty() || fraction.size() > 3 ||
        (point != std::string_view::npos && fraction.empty())) {
        return std::nullopt;
    }
    if (whole.size() > 1 && (whole[1] == 'x' || whole[1] == 'X')) {
        return std::nullopt;
    }
    std::optional<uint64_t> ms = ParseNumber(whole, kLongestTime / 1000);
    std::string decimals = std::string(fraction) + std::string(3 - fraction.size(), '0');
    std::optional<uint64_t> micros = text::WholeNumber(decimals, 10, 999);
    if (!ms || !micros || *ms * 1000 + *micros > kLongestTime) {
        return std::nullopt;
    }
    return *ms * 1000 + *micros;
}

// One non-empty line as an operation, or the reason it is not one.
std::string ParseLine(std::string_view line, ScriptOp& op) {
    std::vector<std::string_view> words = Words(line);
    if (words.size() != 3) {
        return "expected <time> <port> <value or ?>, or <time> wait <ms>";
    }
    std::optional<uint64_t> time = ParseTime(words[0]);
    if (!time) {
        return "bad time \"" + std::string(words[0]) + "\" (milliseconds, up to 3 decimals)";
    }
    if (words[1] == "wait") {
        std::optional<uint64_t> ms = ParseNumber(words[2], kLongestWaitMs);
        if (!ms) {
            return "bad wait \"" + std::string(words[2]) + "\" (milliseconds, 0 to 3600000)";
        }
        op = {*time, 0, ScriptAction::kWait, static_cast<uint32_t>(*ms)};
        return {};
    }
    std::optional<uint64_t> port = ParseNumber(words[1], 0xFFFF);
    if (!port) {
        return "bad port \"" + std::string(words[1]) + "\" (0 to 0xFFFF)";
    }
    const bool read = words[2] == "?";
    op = {*time, static_cast<uint32_t>(*port), read ? ScriptAction::kRead : ScriptAction::kWrite,
          0};
    if (!read) {
        std::optional<uint64_t> value = ParseNumber(words[2], 0xFFFFFFFF);
        if (!value) {
            return "bad value \"" + std::string(words[2]) + "\" (0 to 0xFFFFFFFF, or ?)";
        }
        op.value = static_cast<uint32_t>(*value);
    }
    return {};
}

} // namespace

Script ParseScript(std::string_view text) {
    Script script;
    size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        line = line.substr(0, line.find('#'));
        if (Words(line).empty()) {
            continue;
        }
        ScriptOp op{};
        std::string error = ParseLine(line, op);
        if (error.empty() && !script.ops.empty() && op.time < script.ops.back().time) {
            error = "time goes back";
        }
        if (!error.empty()) {
            return {{}, "line " + std::to_string(lineNumber) + ": " + error};
        }
        script.ops.push_back(op);
    }
    return script;
}

} // namespace q17::modhost
