// The typing engine's port onto Win32: posts to the target window, shares
// the keyboard state by attaching our thread's input to the target's thread.
#pragma once

#include <windows.h>

#include <array>
#include <deque>

#include "core/pacing/pacer.h"
#include "core/quillpost/typing_port.h"

namespace q17::quillpost {

// Input for the bar's windows taken out of the queue during a send, each
// message with the key state it came with (what TranslateMessage reads for
// a key).
struct HeldMessage {
    MSG message;
    std::array<BYTE, 256> keys;
};
using HeldInput = std::deque<HeldMessage>;

class Win32TypingPort : public TypingPort {
  public:
    // target: the emulator's window; bar and textBox: where the focus returns;
    // heldInput: where the input that comes for the bar meanwhile is kept.
    Win32TypingPort(HWND target, HWND bar, HWND textBox, HeldInput& heldInput);

    void PostKey(std::uint32_t message, std::uint8_t vk, std::uint32_t lParam) override;
    // Paced: the wait ends its length after the last one (see pacing::Pacer).
    void Sleep(std::int64_t ms) override;
    std::uint8_t ScanCode(std::uint8_t vk) override;
    std::optional<kana::KeyStroke> LayoutKey(std::uint8_t byte) override;
    bool LayoutIsJapanese() override;
    KeyboardState GetKeyboardState() override;
    void SetKeyboardState(const KeyboardState& state) override;
    // Our thread is attached to the target's (not the other way round), so
    // that the target keeps the keyboard state set while attached. The input
    // that came for the bar is held first: under Wine the attach drops our own
    // queue's and the detach leaves the shared queue's with the target.
    void AttachToTarget(bool attach) override;
    std::uint32_t ForegroundLockTimeout() override;
    void SetForegroundLockTimeout(std::uint32_t ms) override;
    void FocusTarget() override;
    void FocusBar() override;
    void BringBarToFront() override;

  private:
    void HoldInput();

    HWND target_, bar_, textBox_;
    HeldInput& heldInput_;
    DWORD ownThread_, targetThread_;
    pacing::Pacer pacer_;
};

// The UTF-16 character of one code page 932 byte; nothing for a byte that
// is no character alone (a lead byte).
std::optional<wchar_t> Cp932Char(std::uint8_t byte);

} // namespace q17::quillpost
