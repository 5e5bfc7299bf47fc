// Full-screen mode of the three programs as the user meets it, on a Wine
// virtual desktop (where Wine orders the windows and the display mode can
// change): entered and left with real clicks, five times in a row, the
// emulator and the bar lie above the black backdrop every time, so that the
// picture shows and the bar's buttons take clicks.
#include <gtest/gtest.h>

#include <string>

#include "tests/package/program_under_test.h"
#include "tests/support/real_input.h"
#include "tests/support/stacking.h"
#include "tests/support/standin_emulator.h"

namespace q17::test {
namespace {

class ProgramFullScreen : public ::testing::TestWithParam<Program> {};

TEST_P(ProgramFullScreen, EmulatorAndBarLieAboveTheBackdropOnEveryEntry) {
    const Program& program = GetParam();
    StandinEmulator host(L"Q17");
    ASSERT_TRUE(host.ready());
    ProgramUnderTest tool(program);
    ASSERT_TRUE(tool.ready());
    const RECT windowed = WindowRectOf(host.hwnd());
    for (int entry = 1; entry <= 5; ++entry) {
        SCOPED_TRACE("entry " + std::to_string(entry));
        // Alt+Tab to the emulator and back to the bar: Kanabar's bar stays
        // where full-screen mode put it, under the emulator come back.
        ASSERT_TRUE(SwitchTo(host.hwnd()));
        ASSERT_TRUE(SwitchTo(tool.bar()));
        ASSERT_TRUE(Click(tool.Control(program.enterId)));
        ASSERT_TRUE(WaitUntil([&] {
            return tool.BackdropShown() && WindowRectOf(host.hwnd()).left < 0 &&
                   IsWindowVisible(tool.Control(program.leaveId));
        }));
        // Whatever either program asked of the other's window has been done,
        // and the order stays.
        SyncWith(host.hwnd());
        SyncWith(tool.bar());
        WaitUntilOrderSettles();
        HWND backdrop = tool.Backdrop();
        EXPECT_TRUE(StackedFromTop({host.hwnd(), backdrop}));
        EXPECT_TRUE(StackedFromTop({tool.bar(), backdrop}));
        EXPECT_TRUE(HitsAt(CenterOf(host.hwnd()), host.hwnd()));
        EXPECT_TRUE(HitsAt(CenterOf(tool.Control(program.leaveId)), tool.Control(program.leaveId)));
        EXPECT_TRUE(HitsAt(CenterOf(tool.Control(program.quitId)), tool.Control(program.quitId)));

        ASSERT_TRUE(Click(tool.Control(program.leaveId)));
        ASSERT_TRUE(WaitUntil([&] {
            const RECT now = WindowRectOf(host.hwnd());
            return !tool.BackdropShown() && now.left == windowed.left && now.top == windowed.top;
        })) << "still in full-screen mode, or the emulator not back; "
            << ReadInputFocus();
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramFullScreen, ::testing::ValuesIn(kPrograms), ProgramName);

} // namespace
} // namespace q17::test
