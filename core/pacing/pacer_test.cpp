// The wait schedule on a virtual clock: overhead between waits is absorbed,
// a late start within the limit is caught up, a stall or a new text starts
// a new schedule.
#include "core/pacing/pacer.h"

#include <gtest/gtest.h>

namespace q17::pacing {
namespace {

TEST(Pacer, FirstWaitLastsItsLength) {
    Pacer pacer;
    EXPECT_EQ(pacer.WaitEnd(1'000'000, 70), 1'070'000);
}

TEST(Pacer, TimeBetweenWaitsCountsIntoTheNextWait) {
    Pacer pacer;
    std::int64_t end = pacer.WaitEnd(0, 10);
    // Posting and pumping took 300 us after the wait, or 1.9 ms late.
    EXPECT_EQ(pacer.WaitEnd(end + 300, 10), 20'000);
    EXPECT_EQ(pacer.WaitEnd(20'000 + 1'900, 10), 30'000);
}

TEST(Pacer, AStallOrANewTextStartsAnew) {
    Pacer pacer;
    std::int64_t end = pacer.WaitEnd(0, 10);
    EXPECT_EQ(pacer.WaitEnd(end + 2'001, 10), end + 2'001 + 10'000);
    EXPECT_EQ(pacer.WaitEnd(5'000'000, 70), 5'070'000);
}

TEST(Pacer, AWaitStartedBeforeTheScheduleEndsDoesNotShrink) {
    // A clock read before the previous end (a wait that returned early)
    // keeps the schedule; a clock far before it, a new start.
    Pacer pacer;
    pacer.WaitEnd(100'000, 10);
    EXPECT_EQ(pacer.WaitEnd(109'000, 10), 120'000);
    EXPECT_EQ(pacer.WaitEnd(50'000, 10), 60'000);
}

TEST(Pacer, ZeroOrNegativeWaitsEndAtOnce) {
    Pacer pacer;
    EXPECT_EQ(pacer.WaitEnd(7'000, 0), 7'000);
    EXPECT_EQ(pacer.WaitEnd(9'500, -5), 9'500);
}

TEST(Pacer, ShortWaitsNeverEndBeforeNow) {
    Pacer pacer;
    pacer.WaitEnd(0, 1);
    EXPECT_EQ(pacer.WaitEnd(50'000, 0), 50'000);
    EXPECT_EQ(pacer.WaitEnd(50'000, 1), 51'000);
}

} // namespace
} // namespace q17::pacing
