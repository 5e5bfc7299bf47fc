// The display-mode guard gives back the mode it replaced, exactly once,
// whichever ways out follow one another (a command, a close, the end of the
// session, the destruction). On a desktop of its own, where the mode can
// change.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/support/wait.h"
#include "win/display.h"
#include "win/window.h"

namespace q17::win {
namespace {

using Resolution = std::pair<DWORD, DWORD>;

Resolution CurrentResolution() {
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode);
    return {mode.dmPelsWidth, mode.dmPelsHeight};
}

::testing::AssertionResult DisplayIs(DWORD width, DWORD height) {
    if (test::WaitUntil([&] { return CurrentResolution() == Resolution(width, height); }, 5000)) {
        return ::testing::AssertionSuccess();
    }
    const Resolution now = CurrentResolution();
    return ::testing::AssertionFailure() << "the display is " << now.first << "x" << now.second;
}

// A top-level window of the test that counts the display changes that
// every window is told of.
class DisplayChanges : public Window {
  public:
    DisplayChanges() {
        RegisterClassOnce(L"DisplayChanges", nullptr);
        CreateWindowObject(0, L"DisplayChanges", L"", WS_POPUP, 0, 0, 10, 10, nullptr);
    }
    size_t WhenQuiet() const {
        return test::CountWhenQuiet([this] { return count_; });
    }

  private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_DISPLAYCHANGE) {
            ++count_;
        }
        return Window::OnMessage(message, wParam, lParam);
    }

    size_t count_ = 0;
};

class DisplayModeGuardTest : public ::testing::TestWithParam<DWORD> {
  protected:
    void SetUp() override { ASSERT_TRUE(DisplayIs(1024, 768)); }
    void TearDown() override { ChangeDisplaySettingsW(nullptr, 0); }
};

TEST_P(DisplayModeGuardTest, RestoresOnceWhateverWaysOutFollow) {
    DisplayChanges changes;
    size_t restored = 0;
    {
        DisplayModeGuard guard;
        guard.Switch(640, 480, GetParam());
        ASSERT_TRUE(DisplayIs(640, 480));
        const size_t switched = changes.WhenQuiet();
        guard.Restore();
        EXPECT_TRUE(DisplayIs(1024, 768));
        restored = changes.WhenQuiet();
        EXPECT_GT(restored, switched);
        guard.Restore();
    }
    EXPECT_EQ(changes.WhenQuiet(), restored);
    EXPECT_TRUE(DisplayIs(1024, 768));
}

TEST_P(DisplayModeGuardTest, DestructionRestores) {
    {
        DisplayModeGuard guard;
        guard.Switch(640, 480, GetParam());
        ASSERT_TRUE(DisplayIs(640, 480));
    }
    EXPECT_TRUE(DisplayIs(1024, 768));
}

// The mode in force before the first switch comes back, not the one
// stored in the system's settings.
TEST_P(DisplayModeGuardTest, RestoresTheModeItReplaced) {
    DisplayModeGuard before;
    before.Switch(800, 600, 0);
    ASSERT_TRUE(DisplayIs(800, 600));
    DisplayModeGuard guard;
    guard.Switch(640, 480, GetParam());
    guard.Switch(640, 480, GetParam()); // keeps the mode of before the first
    ASSERT_TRUE(DisplayIs(640, 480));
    guard.Restore();
    EXPECT_TRUE(DisplayIs(800, 600));
}

INSTANTIATE_TEST_SUITE_P(Flags, DisplayModeGuardTest, ::testing::Values(0, CDS_FULLSCREEN),
                         [](const auto& info) {
                             return std::string(info.param == 0 ? "Dynamic" : "Temporary");
                         });

} // namespace
} // namespace q17::win
