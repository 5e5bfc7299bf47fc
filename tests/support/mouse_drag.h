// A real mouse drag of a window through the system's move loop, as the user
// does it: for the drag strips and backgrounds that start that loop.
#pragma once

#include <windows.h>

#include "tests/support/real_input.h" // OnScreen

namespace q17::test {

// Activates window, presses the left button at from (screen coordinates; it
// must lie on the window or one of its controls), waits until the window's
// thread runs the move loop, moves the mouse in steps to to, and releases
// once the window's top-left corner has moved by to - from, or after a time
// limit. Returns whether the move loop started.
bool DragWithMouse(HWND window, POINT from, POINT to);

} // namespace q17::test
