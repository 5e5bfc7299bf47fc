// The full-screen corner measured from a window's layout.
#include "core/geometry/window_layout.h"

#include <gtest/gtest.h>

namespace q17::geometry {
namespace {

struct CornerCase {
    const char* name;
    WindowLayout layout;
    Point withMenu, withoutMenu;
};

// Frames and captions as Windows and Wine draw them (96, 144, 192 DPI), at
// any place on the screen; a window without a menu bar.
const CornerCase kCases[] = {
    {"ClassicQ17", {{100, 50, 746, 494}, {103, 91}, 20}, {-3, -21}, {-3, -41}},
    {"Wine96", {{100, 80, 746, 520}, {104, 122}, 19}, {-4, -23}, {-4, -42}},
    {"Wine144", {{100, 80, 746, 520}, {105, 141}, 28}, {-5, -33}, {-5, -61}},
    {"OffScreen", {{-3, -21, 643, 423}, {0, 20}, 20}, {-3, -21}, {-3, -41}},
    {"NoMenu", {{10, 10, 650, 500}, {14, 33}, 0}, {-4, -23}, {-4, -23}},
};

TEST(FullScreenCorner, PutsTheMenuBarOrThePictureAtTheScreensCorner) {
    for (const CornerCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const Point withMenu = FullScreenCorner(c.layout, true);
        const Point withoutMenu = FullScreenCorner(c.layout, false);
        EXPECT_EQ(withMenu.x, c.withMenu.x);
        EXPECT_EQ(withMenu.y, c.withMenu.y);
        EXPECT_EQ(withoutMenu.x, c.withoutMenu.x);
        EXPECT_EQ(withoutMenu.y, c.withoutMenu.y);
    }
}

} // namespace
} // namespace q17::geometry
