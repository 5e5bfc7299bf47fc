// Real input through SendInput, and reading where the keyboard is.
#include "tests/support/real_input.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <vector>

#include "win/foreign_window.h"

namespace q17::test {

namespace {

bool IsExtendedKey(WORD key) {
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_INSERT:
    case VK_DELETE:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_RCONTROL:
    case VK_RMENU:
    case VK_DIVIDE:
    case VK_NUMLOCK:
    case VK_LWIN:
    case VK_RWIN:
    case VK_APPS:
        return true;
    default:
        return false;
    }
}

INPUT KeyInput(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags =
        (up ? KEYEVENTF_KEYUP : 0u) | (IsExtendedKey(key) ? KEYEVENTF_EXTENDEDKEY : 0u);
    return input;
}

INPUT UnicodeInput(wchar_t unit, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = unit;
    input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0u);
    return input;
}

// Absolute input is in 1/65536 of the screen; rounding up lands on the
// pixel itself.
INPUT MouseInput(POINT at, DWORD flags) {
    const LONG width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>((at.x * 65536LL + width - 1) / width);
    input.mi.dy = static_cast<LONG>((at.y * 65536LL + height - 1) / height);
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return input;
}

void Send(std::vector<INPUT> inputs) {
    UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    EXPECT_EQ(sent, inputs.size()) << "SendInput failed (error " << GetLastError() << ")";
}

DWORD DownFlag(Button button) {
    return button == Button::Left ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN;
}

DWORD UpFlag(Button button) {
    return button == Button::Left ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP;
}

bool CursorAt(POINT at) {
    POINT cursor{};
    GetCursorPos(&cursor);
    return cursor.x == at.x && cursor.y == at.y;
}

// "0x... Class "title" (pid N)", or "none".
std::string Describe(HWND window) {
    if (window == nullptr) {
        return "none";
    }
    wchar_t className[64] = {}, title[64] = {};
    GetClassNameW(window, className, 64);
    // Sends nothing, so a hung window's thread cannot hold the test up.
    InternalGetWindowText(window, title, 64);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    char line[320];
    std::snprintf(line, sizeof line, "0x%08X %ls \"%ls\" (pid %lu)",
                  static_cast<unsigned>(reinterpret_cast<UINT_PTR>(window)), className, title, pid);
    return line;
}

} // namespace

void MouseEventAt(POINT screen, DWORD buttonFlags) {
    Send({MouseInput(screen, buttonFlags)});
}

void MoveMouseTo(POINT screen) {
    MouseEventAt(screen, 0);
    // The pointer is where it was sent once the system has taken the move.
    WaitUntil([&] { return CursorAt(screen); }, kInputWaitMs);
}

void ClickAt(POINT screen, Button button) {
    MoveMouseTo(screen);
    Send({MouseInput(screen, DownFlag(button)), MouseInput(screen, UpFlag(button))});
}

void DoubleClickAt(POINT screen) {
    MoveMouseTo(screen);
    Send({MouseInput(screen, MOUSEEVENTF_LEFTDOWN), MouseInput(screen, MOUSEEVENTF_LEFTUP),
          MouseInput(screen, MOUSEEVENTF_LEFTDOWN), MouseInput(screen, MOUSEEVENTF_LEFTUP)});
}

POINT OnScreen(HWND window, POINT client) {
    ClientToScreen(window, &client);
    return client;
}

POINT CenterOf(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return OnScreen(window, {client.right / 2, client.bottom / 2});
}

bool Click(HWND control, Button button) {
    // A window that has just come up may still be moving into place.
    POINT at{};
    HWND under = nullptr;
    auto onControl = [&] {
        at = CenterOf(control);
        under = WindowFromPoint(at);
        return under == control || IsChild(control, under);
    };
    if (!WaitUntil(onControl, kInputWaitMs)) {
        ADD_FAILURE() << "the middle of the control is covered by " << Describe(under);
        return false;
    }
    ClickAt(at, button);
    return true;
}

void TypeText(std::wstring_view text) {
    std::vector<INPUT> inputs;
    for (wchar_t unit : text) {
        inputs.push_back(UnicodeInput(unit, false));
        inputs.push_back(UnicodeInput(unit, true));
    }
    if (!inputs.empty()) {
        Send(std::move(inputs));
    }
}

void TypeKeys(std::wstring_view text) {
    for (wchar_t c : text) {
        SHORT scan = VkKeyScanW(c);
        if (scan == -1) {
            ADD_FAILURE() << "no key types U+" << std::hex << static_cast<unsigned>(c);
            continue;
        }
        const WORD key = LOBYTE(scan);
        const BYTE shifts = HIBYTE(scan);
        std::vector<INPUT> inputs;
        const WORD modifiers[] = {VK_SHIFT, VK_CONTROL, VK_MENU};
        for (int i = 0; i < 3; ++i) {
            if (shifts & (1 << i)) {
                inputs.push_back(KeyInput(modifiers[i], false));
            }
        }
        inputs.push_back(KeyInput(key, false));
        inputs.push_back(KeyInput(key, true));
        for (int i = 2; i >= 0; --i) {
            if (shifts & (1 << i)) {
                inputs.push_back(KeyInput(modifiers[i], true));
            }
        }
        Send(std::move(inputs));
    }
}

void PressKey(WORD virtualKey) {
    PressKeys({virtualKey});
}

void PressKeys(std::initializer_list<WORD> keys) {
    std::vector<INPUT> inputs;
    for (WORD key : keys) {
        inputs.push_back(KeyInput(key, false));
    }
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) {
        inputs.push_back(KeyInput(*key, true));
    }
    Send(std::move(inputs));
}

void KeyDown(WORD virtualKey) {
    Send({KeyInput(virtualKey, false)});
}

void KeyUp(WORD virtualKey) {
    Send({KeyInput(virtualKey, true)});
}

std::wstring TextOf(HWND control) {
    LRESULT length = 0;
    if (!win::SendWithin(control, WM_GETTEXTLENGTH, 0, 0, kInputWaitMs, &length)) {
        return {};
    }
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    LRESULT copied = 0;
    if (!win::SendWithin(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                         kInputWaitMs, &copied)) {
        return {};
    }
    text.resize(static_cast<size_t>(copied));
    return text;
}

InputFocus ReadInputFocus() {
    InputFocus place;
    place.foreground = GetForegroundWindow();
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    DWORD thread = place.foreground ? GetWindowThreadProcessId(place.foreground, nullptr) : 0;
    if (GetGUIThreadInfo(thread, &info)) {
        place.active = info.hwndActive;
        place.focus = info.hwndFocus;
    }
    return place;
}

std::ostream& operator<<(std::ostream& out, const InputFocus& place) {
    return out << "foreground " << Describe(place.foreground) << ", active "
               << Describe(place.active) << ", focus " << Describe(place.focus);
}

bool WaitForFocus(HWND control, DWORD timeoutMs) {
    HWND top = GetAncestor(control, GA_ROOT);
    return WaitUntil(
        [&] {
            InputFocus place = ReadInputFocus();
            return place.foreground == top && place.focus == control;
        },
        timeoutMs);
}

bool WaitForForeground(HWND window, DWORD timeoutMs) {
    return WaitUntil([&] { return GetForegroundWindow() == window; }, timeoutMs);
}

bool SwitchTo(HWND window) {
    // The foreground-lock timeout is 0 under Wine: a test may activate any
    // window, as the switcher may. A busy machine may still be finishing a
    // click that brings another window forward: switch again, as a user
    // would press Alt+Tab again.
    bool switched = WaitUntil(
        [&] {
            if (GetForegroundWindow() != window) {
                SetForegroundWindow(window);
            }
            return WaitForForeground(window, 50);
        },
        kInputWaitMs);
    if (!switched) {
        ADD_FAILURE() << "cannot switch to " << Describe(window) << ": " << ReadInputFocus();
    }
    return switched;
}

bool ClickToFront(HWND window) {
    TITLEBARINFO bar{};
    bar.cbSize = sizeof bar;
    if (!GetTitleBarInfo(window, &bar) || (bar.rgstate[0] & STATE_SYSTEM_INVISIBLE) != 0) {
        ADD_FAILURE() << "no caption to click";
        return false;
    }
    // A third of the way along: clear of the caption's buttons.
    const RECT& caption = bar.rcTitleBar;
    ClickAt(
        {caption.left + (caption.right - caption.left) / 3, (caption.top + caption.bottom) / 2});
    return WaitForForeground(window);
}

} // namespace q17::test
