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

Point FullScreenBarCorner(const Rect& target) {
    return {0, target.height() + kFullScreenTargetCorner.y};
}

} // namespace q17::quillpost
