// Full-screen mode at 96, 144 and 192 DPI (a run per DPI, on a virtual
// desktop started at it): the emulator's frame and caption go just off the
// screen, so that its menu bar starts at the screen's top-left corner, and
// its picture does once the menu bar is hidden too (Wine grows frames,
// captions and menu bars with the DPI); the bar, as wide as the 640-pixel
// screen at 96 DPI, is laid out to fit it, every control on the screen, and
// comes back at the monitor's DPI afterwards.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/package/program_under_test.h"
#include "tests/support/real_input.h"
#include "tests/support/run_dpi.h"
#include "tests/support/stacking.h"
#include "tests/support/standin_emulator.h"

namespace q17::test {
namespace {

// The emulator's first move after since (microseconds of its log's clock).
std::optional<LogEvent> MoveAfter(const StandinEmulator& host, std::int64_t since) {
    return host.WaitForEvent("MOVE", [since](const LogEvent& e) { return e.usec > since; });
}

std::string Describe(const LogEvent& move) {
    std::string text = "window at ";
    for (const char* name : {"x", "y", "client_x", "client_y", "caption_bottom"}) {
        text += std::string(name) + "=" + std::to_string(move.Number(name)) + " ";
    }
    return text;
}

SIZE SizeOf(HWND window) {
    const RECT rect = WindowRectOf(window);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

struct ControlsOnScreen {
    RECT screen;
    std::string outside; // the ids of the visible controls that are not
};

BOOL CALLBACK CheckOnScreen(HWND control, LPARAM data) {
    auto* check = reinterpret_cast<ControlsOnScreen*>(data);
    RECT rect{};
    GetWindowRect(control, &rect);
    if (IsWindowVisible(control) &&
        (rect.left < check->screen.left || rect.top < check->screen.top ||
         rect.right > check->screen.right || rect.bottom > check->screen.bottom)) {
        check->outside += ' ';
        check->outside += std::to_string(GetDlgCtrlID(control));
    }
    return TRUE;
}

::testing::AssertionResult EveryControlOnTheScreen(HWND bar) {
    ControlsOnScreen check{{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)},
                           {}};
    EnumChildWindows(bar, CheckOnScreen, reinterpret_cast<LPARAM>(&check));
    if (check.outside.empty()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "controls off the " << check.screen.right << " x "
                                         << check.screen.bottom << " screen:" << check.outside;
}

class ProgramFullScreenAtDpi : public ::testing::TestWithParam<Program> {};

TEST_P(ProgramFullScreenAtDpi, TheEmulatorsPictureStartsAtTheCornerAndTheBarFitsTheScreen) {
    const Program& program = GetParam();
    ASSERT_EQ(SystemDpi(), RunDpi()) << "the run was to be at " << RunDpi() << " DPI";
    StandinEmulator host(L"Q17");
    ASSERT_TRUE(host.ready());
    ProgramUnderTest tool(program);
    ASSERT_TRUE(tool.ready());
    const SIZE windowedBar = SizeOf(tool.bar());
    const int windowedScreenWidth = GetSystemMetrics(SM_CXSCREEN);

    std::int64_t since = NowMicroseconds();
    ASSERT_TRUE(Click(tool.Control(program.enterId)));
    std::optional<LogEvent> moved = MoveAfter(host, since);
    ASSERT_TRUE(moved.has_value());
    {
        SCOPED_TRACE(Describe(*moved));
        EXPECT_EQ(moved->Number("client_x"), 0);
        EXPECT_EQ(moved->Number("caption_bottom"), 0);
        EXPECT_LT(moved->Number("caption_bottom"), moved->Number("client_y")); // a menu bar
    }
    ASSERT_TRUE(WaitUntil(
        [&] { return tool.BackdropShown() && IsWindowVisible(tool.Control(program.leaveId)); }));
    SyncWith(tool.bar());
    EXPECT_TRUE(EveryControlOnTheScreen(tool.bar()));
    EXPECT_TRUE(HitsAt(CenterOf(tool.Control(program.leaveId)), tool.Control(program.leaveId)));
    EXPECT_TRUE(HitsAt(CenterOf(tool.Control(program.quitId)), tool.Control(program.quitId)));

    if (program.menuBoxId != 0) {
        since = NowMicroseconds();
        ASSERT_TRUE(Click(tool.Control(program.menuBoxId)));
        moved = MoveAfter(host, since);
        ASSERT_TRUE(moved.has_value());
        SCOPED_TRACE(Describe(*moved));
        EXPECT_EQ(moved->Number("client_x"), 0);
        EXPECT_EQ(moved->Number("client_y"), 0);
        SyncWith(tool.bar());
        EXPECT_TRUE(EveryControlOnTheScreen(tool.bar()));
    }
    ASSERT_TRUE(Click(tool.Control(program.leaveId)));
    ASSERT_TRUE(WaitUntil([&] {
        return !tool.BackdropShown() && GetSystemMetrics(SM_CXSCREEN) == windowedScreenWidth;
    })) << "the display at "
        << GetSystemMetrics(SM_CXSCREEN) << " pixels";
    SIZE back{};
    EXPECT_TRUE(WaitUntil([&] {
        back = SizeOf(tool.bar());
        return back.cx == windowedBar.cx && back.cy == windowedBar.cy;
    })) << "the bar "
        << back.cx << " x " << back.cy << ", before " << windowedBar.cx << " x " << windowedBar.cy;
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramFullScreenAtDpi, ::testing::ValuesIn(kPrograms),
                         ProgramName);

} // namespace
} // namespace q17::test
