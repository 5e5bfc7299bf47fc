// ScaleForDpi: unchanged at 96 DPI, rounded to the nearest pixel elsewhere;
// FittingDpi: the monitor's DPI, lowered only as far as a window must go to
// fit the screen's width.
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

TEST(FittingDpi, IsTheMonitorsWhereTheWindowFitsAndTheLargestThatFitsBelowIt) {
    const auto scaled = [](int designWidth) {
        return [designWidth](int dpi) { return ScaleForDpi(designWidth, dpi); };
    };
    struct Case {
        int dpi, screenWidth, designWidth, expected;
    } cases[] = {
        {96, 1024, 646, 96},                         // as designed
        {144, 1536, 646, 144},                       // 969 px fit
        {192, 2048, 646, 192}, {144, 969, 646, 144}, // exactly as wide as the screen
        {144, 968, 646, 143},                        // one pixel too wide
        {144, 640, 646, 96},  // wider than the screen even at 96: as designed
        {192, 640, 638, 96},  // full-screen mode: 638 px fit only at 96
        {192, 800, 638, 120}, // 798 px at 120, 804 at 121
        {144, 800, 638, 120},  {120, 640, 600, 102}, // 638 px at 102, 644 at 103
        {72, 640, 646, 72},                          // below 96: the monitor's
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FittingDpi(c.dpi, c.screenWidth, scaled(c.designWidth)), c.expected)
            << c.designWidth << " px at " << c.dpi << " DPI on " << c.screenWidth;
    }
}

TEST(FittingDpi, MeasuresTheWidthAtEachDpiItTries) {
    // A frame that does not scale with the layout: 10 px at every DPI.
    const auto framed = [](int dpi) { return ScaleForDpi(630, dpi) + 10; };
    EXPECT_EQ(FittingDpi(144, 640, framed), 96);
    EXPECT_EQ(FittingDpi(144, 1000, framed), 144); // 955 px
    EXPECT_EQ(FittingDpi(192, 800, framed), 120);  // 798 px at 120, 804 at 121
}

} // namespace
} // namespace q17::geometry
