// Where the bar goes against the target window, docked or in full-screen
// mode.
#pragma once

namespace q17::quillpost {

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

struct Point {
    int x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// The bar's top-left corner: at the target's left edge, right under it, or
// over it when the work area has less room below than the bar is high.
Point DockedBarCorner(const Rect& target, int barHeight, int workAreaBottom);

// In full-screen mode the target's window corner goes to (-3, -21), which
// puts its client area at the screen's corner; the bar sits under it.
inline constexpr Point kFullScreenTargetCorner{-3, -21};
Point FullScreenBarCorner(const Rect& target);

} // namespace q17::quillpost
