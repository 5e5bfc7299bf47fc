// Bar placement against the target: under it, over it near the work area's
// bottom, on the work area whatever the target, and in full-screen mode.
#include "core/quillpost/placement.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace q17::quillpost {
namespace {

constexpr int kWidth = 646, kHeight = 32;
constexpr Rect kScreen{0, 0, 1024, 768};

TEST(DockedBarRect, UnderTheTargetWhileTheBarFitsBelowElseOverIt) {
    struct Case {
        Rect target, area;
        int left, top;
    };
    const Case cases[] = {
        {{100, 80, 746, 520}, kScreen, 100, 520},
        {{100, 80, 746, 520}, {0, 0, 1024, 552}, 100, 520}, // exactly fits
        {{100, 80, 746, 520}, {0, 0, 1024, 551}, 100, 48},
        {{-3, -21, 643, 419}, {0, 0, 640, 480}, 0, 419},      // kept inside on the left
        {{100, 32, 746, 760}, kScreen, 100, 0},               // exactly fits above
        {{400, 80, 1046, 520}, kScreen, 1024 - kWidth, 520},  // kept inside on the right
        {{100, 80, 746, 520}, {0, 100, 1024, 768}, 100, 520}, // a work area below a top bar
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target << " in " << c.area);
        EXPECT_EQ(DockedBarRect(c.target, kWidth, kHeight, c.area),
                  (Rect{c.left, c.top, c.left + kWidth, c.top + kHeight}));
    }
}

TEST(DockedBarRect, StaysOnTheWorkAreaOverTheBottomEdgeOfAMaximizedOrTallTarget) {
    const Rect cases[] = {
        {-4, -4, 1028, 772}, // maximized without a window manager under Wine
        {100, 20, 746, 760}, // room neither below nor above
    };
    for (const Rect& target : cases) {
        SCOPED_TRACE(testing::Message() << target);
        Rect bar = DockedBarRect(target, kWidth, kHeight, kScreen);
        EXPECT_EQ(bar, (Rect{std::max(target.left, 0), 768 - kHeight,
                             std::max(target.left, 0) + kWidth, 768}));
    }
}

TEST(FullScreenBarRect, SitsUnderTheTargetMovedToItsCornerAndStaysOnTheScreen) {
    constexpr Rect kSmall{0, 0, 640, 480};
    constexpr Point kClassic{-3, -21};
    EXPECT_EQ(FullScreenBarRect({100, 80, 746, 520}, kClassic, kWidth, kHeight, kSmall),
              (Rect{0, 419, kWidth, 419 + kHeight}));
    // A larger frame and caption (a higher DPI) move the target further up.
    EXPECT_EQ(FullScreenBarRect({100, 80, 746, 520}, {-5, -33}, kWidth, kHeight, kSmall),
              (Rect{0, 407, kWidth, 407 + kHeight}));
    // A maximized target is taller than the screen: the bar stays on it.
    EXPECT_EQ(FullScreenBarRect({-4, -4, 1028, 772}, kClassic, kWidth, kHeight, kSmall),
              (Rect{0, 480 - kHeight, kWidth, 480}));
    // A display that refused 640 x 480 keeps its size.
    EXPECT_EQ(FullScreenBarRect({100, 80, 746, 520}, kClassic, kWidth, kHeight, kScreen),
              (Rect{0, 419, kWidth, 419 + kHeight}));
}

} // namespace
} // namespace q17::quillpost
