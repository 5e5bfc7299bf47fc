// A recording stand-in for the bar's window system: every effect (a key or
// a move that reaches the host, a wait, what the boxes, the bar's windows and
// the display show) becomes one line of a log, and the test compares the log
// with the expected lines. Look-ups and message pumps leave no line.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <source_location>
#include <string>
#include <vector>

#include "core/kanabar/bar.h"

namespace q17::kanabar::testing {

// Text for the log: printable ASCII as is, every other byte as \xNN.
inline std::string Escaped(std::string_view text) {
    std::string out;
    for (char ch : text) {
        auto byte = static_cast<unsigned char>(ch);
        if (byte >= 0x20 && byte < 0x7F) {
            out += ch;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        }
    }
    return out;
}

inline std::string Hex(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

class RecordingBarSystem : public HostWindows,
                           public BarThread,
                           public BarView,
                           public Backdrop,
                           public Display {
  public:
    static constexpr WindowId kHost = 0x4242;

    // The host window, when present, whether its thread answers at once,
    // whether the system counts it as hung, and its rectangle.
    bool hostPresent = true;
    bool hostAnswers = true;
    bool hostHung = false;
    Rect hostRect{100, 50, 746, 494};
    // Where its client area and menu bar lie in it: Q17's window with the
    // classic frame (3 pixels), caption (18) and menu bar (20).
    int hostFrame = 3, hostClientTop = 41, hostMenuBar = 20;
    bool hostTopmost = false;
    Size screen{1024, 768};
    int taskbarHeight = 40; // at the bottom of the screen
    std::string input, kana;
    bool menuBoxTicked = true, backdropVisible = false, barVisible = true;
    Rect barRect{366, 736, 1012, 792}; // its designed place
    Bar* bar = nullptr;                // receives edt2bChange when edt2b is set
    bool closed = false;
    std::function<void()> onPump; // what the user does while events are pumped
    std::string hostClassName = host::kQ17Class.narrow;
    std::vector<std::string> log;

    BarPorts Ports() { return BarPorts{*this, *this, *this, *this, *this}; }

    WindowId Find(const std::string& className) override {
        return hostPresent && className == hostClassName ? kHost : 0;
    }
    void PostKey(WindowId window, std::uint32_t message, std::uint8_t code) override {
        log.push_back(std::string(message == host::msg::KeyDown ? "WM_KEYDOWN " : "WM_KEYUP ") +
                      Hex(code) + (window == kHost ? "" : " to a wrong window"));
    }
    void SetForeground(WindowId window) override {
        log.push_back(window == kHost ? "foreground host" : "foreground a wrong window");
    }
    bool Answers(WindowId) override { return hostAnswers; }
    bool Hung(WindowId) override { return hostHung; }
    Rect WindowRect(WindowId) override { return hostRect; }
    geometry::WindowLayout Layout(WindowId) override {
        return {hostRect, {hostRect.left + hostFrame, hostRect.top + hostClientTop}, hostMenuBar};
    }
    void Place(WindowId, bool topmost, int left, int top, int width, int height) override {
        hostRect = {left, top, left + width, top + height};
        hostTopmost = topmost;
        log.push_back(std::string("place host ") + (topmost ? "topmost " : "not topmost ") +
                      std::to_string(left) + "," + std::to_string(top) + " " +
                      std::to_string(width) + "x" + std::to_string(height));
    }

    void PumpMessages() override {
        if (onPump) {
            onPump();
        }
    }
    bool Closed() override { return closed; }
    void Sleep(int milliseconds) override {
        log.push_back("sleep " + std::to_string(milliseconds));
    }
    void HoldUserKeys() override { log.push_back("hold user keys"); }
    void GiveBackUserKeys() override { log.push_back("give back user keys"); }

    void ShowConnectFailure() override { log.push_back("failure box"); }
    void BringToFront() override { log.push_back("foreground bar"); }
    void FocusInput() override { log.push_back("focus edt2b"); }
    std::string KanaText() override { return kana; }
    void ShowSending(bool sending) override { log.push_back(sending ? "sending" : "sent"); }
    void SetInputText(std::string_view text) override {
        log.push_back("edt2b = '" + Escaped(text) + "'");
        input = text;
        if (bar != nullptr) {
            bar->edt2bChange(text);
        }
    }
    void SetKanaText(std::string_view text) override {
        log.push_back("edtKana = '" + Escaped(text) + "'");
        kana = text;
    }
    Size BarSize() override { return {646, 56}; }
    Rect BarRect() override { return barRect; }
    void MoveTo(int left, int top) override {
        log.push_back("move bar " + std::to_string(left) + "," + std::to_string(top));
        barRect = {left, top, left + 646, top + 56};
    }
    void SetTopmost(bool topmost) override {
        log.push_back(topmost ? "bar topmost" : "bar not topmost");
    }
    void ShowCommand(Command command, bool visible) override {
        static const char* const names[] = {"btnFullScreen", "btnBack2Windows", "pnlTitlebar",
                                            "cbDispMenu"};
        log.push_back(std::string(visible ? "show " : "hide ") + names[static_cast<int>(command)]);
    }
    void EnableMenuItem(MenuItem item, bool enabled) override {
        static const char* const names[] = {"mnuPopFullScreen", "mnuPopBack2Windows"};
        log.push_back(std::string(enabled ? "enable " : "disable ") +
                      names[static_cast<int>(item)]);
    }
    bool MenuBoxTicked() override { return menuBoxTicked; }
    void TickMenuBox() override {
        log.push_back("tick cbDispMenu");
        menuBoxTicked = true;
    }
    void ShowBar(bool visible) override {
        log.push_back(visible ? "show bar" : "hide bar");
        barVisible = visible;
    }
    void Close() override { log.push_back("close bar"); }

    void Show(bool visible) override {
        log.push_back(visible ? "show backdrop" : "hide backdrop");
        backdropVisible = visible;
    }
    bool Visible() override { return backdropVisible; }

    Size CurrentSize() override { return screen; }
    Rect WorkArea(WindowId) override { return {0, 0, screen.width, screen.height - taskbarHeight}; }
    Rect WorkAreaAt(const Rect&) override { return WorkArea(kHost); }
    void SetSize(int width, int height) override {
        if (!sizeKept) {
            keptScreen = screen;
            sizeKept = true;
        }
        LogDisplay({width, height});
    }
    void RestoreSize() override {
        if (sizeKept) {
            sizeKept = false;
            LogDisplay(keptScreen);
        }
    }

  private:
    void LogDisplay(Size size) {
        log.push_back("display " + std::to_string(size.width) + "x" + std::to_string(size.height));
        screen = size;
    }

    Size keptScreen; // the size before the first change, while changed
    bool sizeKept = false;
};

// Compares the recorded lines with the expected ones; on a mismatch prints
// both side by side, marking the first differing line, at the caller's line.
inline void ExpectLog(const std::vector<std::string>& expected,
                      const std::vector<std::string>& actual,
                      std::source_location where = std::source_location::current()) {
    if (expected == actual) {
        return;
    }
    std::string table = "expected | recorded\n";
    bool marked = false;
    for (size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        std::string want = i < expected.size() ? expected[i] : "(none)";
        std::string got = i < actual.size() ? actual[i] : "(none)";
        bool first = !marked && want != got;
        marked = marked || first;
        table += (first ? ">> " : "   ") + want +
                 std::string(want.size() < 32 ? 32 - want.size() : 1, ' ') + "| " + got + "\n";
    }
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << table;
}

// The lines of one key press: key-down, wait, key-up, wait.
inline std::vector<std::string> KeyPress(int code, bool shift = false, int timing = 70) {
    std::vector<std::string> lines;
    if (shift) {
        lines.push_back("WM_KEYDOWN 0x10");
    }
    std::vector<std::string> press = {"WM_KEYDOWN " + Hex(code), "sleep " + std::to_string(timing),
                                      "WM_KEYUP " + Hex(code), "sleep " + std::to_string(timing)};
    lines.insert(lines.end(), press.begin(), press.end());
    if (shift) {
        lines.push_back("WM_KEYUP 0x10");
    }
    return lines;
}

} // namespace q17::kanabar::testing
