// Where the bar goes against the target window, docked or in full-screen
// mode.
#pragma once

#include "core/geometry/rect.h"
#include "core/geometry/window_layout.h"

namespace q17::quillpost {

using geometry::Point;
using geometry::Rect;

// The bar's place docked to the target: at its left edge, right under it,
// or over it when the work area has less room below than the bar is high.
// Where that place falls off the work area (over a target whose top is too
// high as well, such as a maximized one), the bar goes under it and, like
// every place, is moved to the nearest place inside: over the target's
// bottom edge.
Rect DockedBarRect(const Rect& target, int barWidth, int barHeight, const Rect& workArea);

// In full-screen mode the target's window corner goes to corner (which
// hides its frame and caption off the screen, geometry::FullScreenCorner);
// the bar sits under it, at the screen's left edge, moved onto the screen
// when that place falls off it (under a target taller than the screen).
Rect FullScreenBarRect(const Rect& target, Point corner, int barWidth, int barHeight,
                       const Rect& screen);

} // namespace q17::quillpost
