// Where a window's menu bar and client area (the emulator's picture) lie
// inside its window rectangle, and the corner that puts them at the
// screen's top-left in full-screen mode: measured, so that it fits every
// frame size and DPI.
#pragma once

#include "core/geometry/rect.h"

namespace q17::geometry {

struct Point {
    int x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct WindowLayout {
    Rect window;         // the window's rectangle on the screen
    Point client;        // its client area's top-left corner on the screen
    int menuBarHeight{}; // the menu bar right above the client area; 0 for none
};

// The window's top-left corner that hides its frame and caption off the
// screen's top-left edges, and its menu bar too unless showMenu: the menu
// bar (showMenu) or the client area then starts at (0, 0).
Point FullScreenCorner(const WindowLayout& layout, bool showMenu);

} // namespace q17::geometry
