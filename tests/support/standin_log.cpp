// Parsing of the stand-in's log lines.
#include "tests/support/standin_log.h"

#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace q17::test {

namespace {

struct NamedMessage {
    uint32_t message;
    const char* name;
};

constexpr NamedMessage kKeyMessages[] = {
    {WM_KEYDOWN, "WM_KEYDOWN"},   {WM_KEYUP, "WM_KEYUP"}, {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
    {WM_SYSKEYUP, "WM_SYSKEYUP"}, {WM_CHAR, "WM_CHAR"},
};

std::optional<int64_t> ParseNumber(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 0);
    if (*end != '\0' || errno != 0) {
        return std::nullopt;
    }
    return value;
}

std::string ReadWholeFile(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return {};
    }
    std::string bytes;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        bytes.append(buffer, got);
    }
    CloseHandle(file);
    return bytes;
}

} // namespace

int64_t LogEvent::Number(const std::string& name, int64_t fallback) const {
    auto field = fields.find(name);
    return field == fields.end() ? fallback : ParseNumber(field->second).value_or(fallback);
}

int64_t LogEvent::ValueNumber(int64_t fallback) const {
    return ParseNumber(value).value_or(fallback);
}

std::optional<LogEvent> ParseLogLine(std::string_view line) {
    std::istringstream words{std::string(line)};
    std::string stamp;
    LogEvent event;
    if (!(words >> stamp >> event.kind)) {
        return std::nullopt;
    }
    std::optional<int64_t> usec = ParseNumber(stamp);
    if (!usec || stamp.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    event.usec = *usec;
    std::string word;
    while (words >> word) {
        size_t equals = word.find('=');
        if (equals != std::string::npos && equals > 0) {
            event.fields[word.substr(0, equals)] = word.substr(equals + 1);
        } else {
            event.value += (event.value.empty() ? "" : " ") + word;
        }
    }
    return event;
}

std::vector<LogEvent> ReadStandinLog(const std::wstring& path) {
    std::string bytes = ReadWholeFile(path);
    std::vector<LogEvent> events;
    size_t start = 0;
    for (size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string_view line(bytes.data() + start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (std::optional<LogEvent> event = ParseLogLine(line)) {
            events.push_back(std::move(*event));
        }
    }
    return events;
}

std::vector<KeyMessage> KeyMessagesOf(const std::vector<LogEvent>& events) {
    std::vector<KeyMessage> keys;
    for (const LogEvent& event : events) {
        if (event.kind != "KEY") {
            continue;
        }
        KeyMessage key;
        key.message = KeyMessageNumber(event.value);
        key.wParam = static_cast<uint32_t>(event.Number("w"));
        key.lParam = static_cast<uint32_t>(event.Number("l"));
        key.scroll = static_cast<int>(event.Number("scroll"));
        key.usec = event.usec;
        keys.push_back(key);
    }
    return keys;
}

uint32_t KeyMessageNumber(std::string_view name) {
    for (const NamedMessage& named : kKeyMessages) {
        if (name == named.name) {
            return named.message;
        }
    }
    return 0;
}

std::string KeyMessageText(uint32_t message) {
    for (const NamedMessage& named : kKeyMessages) {
        if (message == named.message) {
            return named.name;
        }
    }
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%04X", static_cast<unsigned>(message));
    return hex;
}

} // namespace q17::test
