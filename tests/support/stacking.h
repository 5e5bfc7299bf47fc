// Which window lies over which, as the user sees it: the order of the
// visible top-level windows from the top (EnumWindows) and what a click at
// a screen point would hit (WindowFromPoint). Inside a Wine virtual desktop
// Wine itself orders the windows, so both are exact there.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/wait.h"

namespace q17::test {

// A window's rectangle on the screen.
RECT WindowRectOf(HWND window);

// The visible top-level windows of the desktop, topmost first.
std::vector<HWND> VisibleWindowsFromTop();

// Returns once the window order has stayed the same for quietMs (Wine may
// still raise a window a moment after it was shown).
void WaitUntilOrderSettles(DWORD quietMs = kQuietMs);

// Whether each of windows lies above the next one in the window order
// (others may lie between them); on failure the message lists the whole
// visible order.
::testing::AssertionResult StackedFromTop(std::initializer_list<HWND> windows);

// Whether a click at screen point at would reach window (or one of its
// child windows).
::testing::AssertionResult HitsAt(POINT at, HWND window);

// A window's class and title, for failure messages.
std::wstring DescribeWindow(HWND window);

} // namespace q17::test
