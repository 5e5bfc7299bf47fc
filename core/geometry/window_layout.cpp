// The full-screen corner of a window from its layout.
#include "core/geometry/window_layout.h"

namespace q17::geometry {

Point FullScreenCorner(const WindowLayout& layout, bool showMenu) {
    const int shownTop = layout.client.y - (showMenu ? layout.menuBarHeight : 0);
    return {layout.window.left - layout.client.x, layout.window.top - shownTop};
}

} // namespace q17::geometry
