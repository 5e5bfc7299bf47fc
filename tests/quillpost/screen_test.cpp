// Full-screen mode against a Q17 stand-in on a virtual desktop of the
// test's own, where display modes can change: both ways, the black
// backdrop, and quitting while in it.
#include <gtest/gtest.h>

#include "quillpost/control_ids.h"
#include "tests/quillpost/quillpost_driver.h"
#include "tests/support/standin_emulator.h"

namespace q17::test {
namespace {

using quillpost::kQuitButtonId;
using quillpost::kScreenButtonId;
using quillpost::kTargetBoxId;

std::function<bool(const LogEvent&)> MovedTo(int x, int y) {
    return [x, y](const LogEvent& e) { return e.Number("x") == x && e.Number("y") == y; };
}

POINT Corner(const RECT& rect) {
    return {rect.left, rect.top};
}

bool operator==(const POINT& a, const POINT& b) {
    return a.x == b.x && a.y == b.y;
}

TEST(QuillpostScreen, EntersAndLeavesFullScreenAroundTheTarget) {
    StandinEmulator q17(L"Q17");
    ASSERT_TRUE(q17.ready());
    QuillpostDriver quillpost;
    ASSERT_TRUE(quillpost.ready());

    quillpost.Click(kScreenButtonId);
    EXPECT_TRUE(
        q17.WaitForEvent("MOVE", MovedTo(kStandinFullScreenCorner.x, kStandinFullScreenCorner.y))
            .has_value());
    EXPECT_TRUE(Corner(quillpost.BarRect()) == (POINT{0, 440 + kStandinFullScreenCorner.y}));
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
    EXPECT_EQ(quillpost.Text(quillpost.Control(kScreenButtonId)), L"ウィンドウ");
    EXPECT_FALSE(IsWindowEnabled(quillpost.Control(kTargetBoxId)));
    quillpost.DoubleClickBar(); // does not dock in full-screen mode
    EXPECT_TRUE(Corner(quillpost.BarRect()) == (POINT{0, 440 + kStandinFullScreenCorner.y}));

    quillpost.Click(kScreenButtonId);
    EXPECT_TRUE(q17.WaitForEvent("MOVE", MovedTo(100, 80)).has_value());
    EXPECT_TRUE(Corner(quillpost.BarRect()) == (POINT{100, 520}));
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(quillpost.Text(quillpost.Control(kScreenButtonId)), L"全画面");
    EXPECT_TRUE(IsWindowEnabled(quillpost.Control(kTargetBoxId)));
}

// A Q17 stand-in and Quillpost in full-screen mode.
struct FullScreen {
    explicit FullScreen(const std::vector<std::wstring>& options = {}) : q17(L"Q17", options) {
        if (q17.ready() && quillpost.ready()) {
            quillpost.Click(kScreenButtonId);
            entered = q17.WaitForEvent("MOVE", MovedTo(kStandinFullScreenCorner.x,
                                                       kStandinFullScreenCorner.y))
                          .has_value() &&
                      GetSystemMetrics(SM_CXSCREEN) == 640;
        }
    }
    StandinEmulator q17;
    QuillpostDriver quillpost;
    bool entered = false;
};

TEST(QuillpostScreen, TheBarStaysOnTheScreenUnderAMaximizedTarget) {
    FullScreen full({L"--maximized"});
    ASSERT_TRUE(full.entered);
    RECT bar = full.quillpost.BarRect();
    EXPECT_EQ(bar.left, 0);
    EXPECT_EQ(bar.bottom, 480);
}

// Black, disabled, with no taskbar button, over the whole 640 x 480 screen
// and more; gone again in window mode.
TEST(QuillpostScreen, ABackdropCoversTheScreenInFullScreenMode) {
    FullScreen full;
    ASSERT_TRUE(full.entered);
    HWND backdrop = FindWindowW(L"QuillpostBlackBackdrop", nullptr);
    ASSERT_NE(backdrop, nullptr);
    EXPECT_TRUE(IsWindowVisible(backdrop));
    EXPECT_FALSE(IsWindowEnabled(backdrop));
    EXPECT_NE(GetWindowLongW(backdrop, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
    EXPECT_EQ(GetWindowLongW(backdrop, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME), 0);
    RECT rect{};
    GetWindowRect(backdrop, &rect);
    EXPECT_TRUE(Corner(rect) == (POINT{-10, -10}));
    EXPECT_EQ(rect.right - rect.left, 680);
    EXPECT_EQ(rect.bottom - rect.top, 540);
    full.quillpost.Click(kScreenButtonId);
    EXPECT_FALSE(IsWindow(backdrop));
}

TEST(QuillpostScreen, QuittingInFullScreenPutsDisplayAndTargetBack) {
    FullScreen full;
    ASSERT_TRUE(full.entered);
    full.quillpost.Click(kQuitButtonId);
    EXPECT_EQ(full.quillpost.process().WaitForExit(), std::optional<DWORD>(0));
    EXPECT_TRUE(full.q17.WaitForEvent("MOVE", MovedTo(100, 80)).has_value());
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
}

} // namespace
} // namespace q17::test
