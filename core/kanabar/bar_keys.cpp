// Key replay: typed text, a lone space and function keys become key presses
// posted to the host, each followed by a wait of Timing milliseconds.
#include "core/kana/half_width.h"
#include "core/kanabar/bar.h"

namespace q17::kanabar {

namespace {

constexpr std::string_view kAsciiSpace = " ";
constexpr std::string_view kFullWidthSpace = "\x81\x40";

} // namespace

std::optional<kana::KeyStroke> FunctionKeyForHost(std::uint8_t key, Modifiers modifiers) {
    using kana::KeyStroke;
    namespace vk = host::vk;
    if (key < vk::F1 || key > vk::F10) {
        return std::nullopt;
    }
    if (key == vk::F4 && modifiers.alt) {
        return std::nullopt; // the system's close command
    }
    const bool upper = key >= vk::F6;
    if (modifiers.ctrl || modifiers.alt) {
        return KeyStroke{key, false};
    }
    if (modifiers.shift) {
        return KeyStroke{key, !upper};
    }
    return upper ? KeyStroke{static_cast<std::uint8_t>(key - (vk::F6 - vk::F1)), true}
                 : KeyStroke{key, false};
}

Bar::Bar(const Settings& settings, BarPorts ports) : settings_(settings), ports_(ports) {}

WindowId Bar::FindHostWindow(bool showError) {
    WindowId host = ports_.host.Find(settings_.hostClassName);
    // The full-screen commands need the host to act at once: a host that
    // does not answer is as good as missing to them.
    if (host != 0 && showError && !ports_.host.Answers(host)) {
        host = 0;
    }
    if (host == 0 && showError) {
        ports_.view.ShowConnectFailure();
    }
    return host;
}

WindowId Bar::FindHostForKeys() {
    WindowId host = ports_.host.Find(settings_.hostClassName);
    if (host != 0 && ports_.host.Hung(host)) {
        host = 0;
    }
    if (host == 0) {
        ports_.view.ShowConnectFailure();
    }
    return host;
}

void Bar::SendAKey(WindowId window, std::uint8_t code, bool shift) {
    if (shift) {
        ports_.host.PostKey(window, host::msg::KeyDown, host::vk::Shift);
    }
    ports_.host.PostKey(window, host::msg::KeyDown, code);
    ports_.thread.PumpMessages();
    ports_.thread.Sleep(settings_.timing);
    ports_.host.PostKey(window, host::msg::KeyUp, code);
    ports_.thread.PumpMessages();
    ports_.thread.Sleep(settings_.timing);
    if (shift) {
        ports_.host.PostKey(window, host::msg::KeyUp, host::vk::Shift);
    }
}

void Bar::SendText(WindowId window, std::string_view text) {
    for (std::size_t i = 0; i < text.size() && !ports_.thread.Closed(); ++i) {
        kana::KeyStroke key = kana::HalfWidthToKey(text.substr(i, 1));
        SendAKey(window, key.code, key.shift);
    }
}

void Bar::SendACode(std::uint8_t code, bool shift) {
    if (transmitting_) {
        return;
    }
    WindowId host = FindHostForKeys();
    if (host == 0) {
        return;
    }
    BringHostToFront(host);
    SendAKey(host, code, shift);
    transmitting_ = false;
    ports_.view.BringToFront();
    ports_.view.FocusInput();
    ports_.thread.GiveBackUserKeys();
}

void Bar::btnSendClick() {
    if (transmitting_) {
        return;
    }
    WindowId host = FindHostForKeys();
    if (host == 0) {
        return;
    }
    ports_.view.ShowSending(true);
    BringHostToFront(host);
    SendText(host, ports_.view.KanaText());
    if (ports_.thread.Closed()) {
        ports_.thread.GiveBackUserKeys();
        return;
    }
    SendAKey(host, host::vk::Return, false);
    transmitting_ = false;
    ports_.view.ShowSending(false);
    ports_.view.BringToFront();
    ports_.view.SetInputText("");
    ports_.view.SetKanaText("");
    ports_.view.FocusInput();
    ports_.thread.GiveBackUserKeys();
}

// The start of a transmission: the host in front to take the keys. The
// user's own keys wait until the bar is in front again: in the host they
// would mix into the text and stay down there, and a modifier released
// there would stay down in the bar's key state.
void Bar::BringHostToFront(WindowId host) {
    transmitting_ = true;
    ports_.thread.HoldUserKeys();
    ports_.host.SetForeground(host);
    ports_.thread.PumpMessages();
}

void Bar::edt2bChange(std::string_view text) {
    // While keys go out, a lone space is text like any other.
    if (!transmitting_ && (text == kAsciiSpace || text == kFullWidthSpace)) {
        if (FindHostForKeys() == 0) {
            return;
        }
        SendACode(host::vk::Space, false);
        ports_.view.SetInputText("");
        return;
    }
    ports_.view.SetKanaText(kana::StrToHalfWidth(text));
}

void Bar::edt2bKeyDown(std::uint8_t key, Modifiers modifiers) {
    if (std::optional<kana::KeyStroke> stroke = FunctionKeyForHost(key, modifiers)) {
        SendACode(stroke->code, stroke->shift);
    }
}

} // namespace q17::kanabar
