// Calls on another program's window that hold the caller up for a moment at
// most, even when that window's thread has stopped answering (a hung
// emulator): a time-limited send, and moves and shows that are asked for
// without waiting.
#pragma once

#include <windows.h>

#include "core/geometry/window_layout.h"

namespace q17::win {

// How long a check that a window's thread answers may wait.
constexpr DWORD kAnswerWaitMs = 300;

// Whether window's thread handles a message (WM_NULL) within limitMs. False
// for a window that is gone, and at once for one that the system already
// counts as hung (no message taken for 5 s).
bool Answers(HWND window, DWORD limitMs = kAnswerWaitMs);

// Sends a message and waits for its answer for limitMs at most; false when
// it was not handled in time (or at once when the system counts the window
// as hung), true with the answer in result (when given) otherwise. While it
// waits, messages that other threads send to the caller's thread are
// handled: a handler of window that sends back to the caller (Wine does so
// for activation changes) would otherwise wait for the caller until the
// limit ends. Posted messages (input, timers) wait as usual.
bool SendWithin(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD limitMs,
                LRESULT* result = nullptr);

// SetWindowPos with SWP_ASYNCWINDOWPOS added to flags: returns at once when
// window belongs to another thread, and the move takes effect when that
// thread next handles its messages (GetWindowRect shows the old place until
// then).
void PlaceNoWait(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);

// ShowWindowAsync: the same for a show command (SW_RESTORE, SW_HIDE, ...).
void ShowNoWait(HWND window, int command);

// Where window's client area and menu bar lie on the screen (GetWindowInfo),
// read without sending it anything (a hung window answers as fast as a live one). The
// menu bar's height comes from GetMenuBarInfo; where that cannot read it
// (Wine cannot read another process's menus) or the window counts as hung,
// a window with a menu gets the system's menu-bar height.
geometry::WindowLayout MeasureLayout(HWND window);

} // namespace q17::win
