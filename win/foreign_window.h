// Calls on another program's window that hold the caller up for a moment at
// most, even when that window's thread has stopped answering (a hung
// emulator): a time-limited send, the system's own verdict on a hung window,
// a wait for an answer that ends once the system counts the window as hung,
// and moves and shows that are asked for without waiting.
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

// How long a window's thread may take no message before the system counts it
// as hung.
constexpr DWORD kHungAfterMs = 5000;

// Whether the system counts window's thread as hung (IsHungAppWindow: no
// message taken for 5 s). Asks without waiting. A thread that is merely busy
// (loading a disk image, a modal dialog of its own) is not hung: keys posted
// to it wait in its queue and arrive once it takes messages again.
bool Hung(HWND window);

// Waits until window's thread handles a message: true once it has, false for
// a window that is gone or that the system counts as hung, which a thread
// that takes no message becomes within kHungAfterMs (a thread that neither
// answers nor counts as hung is given up a moment later). Messages that
// other threads send to the caller's thread are handled meanwhile, as in
// SendWithin; posted ones wait.
bool WaitForAnswer(HWND window);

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
