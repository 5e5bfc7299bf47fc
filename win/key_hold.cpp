// The user's keys held by a low-level keyboard hook and given back through
// SendInput.
#include "win/key_hold.h"

#include "win/clock.h"

namespace q17::win {

namespace {

// The hold that the hook procedure feeds: hooks carry no data of their own.
KeyHold* holding = nullptr;

// How long the keys given back may take through the hook before the hold
// stops waiting for them (the system may have dropped a hook it found slow).
constexpr std::int64_t kGiveBackLimitUs = 1'000'000;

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

// The kept keys go back through the hook, which lets them pass and keeps
// what reaches it meanwhile, until nothing more was kept: a key typed now
// waits at the hook for the ones before it, and no key still waiting there
// when the hook goes can come before them.
void KeyHold::Send(bool releasesOnly) {
    for (std::vector<INPUT> inputs = TakeKept(releasesOnly); !inputs.empty();
         inputs = TakeKept(releasesOnly)) {
        if (!PassThroughHook(inputs)) {
            break;
        }
    }
    hook_.reset();
    holding = nullptr;
}

std::vector<INPUT> KeyHold::TakeKept(bool releasesOnly) {
    std::vector<INPUT> inputs;
    for (const INPUT& input : kept_) {
        if (!releasesOnly || (input.ki.dwFlags & KEYEVENTF_KEYUP) != 0) {
            inputs.push_back(input);
        }
    }
    kept_.clear();
    return inputs;
}

// Sends the keys in one call (nothing else comes between them) marked as
// given back, and runs the hook until it has let all of them pass; false
// when they did not come within the limit, or there is no hook.
bool KeyHold::PassThroughHook(std::vector<INPUT>& inputs) {
    for (INPUT& input : inputs) {
        input.ki.dwExtraInfo = reinterpret_cast<ULONG_PTR>(this);
    }
    passed_ = 0;
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    const std::int64_t end = NowMicroseconds() + kGiveBackLimitUs;
    MSG message;
    while (hook_ && passed_ < inputs.size() && NowMicroseconds() < end) {
        MsgWaitForMultipleObjectsEx(0, nullptr, 1, QS_SENDMESSAGE, 0);
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    return hook_ && passed_ == inputs.size();
}

LRESULT CALLBACK KeyHold::OnKey(int code, WPARAM message, LPARAM data) {
    const auto& key = *reinterpret_cast<const KBDLLHOOKSTRUCT*>(data);
    if (code == HC_ACTION && holding != nullptr) {
        if (key.dwExtraInfo != reinterpret_cast<ULONG_PTR>(holding)) {
            holding->kept_.push_back(InputOfHook(message, key));
            return 1;
        }
        ++holding->passed_;
    }
    return CallNextHookEx(nullptr, code, message, data);
}

} // namespace q17::win
