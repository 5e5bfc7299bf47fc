// The display-mode guard on a Wine desktop larger than the X screen, whose
// own size is not among the display's modes, so that the mode it replaced
// is refused when it is given back: the display must not stay at 640 x 480.
#include <gtest/gtest.h>

#include "tests/support/wait.h"
#include "win/display.h"

namespace q17::win {
namespace {

int ScreenWidth() {
    return GetSystemMetrics(SM_CXSCREEN);
}

TEST(DisplayModeGuardRefused, AKeptModeTheDisplayRefusesGivesWayToTheStoredOne) {
    const int before = ScreenWidth();
    ASSERT_EQ(before, 1280) << "not on the 1280 x 960 desktop";
    DisplayModeGuard guard;
    guard.Switch(640, 480, CDS_FULLSCREEN);
    ASSERT_TRUE(test::WaitUntil([] { return ScreenWidth() == 640; }, 5000));
    guard.Restore();
    EXPECT_TRUE(test::WaitUntil([] { return ScreenWidth() > 640; }, 5000))
        << "the display stays " << ScreenWidth() << " pixels wide";
}

} // namespace
} // namespace q17::win
