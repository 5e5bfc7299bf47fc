// The recording typing port and the side-by-side comparison of its rows.
#include "core/quillpost/recording_port.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace q17::quillpost::test {

namespace {

std::string Hex(std::uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

std::string KeyRow(std::uint32_t message, std::uint8_t vk, std::uint32_t lParam) {
    const char* name = message == host::msg::KeyDown ? "KEYDOWN"
                       : message == host::msg::KeyUp ? "KEYUP"
                                                     : "?";
    return std::string(name) + " " + Hex(vk, 2) + " " + Hex(lParam, 8);
}

std::uint32_t Base(std::uint8_t vk, bool extended) {
    return (std::uint32_t{FakeScanCode(vk)} << 16) | (extended ? 1u << 24 : 0u);
}

} // namespace

std::uint8_t FakeScanCode(std::uint8_t vk) {
    if (vk >= 0x60 && vk <= 0x6F) {
        return 0;
    }
    return static_cast<std::uint8_t>(vk * 7 + 3);
}

void RecordingPort::PostKey(std::uint32_t message, std::uint8_t vk, std::uint32_t lParam) {
    calls.push_back(KeyRow(message, vk, lParam));
    scrollWhilePosting.push_back(keyboard[0x91]);
}

void RecordingPort::Sleep(std::int64_t ms) {
    calls.push_back(Slept(ms));
    sleptMs += ms;
}

std::optional<kana::KeyStroke> RecordingPort::LayoutKey(std::uint8_t byte) {
    auto found = layoutKeys.find(byte);
    if (found == layoutKeys.end()) {
        return std::nullopt;
    }
    return found->second;
}

KeyboardState RecordingPort::GetKeyboardState() {
    calls.push_back("get keyboard state");
    return keyboard;
}

void RecordingPort::SetKeyboardState(const KeyboardState& state) {
    calls.push_back(SetScroll(state[0x91]));
    keyboard = state;
}

void RecordingPort::AttachToTarget(bool attach) {
    calls.push_back(attach ? "attach" : "detach");
    attached = attach;
}

std::uint32_t RecordingPort::ForegroundLockTimeout() {
    calls.push_back("get lock");
    return lockTimeout;
}

void RecordingPort::SetForegroundLockTimeout(std::uint32_t ms) {
    calls.push_back("set lock " + std::to_string(ms));
    lockTimeout = ms;
}

void RecordingPort::FocusTarget() {
    calls.push_back("focus target");
}

void RecordingPort::FocusBar() {
    calls.push_back("focus bar");
}

void RecordingPort::BringBarToFront() {
    calls.push_back(attached ? "bar to front while attached" : "bar to front");
}

std::string Down(std::uint8_t vk, bool extended) {
    return KeyRow(host::msg::KeyDown, vk, Base(vk, extended) | 0x00000001u);
}

std::string Repeat(std::uint8_t vk) {
    return KeyRow(host::msg::KeyDown, vk, Base(vk, false) | 0x40000001u);
}

std::string Up(std::uint8_t vk, bool extended) {
    return KeyRow(host::msg::KeyUp, vk, Base(vk, extended) | 0xC0000001u);
}

std::string RawUp(std::uint8_t vk, std::uint32_t bits) {
    return KeyRow(host::msg::KeyUp, vk, Base(vk, false) | bits);
}

std::string Slept(std::int64_t ms) {
    return "sleep " + std::to_string(ms);
}

std::string SetScroll(std::uint8_t value) {
    return "set keyboard state, scroll " + Hex(value, 2);
}

void ExpectCalls(const std::vector<std::string>& expected, const std::vector<std::string>& actual,
                 std::source_location where) {
    if (expected == actual) {
        return;
    }
    std::ostringstream table;
    table << "rows differ (expected | actual):\n";
    std::size_t rows = std::max(expected.size(), actual.size());
    for (std::size_t i = 0; i < rows; ++i) {
        std::string left = i < expected.size() ? expected[i] : "-";
        std::string right = i < actual.size() ? actual[i] : "-";
        char line[160];
        std::snprintf(line, sizeof line, "%3zu %s %-34s | %s\n", i, left == right ? " " : "*",
                      left.c_str(), right.c_str());
        table << line;
    }
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << table.str();
}

} // namespace q17::quillpost::test
