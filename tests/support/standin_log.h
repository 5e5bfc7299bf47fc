// Reading the stand-in emulator's event log (its lines are described in
// standin/emulator/event_log.h) into events and key messages.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "standin/emulator/event_log.h"
#include "win/clock.h"

namespace q17::test {

// One line of the log: "<usec> <kind> <value words> <name=value fields>".
struct LogEvent {
    int64_t usec = 0;
    std::string kind;  // "KEY", "MOVE", "NOWAIT", ...
    std::string value; // the words that are not fields, e.g. "WM_KEYDOWN" or "1"
    std::map<std::string, std::string> fields;

    // A field as a number (decimal, or hex with "0x"); fallback when missing
    // or not a number.
    int64_t Number(const std::string& name, int64_t fallback = -1) const;
    // The value as a number ("1" for "NOWAIT 1"); fallback when it is none.
    int64_t ValueNumber(int64_t fallback = -1) const;
};

// A key message as the stand-in received it.
struct KeyMessage {
    uint32_t message = 0; // WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_CHAR
    uint32_t wParam = 0;
    uint32_t lParam = 0;
    int scroll = 0; // the window thread's Scroll Lock toggle state then
    int64_t usec = 0;
};

// Parses one line (without its line end); nothing for a malformed line.
std::optional<LogEvent> ParseLogLine(std::string_view line);

// Every complete line of the log file (a line still being written is left
// out); empty when the file cannot be read.
std::vector<LogEvent> ReadStandinLog(const std::wstring& path);

// The key messages among the events, in order.
std::vector<KeyMessage> KeyMessagesOf(const std::vector<LogEvent>& events);

// The message number of "WM_KEYDOWN", ... (0 for an unknown name) and back.
uint32_t KeyMessageNumber(std::string_view name);
std::string KeyMessageText(uint32_t message);

// Microseconds of QueryPerformanceCounter, the clock of the log's stamps.
using win::NowMicroseconds;

} // namespace q17::test
