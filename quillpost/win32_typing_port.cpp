// The Win32 typing port.
#include "quillpost/win32_typing_port.h"

#include <algorithm>
#include <limits>

#include "win/clock.h"

namespace q17::quillpost {

Win32TypingPort::Win32TypingPort(HWND target, HWND bar, HWND textBox, HeldInput& heldInput)
    : target_(target), bar_(bar), textBox_(textBox), heldInput_(heldInput),
      ownThread_(GetCurrentThreadId()), targetThread_(GetWindowThreadProcessId(target, nullptr)) {}

void Win32TypingPort::PostKey(std::uint32_t message, std::uint8_t vk, std::uint32_t lParam) {
    // A null window would post the key into our own thread's queue.
    if (target_ != nullptr) {
        PostMessageW(target_, message, vk, static_cast<LPARAM>(lParam));
    }
}

void Win32TypingPort::Sleep(std::int64_t ms) {
    // The pacer counts in int: longer waits saturate at about 24.8 days.
    int paced = static_cast<int>(std::clamp<std::int64_t>(ms, 0, std::numeric_limits<int>::max()));
    win::WaitUntilMicroseconds(pacer_.WaitEnd(win::NowMicroseconds(), paced));
}

std::uint8_t Win32TypingPort::ScanCode(std::uint8_t vk) {
    return static_cast<std::uint8_t>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
}

std::optional<wchar_t> Cp932Char(std::uint8_t byte) {
    char ch = static_cast<char>(byte);
    wchar_t wide[2] = {};
    int n = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, &ch, 1, wide, 2);
    if (n != 1) {
        return std::nullopt;
    }
    return wide[0];
}

std::optional<kana::KeyStroke> Win32TypingPort::LayoutKey(std::uint8_t byte) {
    std::optional<wchar_t> ch = Cp932Char(byte);
    if (!ch) {
        return std::nullopt;
    }
    SHORT key = VkKeyScanExW(*ch, GetKeyboardLayout(0));
    if (key == -1) {
        return std::nullopt;
    }
    return kana::KeyStroke{static_cast<std::uint8_t>(key & 0xFF), (key & 0x100) != 0};
}

bool Win32TypingPort::LayoutIsJapanese() {
    auto language = static_cast<LANGID>(reinterpret_cast<UINT_PTR>(GetKeyboardLayout(0)) & 0xFFFF);
    return PRIMARYLANGID(language) == LANG_JAPANESE;
}

KeyboardState Win32TypingPort::GetKeyboardState() {
    KeyboardState state{};
    ::GetKeyboardState(state.data());
    return state;
}

void Win32TypingPort::SetKeyboardState(const KeyboardState& state) {
    KeyboardState copy = state;
    ::SetKeyboardState(copy.data());
}

void Win32TypingPort::AttachToTarget(bool attach) {
    HoldInput();
    AttachThreadInput(ownThread_, targetThread_, attach ? TRUE : FALSE);
    // Wine leaves no foreground window after the attach, and keys typed then
    // reach nobody: the bar takes them while the characters are posted.
    if (!attach && GetForegroundWindow() == nullptr) {
        SetForegroundWindow(bar_);
    }
}

// Only the input of our own thread's windows: the target's stays its own.
void Win32TypingPort::HoldInput() {
    HeldMessage held{};
    while (PeekMessageW(&held.message, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT)) {
        ::GetKeyboardState(held.keys.data());
        heldInput_.push_back(held);
    }
}

std::uint32_t Win32TypingPort::ForegroundLockTimeout() {
    DWORD ms = 0;
    SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &ms, 0);
    return ms;
}

void Win32TypingPort::SetForegroundLockTimeout(std::uint32_t ms) {
    SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0,
                          reinterpret_cast<void*>(static_cast<UINT_PTR>(ms)), 0);
}

void Win32TypingPort::FocusTarget() {
    SetFocus(target_);
}

void Win32TypingPort::FocusBar() {
    SetActiveWindow(bar_);
    SetFocus(textBox_);
}

void Win32TypingPort::BringBarToFront() {
    SetForegroundWindow(bar_);
    SetFocus(textBox_);
}

} // namespace q17::quillpost
