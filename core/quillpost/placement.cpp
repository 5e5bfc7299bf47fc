// Bar placement.
#include "core/quillpost/placement.h"

namespace q17::quillpost {

Rect DockedBarRect(const Rect& target, int barWidth, int barHeight, const Rect& workArea) {
    bool roomBelow = barHeight <= workArea.bottom - target.bottom;
    bool roomAbove = target.top - barHeight >= workArea.top;
    int top = !roomBelow && roomAbove ? target.top - barHeight : target.bottom;
    return geometry::KeepInside({target.left, top, target.left + barWidth, top + barHeight},
                                workArea);
}

Rect FullScreenBarRect(const Rect& target, Point corner, int barWidth, int barHeight,
                       const Rect& screen) {
    int top = target.height() + corner.y;
    return geometry::KeepInside({0, top, barWidth, top + barHeight}, screen);
}

} // namespace q17::quillpost
