// The user's keys held by a low-level keyboard hook and given back through
// SendInput.
#include "win/key_hold.h"

namespace q17::win {

namespace {

// The hold that the hook procedure feeds: hooks carry no data of their own.
KeyHold* holding = nullptr;

bool IsRelease(UINT message) {
    return message == WM_KEYUP || message == WM_SYSKEYUP;
}

// A keystroke as input: a character typed as Unicode (VK_PACKET, the
// character in the scan code) as Unicode again, any other key with its
// virtual key, scan code and extended flag.
INPUT KeyInput(DWORD key, DWORD scanCode, bool extended, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    const bool unicode = key == VK_PACKET;
    input.ki.wVk = unicode ? 0 : static_cast<WORD>(key);
    input.ki.wScan = static_cast<WORD>(scanCode);
    input.ki.dwFlags = (unicode ? KEYEVENTF_UNICODE : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0) |
                       (up ? KEYEVENTF_KEYUP : 0);
    return input;
}

// Whether the message came from the hook as a release: from the message,
// since Wine leaves LLKHF_UP out for a character typed as Unicode.
INPUT InputOfHook(WPARAM message, const KBDLLHOOKSTRUCT& key) {
    return KeyInput(key.vkCode, key.scanCode, (key.flags & LLKHF_EXTENDED) != 0,
                    IsRelease(static_cast<UINT>(message)));
}

// A key message's lParam holds the scan code in bits 16-23 (for VK_PACKET
// the character in bits 16-31) and the extended flag in bit 24.
INPUT InputOfMessage(const MSG& message) {
    const auto param = static_cast<DWORD>(message.lParam);
    const DWORD scan = message.wParam == VK_PACKET ? HIWORD(param) : (param >> 16) & 0xFF;
    return KeyInput(static_cast<DWORD>(message.wParam), scan, (param & (1u << 24)) != 0,
                    IsRelease(message.message));
}

} // namespace

KeyHold::~KeyHold() {
    if (hook_) {
        GiveBackReleases();
    }
}

void KeyHold::Start() {
    kept_.clear();
    holding = this;
    hook_.reset(SetWindowsHookExW(WH_KEYBOARD_LL, OnKey, GetModuleHandleW(nullptr), 0));
    TakeQueuedKeys();
}

// What reached the queue before the hook was set is all there now.
void KeyHold::TakeQueuedKeys() {
    MSG message;
    while (PeekMessageW(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE | PM_QS_INPUT)) {
        kept_.push_back(InputOfMessage(message));
    }
}

void KeyHold::GiveBack() {
    Send(false);
}

void KeyHold::GiveBackReleases() {
    Send(true);
}

void KeyHold::Send(bool releasesOnly) {
    Stop();
    std::vector<INPUT> inputs;
    for (const INPUT& input : kept_) {
        if (!releasesOnly || (input.ki.dwFlags & KEYEVENTF_KEYUP) != 0) {
            inputs.push_back(input);
        }
    }
    kept_.clear();
    // One call: nothing the user types now comes between them.
    if (!inputs.empty()) {
        SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    }
}

// Keys that reached the hook but not yet its procedure are taken first, so
// that they are given back in their place.
void KeyHold::Stop() {
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    hook_.reset();
    holding = nullptr;
}

LRESULT CALLBACK KeyHold::OnKey(int code, WPARAM message, LPARAM data) {
    if (code == HC_ACTION && holding != nullptr) {
        holding->kept_.push_back(
            InputOfHook(message, *reinterpret_cast<const KBDLLHOOKSTRUCT*>(data)));
        return 1;
    }
    return CallNextHookEx(nullptr, code, message, data);
}

} // namespace q17::win
