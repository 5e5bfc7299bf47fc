// Docking and screen modes: the exact calls of start-up, the switch to full
// screen and back, the menu-bar box, double clicks and exit.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/kanabar/bar.h"
#include "core/kanabar/recording_bar_system.h"
#include "tests/support/concat.h"

namespace q17::kanabar {
namespace {

using q17::test::Concat;
using testing::ExpectLog;
using testing::RecordingBarSystem;

const std::vector<std::string> kWindowCommands = {
    "show btnFullScreen",         "hide btnBack2Windows", "enable mnuPopFullScreen",
    "disable mnuPopBack2Windows", "show pnlTitlebar",     "hide cbDispMenu"};
const std::vector<std::string> kFullScreenCommands = {
    "hide btnFullScreen",        "show btnBack2Windows", "disable mnuPopFullScreen",
    "enable mnuPopBack2Windows", "hide pnlTitlebar",     "show cbDispMenu"};

// The host spans (100, 50)-(746, 494): 646 x 444, as Q17's window with its
// menu bar at a 640 x 400 picture.
const std::vector<std::string> kToFullScreen = Concat({
    kFullScreenCommands,
    {"display 640x480", "show backdrop", "foreground host", "place host topmost -3,-21 646x444",
     "bar topmost", "move bar 0,423", "foreground bar", "focus edt2b"},
});

// Back from there: the display's and the host's first places.
const std::vector<std::string> kBack2Windows = Concat({
    kWindowCommands,
    {"hide backdrop", "bar not topmost", "display 1024x768",
     "place host not topmost 100,50 646x444"},
});

class BarScreen : public ::testing::Test {
  protected:
    BarScreen() : bar(Settings{}, fake.Ports()) { fake.bar = &bar; }

    RecordingBarSystem fake;
    Bar bar;
};

TEST_F(BarScreen, StartDocksUnderTheHost) {
    fake.hostRect = {100, 50, 746, 519};
    bar.FormCreate();
    ExpectLog(Concat({kWindowCommands, {"move bar 100,519"}}), fake.log);
    EXPECT_FALSE(bar.fullScreenMode());
}

TEST_F(BarScreen, StartKeepsTheBarOnTheWorkArea) {
    struct Case {
        const char* name;
        Rect host;
        const char* bar;
    } cases[] = {
        // Maximized over the 728-pixel-high work area: over its bottom edge.
        {"maximized", {-4, -4, 1028, 732}, "move bar 0,672"},
        {"icon at the bottom", {0, 704, 160, 728}, "move bar 0,672"},
        {"off the right edge", {900, 100, 1546, 569}, "move bar 378,569"},
        {"above the top", {100, -600, 746, -131}, "move bar 100,0"},
        {"fits just", {100, 50, 746, 672}, "move bar 100,672"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.log.clear();
        fake.hostRect = c.host;
        bar.FormCreate();
        ExpectLog(Concat({kWindowCommands, {c.bar}}), fake.log);
    }
}

TEST_F(BarScreen, InFullScreenATallHostKeepsTheBarOnTheScreen) {
    fake.hostRect = {100, 50, 746, 519}; // 469 high: right under it the bar ends at 504
    bar.ToFullScreen();
    bar.cbDispMenuClick(false); // 484
    bar.cbDispMenuClick(true);
    std::vector<std::string> moves;
    std::copy_if(fake.log.begin(), fake.log.end(), std::back_inserter(moves),
                 [](const std::string& line) { return line.starts_with("move bar"); });
    EXPECT_EQ(moves,
              (std::vector<std::string>{"move bar 0,424", "move bar 0,424", "move bar 0,424"}));
}

// Without a host the bar keeps its designed place, (366, 736), where the
// work area (the screen above a 40-pixel taskbar) holds it, and says nothing.
TEST_F(BarScreen, StartWithoutHostKeepsItsPlaceOnTheWorkAreaAndSaysNothing) {
    struct Case {
        Size screen;
        const char* bar;
    } cases[] = {
        {{1280, 1024}, "move bar 366,736"},
        {{1024, 832}, "move bar 366,736"}, // just: the bar ends on the work area's edge
        {{1024, 831}, "move bar 366,735"},
        {{1024, 768}, "move bar 366,672"},
        {{1366, 768}, "move bar 366,672"},
        {{800, 600}, "move bar 154,504"},
        {{640, 480}, "move bar 0,384"}, // narrower than the bar: its left end shows
    };
    fake.hostPresent = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bar);
        fake.log.clear();
        fake.screen = c.screen;
        fake.barRect = {366, 736, 1012, 792};
        bar.FormCreate();
        ExpectLog(Concat({kWindowCommands, {c.bar}}), fake.log);
    }
}

TEST_F(BarScreen, ToFullScreenPlacesHostAndBar) {
    bar.ToFullScreen();
    ExpectLog(kToFullScreen, fake.log);
    EXPECT_TRUE(bar.fullScreenMode());
    EXPECT_TRUE(fake.hostTopmost);
    EXPECT_EQ(fake.hostRect, (Rect{-3, -21, 643, 423}));
}

TEST_F(BarScreen, ToFullScreenTicksTheMenuBoxAndPlacesWithMenu) {
    fake.menuBoxTicked = false;
    bar.ToFullScreen();
    ExpectLog(Concat({kFullScreenCommands,
                      {"display 640x480", "show backdrop", "foreground host",
                       "place host topmost -3,-21 646x444", "tick cbDispMenu",
                       "place host topmost -3,-21 646x444", "move bar 0,423", "bar topmost",
                       "move bar 0,423", "foreground bar", "focus edt2b"}}),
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
        EXPECT_EQ(fake.hostRect, (Rect{100, 50, 746, 494}));
        EXPECT_FALSE(fake.hostTopmost);
        EXPECT_EQ(fake.screen.width, 1024);
    }
}

TEST_F(BarScreen, AHungHostIsNotTakenToFullScreenButIsAskedBackFromIt) {
    fake.hostAnswers = false;
    bar.FormCreate(); // docking only reads its place
    EXPECT_EQ(fake.log.back(), "move bar 100,494");
    fake.log.clear();
    bar.ToFullScreen();
    ExpectLog({"failure box"}, fake.log);
    EXPECT_EQ(fake.screen.width, 1024);

    fake.hostAnswers = true;
    bar.ToFullScreen();
    fake.hostAnswers = false; // hangs in full-screen mode
    fake.log.clear();
    bar.cbDispMenuClick(false);
    ExpectLog({"failure box"}, fake.log);
    fake.log.clear();
    bar.Back2Windows();
    ExpectLog(kBack2Windows, fake.log);
}

TEST_F(BarScreen, MenuBoxMovesHostAndBarUpAndDown) {
    bar.ToFullScreen();
    fake.log.clear();
    bar.cbDispMenuClick(false);
    bar.cbDispMenuClick(true);
    ExpectLog({"place host topmost -3,-41 646x444", "move bar 0,403",
               "place host topmost -3,-21 646x444", "move bar 0,423"},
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
    EXPECT_EQ(fake.hostRect, (Rect{100, 50, 746, 494}));
}

TEST_F(BarScreen, Back2WindowsWithoutHostRestoresOnlyTheDisplay) {
    bar.ToFullScreen();
    fake.log.clear();
    fake.hostPresent = false;
    bar.Back2Windows();
    ExpectLog(Concat({kWindowCommands, {"hide backdrop", "bar not topmost", "display 1024x768"}}),
              fake.log);
}

TEST_F(BarScreen, ExitFromFullScreenRestoresFirst) {
    bar.ToFullScreen();
    fake.log.clear();
    bar.ExitApp();
    ExpectLog(Concat({kBack2Windows, {"close bar"}}), fake.log);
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
    EXPECT_EQ(fake.hostRect, (Rect{-8, -50, 638, 394}));
}

// Unset places come from the host's window: its frame, caption and (menu
// box unticked) menu bar just off the screen, at any frame size; a set one
// still wins.
TEST_F(BarScreen, UnsetPlacesAreMeasuredFromTheHostsWindow) {
    fake.hostFrame = 5;
    fake.hostClientTop = 61;
    fake.hostMenuBar = 28;
    Settings settings;
    settings.withoutMenuPosTop = -50;
    Bar custom(settings, fake.Ports());
    custom.ToFullScreen();
    EXPECT_EQ(fake.hostRect, (Rect{-5, -33, 641, 411}));
    EXPECT_NE(std::find(fake.log.begin(), fake.log.end(), "move bar 0,411"), fake.log.end());
    custom.cbDispMenuClick(false);
    EXPECT_EQ(fake.hostRect, (Rect{-5, -50, 641, 394}));
    EXPECT_EQ(fake.log.back(), "move bar 0,394");
}

} // namespace
} // namespace q17::kanabar
