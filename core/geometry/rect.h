// Screen rectangles and the rule that keeps a window where the user can
// reach it.
#pragma once

#include <iosfwd>

namespace q17::geometry {

// Edges in screen pixels; right and bottom lie just outside.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// "{left, top, right, bottom}", for test failure messages.
std::ostream& operator<<(std::ostream& out, const Rect& rect);

// The place of window's size nearest to it that lies inside area: unchanged
// when it is inside already, moved in across each edge it crosses. Along an
// axis where the window is larger than the area, its left (top) edge goes on
// the area's left (top) edge, so that its caption and left end stay in
// reach.
Rect KeepInside(const Rect& window, const Rect& area);

} // namespace q17::geometry
