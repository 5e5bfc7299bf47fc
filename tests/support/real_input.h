// Real input for tests of what a person does: every click and keystroke
// goes through SendInput, so that it reaches the foreground window's thread
// (and its hooks) as a user's would; and where the keyboard is now.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <iosfwd>
#include <string>
#include <string_view>

#include "tests/support/wait.h"

namespace q17::test {

// How long the waits below look for a result by default.
constexpr DWORD kInputWaitMs = 5000;

// ---- Mouse: absolute moves and buttons (SetCursorPos under Wine races with
// the X server's pointer events and loses presses).

enum class Button { Left, Right };

// One mouse event: a move to a screen point with MOUSEEVENTF_ button flags
// (0 for a plain move).
void MouseEventAt(POINT screen, DWORD buttonFlags);
// Moves the pointer to a screen point and waits until it is there.
void MoveMouseTo(POINT screen);
// Moves there, then presses and releases the button.
void ClickAt(POINT screen, Button button = Button::Left);
void DoubleClickAt(POINT screen);
// The screen point of a point in window's client area.
POINT OnScreen(HWND window, POINT client);
// The screen point at the middle of window's client area.
POINT CenterOf(HWND window);
// A click at the middle of a control (or any window), once that point lies
// on it; fails the test and clicks nothing when it stays covered.
bool Click(HWND control, Button button = Button::Left);

// ---- Keyboard.

// Each character as one KEYEVENTF_UNICODE press: edit controls get it as
// WM_CHAR (VK_PACKET key messages), whatever the layout.
void TypeText(std::wstring_view text);
// Each character as the virtual key that types it on the current layout
// (VkKeyScan), with Shift where it needs it: what a key press gives.
// Characters that the layout cannot type are skipped (and fail the test).
void TypeKeys(std::wstring_view text);
// One press and release of a virtual key (with its scan code and, for
// arrows, Insert, Delete, Home, End, Page Up/Down and the right-hand
// modifiers, the extended flag).
void PressKey(WORD virtualKey);
// A combination: the keys go down in order and up in reverse, in one
// SendInput, e.g. PressKeys({VK_MENU, VK_F4}) or PressKeys({VK_CONTROL, 'X'}).
void PressKeys(std::initializer_list<WORD> keys);
// A key going down and staying down, and its release: a finger held on it.
void KeyDown(WORD virtualKey);
void KeyUp(WORD virtualKey);

// The text of a control of any process (WM_GETTEXT; GetWindowText of
// another process's control gives only its caption). Empty when the
// control's thread does not answer within kInputWaitMs.
std::wstring TextOf(HWND control);

// ---- Where the keyboard is.

// The foreground window and, from its thread (GetGUIThreadInfo), its active
// window and the focus: where a keystroke goes now.
struct InputFocus {
    HWND foreground = nullptr;
    HWND active = nullptr;
    HWND focus = nullptr;
};
InputFocus ReadInputFocus();
// "foreground 0x... Edit "text" (pid 12), focus ...": for failure messages.
std::ostream& operator<<(std::ostream& out, const InputFocus& place);

// True once keystrokes go to control: its top-level window is in the
// foreground and it has the focus; false after timeoutMs.
bool WaitForFocus(HWND control, DWORD timeoutMs = kInputWaitMs);
// True once window is the foreground window; false after timeoutMs.
bool WaitForForeground(HWND window, DWORD timeoutMs = kInputWaitMs);

// ---- Switching windows as a user does. Wine 8 without a window manager has
// no task switcher: Alt+Tab reaches the foreground window as two keys and
// switches nothing.

// What Alt+Tab to window does: activates it (WM_ACTIVATE with WA_ACTIVE,
// no click) without its keys reaching anyone; true once it is in front.
bool SwitchTo(HWND window);
// A click on window's caption (it needs one); true once it is in front.
bool ClickToFront(HWND window);

} // namespace q17::test
