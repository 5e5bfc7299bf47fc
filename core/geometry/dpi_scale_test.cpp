// ScaleForDpi: unchanged at 96 DPI, rounded to the nearest pixel elsewhere.
#include "core/geometry/dpi_scale.h"

#include <gtest/gtest.h>

namespace q17::geometry {
namespace {

TEST(ScaleForDpi, LeavesEveryLengthAsItIsAt96Dpi) {
    for (int pixels = -2000; pixels <= 2000; ++pixels) {
        ASSERT_EQ(ScaleForDpi(pixels, 96), pixels);
    }
}

TEST(ScaleForDpi, RoundsToTheNearestPixelWithHalvesAwayFromZero) {
    struct Case {
        int pixels, dpi, expected;
    } cases[] = {
        {3, 144, 5},           {1, 144, 2},     {13, 144, 20},    {22, 144, 33},   {-21, 144, -32},
        {-3, 144, -5},         {638, 144, 957}, {646, 192, 1292}, {-41, 192, -82}, {7, 120, 9},
        {2, 120, 3},           {12, 120, 15},   {17, 168, 30},    {0, 192, 0},     {1, 72, 1},
        {12, 480, 60},         {5, 100, 5},     {49, 100, 51},    {-12, 120, -15}, {185, 288, 555},
        {100000, 192, 200000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScaleForDpi(c.pixels, c.dpi), c.expected) << c.pixels << " px at " << c.dpi;
    }
}

TEST(ScaleForDpi, DoesNotOverflowForLargeLengths) {
    EXPECT_EQ(ScaleForDpi(1 << 30, 96), 1 << 30);
    EXPECT_EQ(ScaleForDpi(1 << 28, 192), 1 << 29);
    EXPECT_EQ(ScaleForDpi(-(1 << 28), 288), -(3 << 28));
}

} // namespace
} // namespace q17::geometry
