// Kanabar beside a host whose window thread stops answering (a hung
// emulator) or is busy for a second, and beside one that is maximized or
// minimized: every command comes back at once, a busy host gets its keys
// once it answers, the ones that need the host say that a hung one is missing,
// every way out of full-screen mode still restores the display, and once the
// host answers again everything works as before; the bar stays on the screen.
#include <gtest/gtest.h>

#include "kanabar/form_main.h"
#include "standin/emulator/standin_window.h"
#include "tests/kanabar/kanabar_rig.h"
#include "tests/support/concat.h"
#include "tests/support/key_sequence.h"
#include "tests/support/real_input.h"
#include "tests/support/wait.h"

namespace q17::test {
namespace {

using namespace q17::kanabar;

const std::vector<KeyRow> kKaThenReturn = {
    {WM_KEYDOWN, 'T', 1}, {WM_KEYUP, 'T', 1}, {WM_KEYDOWN, VK_RETURN, 1}, {WM_KEYUP, VK_RETURN, 1}};

class KanabarHungHost : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(host.ready());
        ASSERT_TRUE(bar.ready());
    }

    // Sends か and checks that its keys and Return reach the host.
    void ExpectASendWorks() {
        bar.SetText(IDC_EDT2B, L"か");
        bar.Click(IDC_BTNSEND);
        host.WaitForKeys(kKaThenReturn.size());
        ExpectKeySequence(kKaThenReturn, host.KeysWhenQuiet());
    }

    // Whether the bar's thread takes a posted message, as it takes input:
    // a character posted to the lower box shows in it (at its caret).
    bool TakesPostedInput() {
        const size_t before = bar.Text(IDC_EDTKANA).size();
        PostMessageW(bar.Control(IDC_EDTKANA), WM_CHAR, L'x', 1);
        return WaitUntil([&] { return bar.Text(IDC_EDTKANA).size() == before + 1; }, 5000);
    }

    // The bar's "接続に失敗しました" box, once: OK closes it.
    void ExpectTheFailureMessage() {
        HWND box = bar.WaitForMessageBox(kLongWaitMs);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(MessageBoxText(box), L"接続に失敗しました");
        PressOk(box);
        bar.Sync();
        EXPECT_EQ(bar.OpenMessageBoxes(), 0);
    }

    StandinEmulator host{L"Q17", {L"--noactivate"}, kQ17Host};
    KanabarUnderTest bar;
};

// A command given while the host hangs: the bar answers, says the host is
// missing, sends nothing and changes nothing; after the hang a send works.
// The commands that post keys take a host for missing once the system counts
// it as hung; full-screen mode, which moves it, as soon as it does not answer.
struct HungCommand {
    const char* name;
    void (*give)(KanabarUnderTest& bar);
    bool postsKeys;
};

const HungCommand kHungCommands[] = {
    {"Send",
     [](KanabarUnderTest& bar) {
         bar.SetText(IDC_EDT2B, L"かな");
         bar.Click(IDC_BTNSEND);
     },
     true},
    {"LoneSpace", [](KanabarUnderTest& bar) { bar.SetTextInBackground(IDC_EDT2B, L" ").detach(); },
     true},
    {"FunctionKey",
     [](KanabarUnderTest& bar) { PostMessageW(bar.Control(IDC_EDT2B), WM_KEYDOWN, VK_F1, 1); },
     true},
    {"FullScreen", [](KanabarUnderTest& bar) { bar.Click(IDC_BTNFULLSCREEN); }, false},
};

void PrintTo(const HungCommand& command, std::ostream* out) {
    *out << command.name;
}

class KanabarHungCommand : public KanabarHungHost,
                           public ::testing::WithParamInterface<HungCommand> {};

TEST_P(KanabarHungCommand, SaysTheHostIsMissingAndWorksOnceItAnswers) {
    ASSERT_TRUE(GetParam().postsKeys ? host.HangUntilCountedHung()
                                     : host.HangFor(standin::kHangForever));
    GetParam().give(bar);
    ExpectTheFailureMessage();
    EXPECT_TRUE(TakesPostedInput());
    EXPECT_TRUE(DisplayIs(1024, 768));
    EXPECT_TRUE(bar.Visible(IDC_BTNFULLSCREEN));
    ASSERT_TRUE(host.Resume());
    EXPECT_TRUE(host.KeysWhenQuiet().empty());
    bar.SetText(IDC_EDT2B, L"");
    ExpectASendWorks();
}

INSTANTIATE_TEST_SUITE_P(Commands, KanabarHungCommand, ::testing::ValuesIn(kHungCommands),
                         [](const auto& info) { return std::string(info.param.name); });

// A command given while the host is busy for a second (loading a disk
// image, a dialog of its own): no failure message, and its keys arrive whole
// once the host takes messages again.
struct BusyCommand {
    const char* name;
    void (*give)(KanabarUnderTest& bar);
    std::vector<KeyRow> keys;
};

const BusyCommand kBusyCommands[] = {
    {"Send",
     [](KanabarUnderTest& bar) {
         bar.SetText(IDC_EDT2B, L"か");
         bar.Click(IDC_BTNSEND);
     },
     kKaThenReturn},
    {"LoneSpace",
     [](KanabarUnderTest& bar) { bar.SetTextInBackground(IDC_EDT2B, L" ").detach(); },
     {{WM_KEYDOWN, VK_SPACE, 1}, {WM_KEYUP, VK_SPACE, 1}}},
    {"FunctionKey",
     [](KanabarUnderTest& bar) { PostMessageW(bar.Control(IDC_EDT2B), WM_KEYDOWN, VK_F1, 1); },
     {{WM_KEYDOWN, VK_F1, 1}, {WM_KEYUP, VK_F1, 1}}},
};

void PrintTo(const BusyCommand& command, std::ostream* out) {
    *out << command.name;
}

class KanabarBusyCommand : public KanabarHungHost,
                           public ::testing::WithParamInterface<BusyCommand> {};

TEST_P(KanabarBusyCommand, ReachesTheHostOnceItAnswers) {
    ASSERT_TRUE(host.HangFor(1000));
    GetParam().give(bar);
    ASSERT_TRUE(host.WaitForResume());
    ExpectKeysArrive(host, GetParam().keys);
    bar.Sync();
    EXPECT_EQ(bar.OpenMessageBoxes(), 0);
    ExpectKeySequence(GetParam().keys, host.KeysWhenQuiet());
}

INSTANTIATE_TEST_SUITE_P(Commands, KanabarBusyCommand, ::testing::ValuesIn(kBusyCommands),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KanabarHungHost, ExitEndsTheBar) {
    ASSERT_TRUE(host.HangFor(standin::kHangForever));
    bar.Click(IDC_BTNEXIT);
    EXPECT_TRUE(bar.process().WaitForExit().has_value());
}

// The host hangs in full-screen mode: every way out puts the display back at
// once, and the host back at its place once it answers again.
struct HungWayOut {
    const char* name;
    void (*take)(KanabarUnderTest& bar);
    bool ends; // the program ends
};

const HungWayOut kHungWaysOut[] = {
    {"WinButton", [](KanabarUnderTest& bar) { bar.Click(IDC_BTNBACK2WINDOWS); }, false},
    {"ExitButton", [](KanabarUnderTest& bar) { bar.Click(IDC_BTNEXIT); }, true},
    {"AltF4",
     [](KanabarUnderTest&) {
         PressKeys({VK_MENU, VK_F4});
     },
     true},
};

void PrintTo(const HungWayOut& way, std::ostream* out) {
    *out << way.name;
}

class KanabarHungWayOut : public KanabarHungHost,
                          public ::testing::WithParamInterface<HungWayOut> {};

TEST_P(KanabarHungWayOut, RestoresTheDisplayAtOnceAndTheHostWhenItAnswers) {
    bar.Press(IDC_BTNFULLSCREEN);
    ASSERT_TRUE(DisplayIs(640, 480));
    ASSERT_TRUE(
        WindowAt(host.hwnd(), kStandinFullScreenCorner.x, kStandinFullScreenCorner.y, 646, 444));
    ASSERT_TRUE(WaitForFocus(bar.Control(IDC_EDT2B))) << ReadInputFocus();
    ASSERT_TRUE(host.HangFor(standin::kHangForever));
    GetParam().take(bar);
    if (GetParam().ends) {
        ASSERT_TRUE(bar.process().WaitForExit().has_value());
    } else {
        EXPECT_TRUE(WaitUntil([&] { return bar.Visible(IDC_BTNFULLSCREEN); }));
        EXPECT_TRUE(TakesPostedInput());
    }
    EXPECT_TRUE(DisplayIs(1024, 768));
    ASSERT_TRUE(host.Resume());
    EXPECT_TRUE(WindowAt(host.hwnd(), 100, 50, 646, 444));
    EXPECT_TRUE(WaitUntil([&] { return !bar.Topmost(host.hwnd()); }, 5000));
    EXPECT_TRUE(host.KeysWhenQuiet().empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, KanabarHungWayOut, ::testing::ValuesIn(kHungWaysOut),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KanabarHungHost, MenuBoxSaysTheHostIsMissing) {
    bar.Press(IDC_BTNFULLSCREEN);
    ASSERT_TRUE(
        WindowAt(host.hwnd(), kStandinFullScreenCorner.x, kStandinFullScreenCorner.y, 646, 444));
    ASSERT_TRUE(host.HangFor(standin::kHangForever));
    bar.Click(IDC_CBDISPMENU);
    ExpectTheFailureMessage();
    ASSERT_TRUE(host.Resume());
    EXPECT_TRUE(
        WindowAt(host.hwnd(), kStandinFullScreenCorner.x, kStandinFullScreenCorner.y, 646, 444));
    bar.Press(IDC_BTNBACK2WINDOWS);
    EXPECT_TRUE(WindowAt(host.hwnd(), 100, 50, 646, 444));
}

// The host stops answering in the middle of a send: the bar finishes the
// send at once, the keys wait in the host's queue and arrive whole.
TEST_F(KanabarHungHost, ASendToAHostThatHangsMidwayEndsAndItsKeysArriveLater) {
    bar.SetText(IDC_EDT2B, L"かなかな");
    bar.Click(IDC_BTNSEND);
    host.WaitForKeys(1);
    ASSERT_TRUE(host.HangFor(standin::kHangForever));
    EXPECT_TRUE(WaitUntil([&] { return bar.Text(IDC_EDTKANA).empty(); }));
    bar.Sync();
    ASSERT_TRUE(host.Resume());
    const std::vector<KeyRow> kana = {
        {WM_KEYDOWN, 'T', 1}, {WM_KEYUP, 'T', 1}, {WM_KEYDOWN, 'U', 1}, {WM_KEYUP, 'U', 1}};
    const std::vector<KeyRow> expected =
        Concat({kana, kana, {{WM_KEYDOWN, VK_RETURN, 1}, {WM_KEYUP, VK_RETURN, 1}}});
    host.WaitForKeys(expected.size());
    ExpectKeySequence(expected, host.KeysWhenQuiet());
}

// Started beside a host that hangs from the start (also minimized): the bar
// comes up docked and answers.
TEST(KanabarHungAtStart, TheBarComesUpDocked) {
    for (const wchar_t* shape : {L"--noactivate", L"--minimized"}) {
        SCOPED_TRACE(shape);
        StandinEmulator host(L"Q17", {shape, L"--hang-after", L"0"}, kDockHost);
        ASSERT_TRUE(host.ready());
        ASSERT_TRUE(host.WaitForEvent("HANG"));
        KanabarUnderTest bar;
        ASSERT_TRUE(bar.ready());
        RECT work{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        const RECT hostRect = WindowRectOf(host.hwnd());
        EXPECT_EQ(bar.BarRect().left, std::max(hostRect.left, work.left));
        EXPECT_EQ(bar.BarRect().top, std::min(hostRect.bottom, work.bottom - 56));
        bar.Press(IDC_BTNEXIT);
        EXPECT_TRUE(bar.process().WaitForExit().has_value());
    }
}

// A maximized or minimized host: the bar lies on the work area, at start and
// in full-screen mode; under a maximized one it sits over its bottom edge.
class KanabarOddHost : public ::testing::TestWithParam<const wchar_t*> {};

::testing::AssertionResult Inside(const RECT& window, const RECT& area) {
    if (window.left >= area.left && window.top >= area.top && window.right <= area.right &&
        window.bottom <= area.bottom) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << window.left << ", " << window.top << ")-(" << window.right << ", "
           << window.bottom << ") is not inside (" << area.left << ", " << area.top << ")-("
           << area.right << ", " << area.bottom << ")";
}

TEST_P(KanabarOddHost, TheBarLiesOnTheWorkArea) {
    StandinEmulator host(L"Q17", {GetParam(), L"--noactivate"});
    ASSERT_TRUE(host.ready());
    KanabarUnderTest bar;
    ASSERT_TRUE(bar.ready());
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const RECT hostRect = WindowRectOf(host.hwnd());
    ASSERT_GT(hostRect.bottom + 56, work.bottom) << "the docked place would fall off";
    EXPECT_TRUE(Inside(bar.BarRect(), work));
    EXPECT_EQ(bar.BarRect().bottom, work.bottom);

    // On 640 x 480 the bar, 646 wide, has its left edge on the screen's.
    bar.Press(IDC_BTNFULLSCREEN);
    ASSERT_TRUE(DisplayIs(640, 480));
    EXPECT_TRUE(Inside(bar.BarRect(), {0, 0, 646, 480}));
    EXPECT_EQ(bar.BarRect().left, 0);
    bar.Press(IDC_BTNBACK2WINDOWS);
    EXPECT_TRUE(DisplayIs(1024, 768));
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, KanabarOddHost, ::testing::Values(L"--maximized", L"--minimized"), [](const auto& info) {
        return std::string(info.param == std::wstring(L"--maximized") ? "Maximized" : "Minimized");
    });

} // namespace
} // namespace q17::test
