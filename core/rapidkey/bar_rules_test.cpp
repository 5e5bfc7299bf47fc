// The bar's window-free rules.
#include "core/rapidkey/bar_rules.h"

#include <gtest/gtest.h>

namespace q17::rapidkey {
namespace {

TEST(FilterTimeChar, LetsEditingKeysAndDigitsPass) {
    for (std::uint32_t c = 0; c < 0x3100; ++c) {
        bool passes = c == 8 || c == 9 || c == 13 || (c >= '0' && c <= '9');
        EXPECT_EQ(FilterTimeChar(c), passes ? c : 0u) << c;
    }
}

TEST(NextOpacity, StepsByTenBetween30And255) {
    int opacity = 255;
    for (int i = 0; i < 6; ++i) {
        opacity = NextOpacity(opacity, -120);
    }
    EXPECT_EQ(opacity, 195);
    for (int i = 6; i < 23; ++i) {
        opacity = NextOpacity(opacity, -120);
    }
    EXPECT_EQ(opacity, 30);
    EXPECT_EQ(NextOpacity(30, -120), 30);
    EXPECT_EQ(NextOpacity(250, 120), 255);
    EXPECT_EQ(NextOpacity(255, 1), 255);
    EXPECT_EQ(NextOpacity(100, 0), 90); // no forward turn: backward
}

TEST(BarPlaceBesideHost, UnderTheHostWhenItFitsElseOverAndAlwaysOnTheWorkArea) {
    const geometry::Rect work{0, 0, 1024, 768};
    struct Case {
        const char* name;
        geometry::Rect host;
        bool fullScreen;
        geometry::Rect bar;
    } cases[] = {
        {"under", {100, 80, 746, 500}, false, {100, 500, 738, 535}},
        {"exactly fits under", {100, 80, 746, 733}, false, {100, 733, 738, 768}},
        {"over", {100, 80, 746, 734}, false, {100, 45, 738, 80}},
        {"full screen: always under", {-3, -21, 643, 740}, true, {-3, 740, 635, 775}},
        // Places that fall off the work area move onto it.
        {"maximized: over its bottom edge", {-4, -4, 1028, 772}, false, {0, 733, 638, 768}},
        {"taller than the work area", {10, -50, 656, 900}, false, {10, 733, 648, 768}},
        {"right of the screen", {700, 80, 1346, 500}, false, {386, 500, 1024, 535}},
        {"left of the screen", {-300, 80, 346, 500}, false, {0, 500, 638, 535}},
        {"minimized, an icon at the bottom", {0, 744, 160, 768}, false, {0, 709, 638, 744}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BarPlaceBesideHost(c.host, 638, 35, work, c.fullScreen), c.bar) << c.name;
    }
}

} // namespace
} // namespace q17::rapidkey
