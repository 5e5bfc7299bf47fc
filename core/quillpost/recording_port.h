// A typing port for tests: records every call as one readable row, on a
// fake layout whose scan codes and keys the test sets.
#pragma once

#include <map>
#include <source_location>
#include <string>
#include <vector>

#include "core/quillpost/typing_port.h"

namespace q17::quillpost::test {

// The fake layout's scan code of a key (keypad keys 0, as under Wine).
std::uint8_t FakeScanCode(std::uint8_t vk);

class RecordingPort : public TypingPort {
  public:
    void PostKey(std::uint32_t message, std::uint8_t vk, std::uint32_t lParam) override;
    void Sleep(std::int64_t ms) override;
    std::uint8_t ScanCode(std::uint8_t vk) override { return FakeScanCode(vk); }
    std::optional<kana::KeyStroke> LayoutKey(std::uint8_t byte) override;
    bool LayoutIsJapanese() override { return japanese; }
    KeyboardState GetKeyboardState() override;
    void SetKeyboardState(const KeyboardState& state) override;
    void AttachToTarget(bool attach) override;
    std::uint32_t ForegroundLockTimeout() override;
    void SetForegroundLockTimeout(std::uint32_t ms) override;
    void FocusTarget() override;
    void FocusBar() override;
    void BringBarToFront() override;

    // The fake system.
    std::map<std::uint8_t, kana::KeyStroke> layoutKeys; // bytes our layout can type
    bool japanese = false;
    KeyboardState keyboard{};
    std::uint32_t lockTimeout = 200000;
    bool attached = false;

    // What happened.
    std::vector<std::string> calls;
    long long sleptMs = 0;
    std::vector<std::uint8_t> scrollWhilePosting; // keyboard's Scroll Lock entry at each post
};

// Rows as RecordingPort writes them.
std::string Down(std::uint8_t vk, bool extended = false); // KeyPress
std::string Repeat(std::uint8_t vk);                      // KeyRepeat
std::string Up(std::uint8_t vk, bool extended = false);   // KeyRelease
std::string RawUp(std::uint8_t vk, std::uint32_t bits);   // a key-up with other bits
std::string Slept(std::int64_t ms);
std::string SetScroll(std::uint8_t value);

// Compares the rows exactly; on a mismatch prints both side by side and
// names the caller's line.
void ExpectCalls(const std::vector<std::string>& expected, const std::vector<std::string>& actual,
                 std::source_location where = std::source_location::current());

} // namespace q17::quillpost::test
