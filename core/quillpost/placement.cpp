// Bar placement.
#include "core/quillpost/placement.h"

namespace q17::quillpost {

Point DockedBarCorner(const Rect& target, int barHeight, int workAreaBottom) {
    if (barHeight > workAreaBottom - target.bottom) {
        return {target.left, target.top - barHeight};
    }
    return {target.left, target.bottom};
}

Point FullScreenBarCorner(const Rect& target) {
    return {0, target.height() + kFullScreenTargetCorner.y};
}

} // namespace q17::quillpost
