// Docking and screen modes: the exact calls of start-up, the switch to full
// screen and back, the menu-bar box, double clicks and exit.
#include "core/kana/bar/bar.h"
#include "core/kana/bar/fake_bar_system.h"

#include <gtest/gtest.h>

namespace q17::kanabar {
namespace {

using testing::ExpectLog;
using testing::FakeBarSystem;
using testing::Lines;

const std::vector<std::string> kWindowCommands = {
    "show btnFullScreen",         "hide btnBack2Windows", "enable mnuPopFullScreen",
    "disable mnuPopBack2Windows", "show pnlTitlebar",     "hide cbDispMenu"};
const std::vector<std::string> kFullScreenCommands = {
    "hide btnFullScreen",        "show btnBack2Windows", "disable mnuPopFullScreen",
    "enable mnuPopBack2Windows", "hide pnlTitlebar",     "show cbDispMenu"};

// The host spans (100, 50)-(746, 519): 646 x 469.
const std::vector<std::string> kToFullScreen = Lines({
    kFullScreenCommands,
    {"display 640x480", "show backdrop", "foreground host", "place host topmost -3,-21 646x469",
     "bar topmost", "move bar 0,448", "foreground bar", "focus edt2b"},
});

// Back from there: the display's and the host's first places.
const std::vector<std::string> kBack2Windows = Lines({
    kWindowCommands,
    {"hide backdrop", "bar not topmost", "display 1024x768",
     "place host not topmost 100,50 646x469"},
});

class BarScreen : public ::testing::Test {
  protected:
    BarScreen() : bar(Settings{}, fake.Ports()) { fake.bar = &bar; }

    FakeBarSystem fake;
    Bar bar;
};

TEST_F(BarScreen, StartDocksUnderTheHost) {
    bar.FormCreate();
    ExpectLog(Lines({kWindowCommands, {"move bar 100,519"}}), fake.log);
    EXPECT_FALSE(bar.fullScreenMode());
}

TEST_F(BarScreen, StartWithoutHostStaysAndSaysNothing) {
    fake.hostPresent = false;
    bar.FormCreate();
    ExpectLog(kWindowCommands, fake.log);
}

TEST_F(BarScreen, ToFullScreenPlacesHostAndBar) {
    bar.ToFullScreen();
    ExpectLog(kToFullScreen, fake.log);
    EXPECT_TRUE(bar.fullScreenMode());
    EXPECT_TRUE(fake.hostTopmost);
    EXPECT_EQ(fake.hostRect, (Rect{-3, -21, 643, 448}));
}

TEST_F(BarScreen, ToFullScreenTicksTheMenuBoxAndPlacesWithMenu) {
    fake.menuBoxTicked = false;
    bar.ToFullScreen();
    ExpectLog(Lines({kFullScreenCommands,
                     {"display 640x480", "show backdrop", "foreground host",
                      "place host topmost -3,-21 646x469", "tick cbDispMenu",
                      "place host topmost -3,-21 646x469", "move bar 0,448", "bar topmost",
                      "move bar 0,448", "foreground bar", "focus edt2b"}}),
              fake.log);
    EXPECT_TRUE(fake.menuBoxTicked);
}

TEST_F(BarScreen, ToFullScreenWithoutHostChangesNothing) {
    fake.hostPresent = false;
    bar.ToFullScreen();
    ExpectLog({"failure box"}, fake.log);
    EXPECT_FALSE(bar.fullScreenMode());
}

TEST_F(BarScreen, AWayOutTakenDuringTheSwitchLeavesEverythingAsBefore) {
    for (int pumpsBeforeExit : {1, 2}) {
        SCOPED_TRACE(pumpsBeforeExit);
        fake.log.clear();
        int pumps = 0;
        fake.onPump = [&] {
            if (++pumps == pumpsBeforeExit) {
                bar.ExitApp();
            }
        };
        bar.ToFullScreen();
        EXPECT_EQ(fake.log.back(), "close bar");
        EXPECT_FALSE(bar.fullScreenMode());
        EXPECT_EQ(fake.hostRect, (Rect{100, 50, 746, 519}));
        EXPECT_FALSE(fake.hostTopmost);
        EXPECT_EQ(fake.screen.width, 1024);
    }
}

TEST_F(BarScreen, MenuBoxMovesHostAndBarUpAndDown) {
    bar.ToFullScreen();
    fake.log.clear();
    bar.cbDispMenuClick(false);
    bar.cbDispMenuClick(true);
    ExpectLog({"place host topmost -3,-41 646x469", "move bar 0,428",
               "place host topmost -3,-21 646x469", "move bar 0,448"},
              fake.log);
}

TEST_F(BarScreen, MenuPlacementNeedsFullScreenAndHost) {
    bar.withMenu();
    bar.withoutMenu();
    ExpectLog({}, fake.log);

    bar.ToFullScreen();
    fake.log.clear();
    fake.hostPresent = false;
    bar.withoutMenu();
    ExpectLog({"failure box"}, fake.log);
}

TEST_F(BarScreen, Back2WindowsRestoresDisplayAndHost) {
    bar.ToFullScreen();
    fake.log.clear();
    bar.Back2Windows();
    ExpectLog(kBack2Windows, fake.log);
    EXPECT_FALSE(bar.fullScreenMode());
    EXPECT_EQ(fake.hostRect, (Rect{100, 50, 746, 519}));
}

TEST_F(BarScreen, Back2WindowsWithoutHostRestoresOnlyTheDisplay) {
    bar.ToFullScreen();
    fake.log.clear();
    fake.hostPresent = false;
    bar.Back2Windows();
    ExpectLog(Lines({kWindowCommands, {"hide backdrop", "bar not topmost", "display 1024x768"}}),
              fake.log);
}

TEST_F(BarScreen, ExitFromFullScreenRestoresFirst) {
    bar.ToFullScreen();
    fake.log.clear();
    bar.ExitApp();
    ExpectLog(Lines({kBack2Windows, {"close bar"}}), fake.log);
}

TEST_F(BarScreen, ExitInWindowModeOnlyCloses) {
    bar.ExitApp();
    ExpectLog({"close bar"}, fake.log);
}

TEST_F(BarScreen, ClosingRestoresOnceFromFullScreenAndDoesNothingInWindowMode) {
    bar.FormClose();
    ExpectLog({}, fake.log);
    bar.ToFullScreen();
    fake.log.clear();
    bar.FormClose();
    bar.FormClose();
    ExpectLog(kBack2Windows, fake.log);
}

TEST_F(BarScreen, PanelDoubleClickHidesTheBarOnlyInFullScreen) {
    bar.PanelDblClick();
    ExpectLog({}, fake.log);
    bar.ToFullScreen();
    fake.log.clear();
    bar.PanelDblClick();
    bar.FormDblClick();
    ExpectLog({"hide bar", "show bar", "foreground bar", "focus edt2b"}, fake.log);
}

TEST_F(BarScreen, SettingsMoveTheHost) {
    Settings settings;
    settings.posLeft = -8;
    settings.withMenuPosTop = -30;
    settings.withoutMenuPosTop = -50;
    Bar custom(settings, fake.Ports());
    custom.ToFullScreen();
    custom.cbDispMenuClick(false);
    EXPECT_EQ(fake.hostRect, (Rect{-8, -50, 638, 419}));
}

} // namespace
} // namespace q17::kanabar
