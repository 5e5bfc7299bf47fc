// Keeping a window inside an area.
#include "core/geometry/rect.h"

#include <ostream>

namespace q17::geometry {

namespace {

// The start of a span of length size nearest to start within [low, high).
int StartInside(int start, int size, int low, int high) {
    if (size >= high - low || start < low) {
        return low;
    }
    return start + size > high ? high - size : start;
}

} // namespace

std::ostream& operator<<(std::ostream& out, const Rect& rect) {
    return out << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom
               << "}";
}

Rect KeepInside(const Rect& window, const Rect& area) {
    int left = StartInside(window.left, window.width(), area.left, area.right);
    int top = StartInside(window.top, window.height(), area.top, area.bottom);
    return {left, top, left + window.width(), top + window.height()};
}

} // namespace q17::geometry
