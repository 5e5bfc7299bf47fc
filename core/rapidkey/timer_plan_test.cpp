// The timers' ideal timeline on a virtual clock.
#include "core/rapidkey/timer_plan.h"

#include <gtest/gtest.h>

namespace q17::rapidkey {
namespace {

TEST(TimerPlan, ATimerArmedAtALateExpiryIsPlannedFromItsDueMoment) {
    TimerPlan plan;
    plan.Arm(1, 75000, 0);
    EXPECT_EQ(plan.Due(1), 75000);
    ASSERT_TRUE(plan.BeginDispatch(1)); // comes 1.2 ms late, at 76200
    plan.Kill(1);
    plan.Arm(3, 50000, 76200);
    EXPECT_FALSE(plan.EndDispatch(1, 76300));
    EXPECT_EQ(plan.Due(3), 125000);
    EXPECT_FALSE(plan.Armed(1));
}

TEST(TimerPlan, PausesDuringADispatchMoveTheTimeline) {
    TimerPlan plan;
    plan.Arm(3, 50000, 0);
    ASSERT_TRUE(plan.BeginDispatch(3));
    plan.Paused(40000);
    plan.Paused(40000);
    plan.Paused(-5); // no negative pause
    plan.Arm(1, 300000, 80500);
    EXPECT_EQ(plan.Due(1), 50000 + 80000 + 300000);
}

TEST(TimerPlan, ARunningTimerGoesOnOnePeriodAndSkipsMissedOnes) {
    TimerPlan plan;
    plan.Arm(2, 200000, 0);
    ASSERT_TRUE(plan.BeginDispatch(2));
    EXPECT_TRUE(plan.EndDispatch(2, 200900));
    EXPECT_EQ(plan.Due(2), 400000);
    ASSERT_TRUE(plan.BeginDispatch(2)); // blocked until 1,050,000
    EXPECT_TRUE(plan.EndDispatch(2, 1050000));
    // 600000 and 800000 are dropped; the overdue 1000000 comes at once.
    EXPECT_EQ(plan.Due(2), 1000000);
}

TEST(TimerPlan, OutsideADispatchTimersStartFromNow) {
    TimerPlan plan;
    plan.Arm(1, 251000, 12345);
    EXPECT_EQ(plan.Due(1), 263345);
    EXPECT_EQ(plan.WaitMs(1, 12345), 251);
    EXPECT_EQ(plan.WaitMs(1, 12845), 250); // 250.5 rounded down
    EXPECT_EQ(plan.WaitMs(1, 263000), 1);  // never less than 1
    EXPECT_EQ(plan.WaitMs(1, 300000), 1);
}

// A press started by the bar: its first key went out at 1000, posting took
// until 2300, an ordered set paused 40 ms after the key.
TEST(TimerPlan, APressTheBarStartsIsPlannedFromItsFirstKey) {
    TimerPlan plan;
    plan.BeginAt(1000);
    plan.Paused(40000);
    plan.Arm(1, 75000, 42300);
    plan.End();
    EXPECT_EQ(plan.Due(1), 1000 + 40000 + 75000);
    plan.Arm(2, 200000, 50000); // after End: from now again
    EXPECT_EQ(plan.Due(2), 250000);
}

TEST(TimerPlan, UnknownOrIdleTimersAreIgnored) {
    TimerPlan plan;
    EXPECT_FALSE(plan.BeginDispatch(2));
    EXPECT_FALSE(plan.BeginDispatch(0));
    EXPECT_FALSE(plan.BeginDispatch(9));
    plan.Arm(7, 1000, 0);
    plan.Kill(-1);
    EXPECT_FALSE(plan.Armed(7));
    EXPECT_FALSE(plan.EndDispatch(2, 0));
}

} // namespace
} // namespace q17::rapidkey
