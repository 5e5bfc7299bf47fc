// KeepInside: windows inside, across each edge and corner, and larger than
// the area.
#include "core/geometry/rect.h"

#include <gtest/gtest.h>

namespace q17::geometry {
namespace {

TEST(KeepInside, MovesTheWindowToTheNearestPlaceInsideTheArea) {
    const Rect area{0, 0, 1024, 768};
    struct Case {
        Rect window, expected;
    } cases[] = {
        {{100, 80, 746, 520}, {100, 80, 746, 520}},      // inside
        {{0, 0, 1024, 768}, {0, 0, 1024, 768}},          // exactly the area
        {{-3, 200, 643, 232}, {0, 200, 646, 232}},       // off the left edge
        {{500, -41, 1146, 399}, {378, 0, 1024, 440}},    // off the top and right edges
        {{100, 760, 746, 792}, {100, 736, 746, 768}},    // below the bottom edge
        {{-50, -60, 50, 40}, {0, 0, 100, 100}},          // off the top-left corner
        {{1000, 750, 1100, 800}, {924, 718, 1024, 768}}, // off the bottom-right corner
        {{-900, 900, -800, 950}, {0, 718, 100, 768}},    // far outside, bottom-left
        {{200, 100, 1300, 150}, {0, 100, 1100, 150}},    // wider than the area
        {{200, -30, 300, 870}, {200, 0, 300, 900}},      // taller than the area
        {{-10, -10, 1100, 800}, {0, 0, 1110, 810}},      // larger both ways
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeepInside(c.window, area), c.expected) << "window " << c.window;
    }
}

TEST(KeepInside, WorksForAnAreaAwayFromTheOrigin) {
    const Rect area{-1280, 40, 0, 1024}; // a second monitor on the left, a bar on top
    EXPECT_EQ(KeepInside({-100, 0, 100, 30}, area), (Rect{-200, 40, 0, 70}));
    EXPECT_EQ(KeepInside({-1400, 1000, -1300, 1100}, area), (Rect{-1280, 924, -1180, 1024}));
    EXPECT_EQ(KeepInside({-2000, 20, 0, 60}, area), (Rect{-1280, 40, 720, 80}));
}

} // namespace
} // namespace q17::geometry
