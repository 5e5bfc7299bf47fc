// Bar placement against the target: under it, over it near the work area's
// bottom, and in full-screen mode.
#include "core/quillpost/placement.h"

#include <gtest/gtest.h>

namespace q17::quillpost {
namespace {

TEST(DockedBarCorner, UnderTheTargetWhileTheBarFitsBelowElseOverIt) {
    const Rect target{100, 80, 746, 520};
    EXPECT_EQ(DockedBarCorner(target, 32, 768), (Point{100, 520}));
    EXPECT_EQ(DockedBarCorner(target, 32, 552), (Point{100, 520})); // exactly fits
    EXPECT_EQ(DockedBarCorner(target, 32, 551), (Point{100, 48}));
    EXPECT_EQ(DockedBarCorner({-3, -21, 643, 419}, 32, 480), (Point{-3, 419}));
}

TEST(FullScreenBarCorner, SitsUnderTheTargetMovedToItsFullScreenCorner) {
    EXPECT_EQ(FullScreenBarCorner({100, 80, 746, 520}), (Point{0, 419}));
}

} // namespace
} // namespace q17::quillpost
