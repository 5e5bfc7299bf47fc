// What the typing engine needs from the system: posting to the target,
// sleeping, the shared keyboard state, the thread attachment, focus and the
// keyboard layout. The Win32 shell implements it; tests record it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/host/emulator_window.h"
#include "core/kana/kana_keys.h"

namespace q17::quillpost {

using KeyboardState = std::array<std::uint8_t, 256>;

class TypingPort {
  public:
    virtual ~TypingPort() = default;

    // Posts a key message (host::msg) to the target window; the result is
    // ignored.
    virtual void PostKey(std::uint32_t message, std::uint8_t vk, std::uint32_t lParam) = 0;
    // Waits are 64-bit: a press waits twice a wait of up to 2^31 - 1 ms.
    virtual void Sleep(std::int64_t ms) = 0;
    // The scan code of a key on our own layout (MapVirtualKey).
    virtual std::uint8_t ScanCode(std::uint8_t vk) = 0;
    // The key and Shift bit that type the code page 932 character of one byte
    // on our own active layout; nothing when the layout has no key for it.
    virtual std::optional<kana::KeyStroke> LayoutKey(std::uint8_t byte) = 0;
    // Whether our active layout is a Japanese one.
    virtual bool LayoutIsJapanese() = 0;

    virtual KeyboardState GetKeyboardState() = 0;
    virtual void SetKeyboardState(const KeyboardState& state) = 0;
    // Attaches (or detaches) our thread's input to the target's thread.
    virtual void AttachToTarget(bool attach) = 0;
    virtual std::uint32_t ForegroundLockTimeout() = 0;
    virtual void SetForegroundLockTimeout(std::uint32_t ms) = 0;
    // Keyboard focus into the target window.
    virtual void FocusTarget() = 0;
    // The bar active again, the focus in its text field.
    virtual void FocusBar() = 0;
    // The bar in the foreground with the focus in its text field, once our
    // thread is detached: the active window of an attached input is not the
    // foreground one after the detach, and keys typed next would be lost.
    virtual void BringBarToFront() = 0;
};

} // namespace q17::quillpost
