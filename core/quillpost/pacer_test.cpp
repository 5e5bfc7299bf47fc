// Paced waits on a virtual clock: the work between waits is absorbed up to
// the slack, a longer stall is not caught up, and a late start is no burst.
#include "core/quillpost/pacer.h"

#include <gtest/gtest.h>

namespace q17::quillpost {
namespace {

TEST(Pacer, EachWaitEndsThePlannedTimeAfterTheLastOneDespiteTheWorkBetween) {
    Pacer pacer;
    EXPECT_EQ(pacer.WakeUpTime(1'000'000, 10), 1'010'000);
    // 300 us spent posting after waking: still 10 ms after the last wake-up.
    EXPECT_EQ(pacer.WakeUpTime(1'010'300, 20), 1'030'000);
    EXPECT_EQ(pacer.WakeUpTime(1'031'000, 10), 1'040'000); // a whole slack absorbed
}

TEST(Pacer, AStallIsNotCaughtUpBeyondTheSlack) {
    Pacer pacer;
    pacer.WakeUpTime(0, 10);
    // Woke 5 ms late: the next wait is shortened by the slack only.
    EXPECT_EQ(pacer.WakeUpTime(15'000, 10), 15'000 + 10'000 - Pacer::kSlackUs);
    EXPECT_EQ(pacer.WakeUpTime(24'000, 10), 34'000);
}

TEST(Pacer, ShortWaitsNeverEndBeforeNow) {
    Pacer pacer;
    pacer.WakeUpTime(0, 1);
    EXPECT_EQ(pacer.WakeUpTime(50'000, 0), 50'000);
    EXPECT_EQ(pacer.WakeUpTime(50'000, 1), 51'000);
}

} // namespace
} // namespace q17::quillpost
