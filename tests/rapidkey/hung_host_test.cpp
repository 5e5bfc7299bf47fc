// Rapidkey.exe beside an emulator that stops answering (its window thread
// busy or stuck), and beside a maximized or minimized one: every button, 終了
// included, still works, a busy emulator gets the keys once it answers, the display is put back on
// every way out, the next command works once the emulator answers again, and the bar stays where
// the user can reach it.
#include "tests/rapidkey/rapidkey_program.h"
#include "tests/support/key_sequence.h"
#include "tests/support/standin_emulator.h"

namespace q17::rapidkey::test {
namespace {

using q17::test::StandinEmulator;

// The display's width now, from the driver (the test changed no mode).
LONG DisplayWidth() {
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode);
    return static_cast<LONG>(mode.dmPelsWidth);
}

// Whether the host's window moves to (x, y) after the moment `since`
// (microseconds of the log's clock).
bool HostMovesTo(const StandinEmulator& host, std::int64_t since, int x, int y) {
    return host
        .WaitForEvent("MOVE",
                      [&](const q17::test::LogEvent& e) {
                          return e.usec > since && e.Number("x") == x && e.Number("y") == y;
                      })
        .has_value();
}

struct HungHostTest : ::testing::Test {
    std::int64_t start = q17::test::NowMicroseconds();
    // --command-ffff: the settings command that a menu read across
    // processes yields.
    StandinEmulator host{L"Q17", {L"--command-ffff"}};
    RapidkeyProgram rapidkey;
    void SetUp() override {
        ASSERT_TRUE(host.ready());
        ASSERT_NE(rapidkey.Start(), nullptr);
        ASSERT_TRUE(rapidkey.CaptureKeys({{'A', false}}));
        rapidkey.SetTime(L"100");
    }
    // Whether every control of the bar can be used again.
    bool BarUsable() const {
        for (int id = IdSendKeys; id <= IdQuit; ++id) {
            if (!IsWindowEnabled(rapidkey.Control(id))) {
                return false;
            }
        }
        return true;
    }
};

// A command given while the emulator hangs; what it does once the emulator
// answers again.
struct HungCommand {
    const char* name;
    int id;
    void (*worksAgain)(RapidkeyProgram&, StandinEmulator&, std::int64_t since);
    // A send takes the host for missing once the system counts it as hung.
    bool countedHung = false;
};

void PrintTo(const HungCommand& command, std::ostream* out) {
    *out << command.name;
}

const HungCommand kHungCommands[] = {
    {"FullScreen", IdScreenMode,
     [](RapidkeyProgram& rapidkey, StandinEmulator& host, std::int64_t since) {
         // Asked for while hung, the move takes effect once the host pumps.
         EXPECT_TRUE(HostMovesTo(host, since, q17::test::kStandinFullScreenCorner.x,
                                 q17::test::kStandinFullScreenCorner.y));
         EXPECT_EQ(DisplayWidth(), 640);
         rapidkey.Command(IdScreenMode);
         EXPECT_TRUE(HostMovesTo(host, since, 100, 80));
         EXPECT_TRUE(WaitUntil([] { return DisplayWidth() == 1024; }));
     }},
    {"Speed", IdSpeed,
     [](RapidkeyProgram& rapidkey, StandinEmulator& host, std::int64_t) {
         EXPECT_EQ(win::WindowText(rapidkey.Control(IdSpeed)), L"全速"); // it gave up
         rapidkey.Command(IdSpeed);
         EXPECT_TRUE(host.WaitForEvent("NOWAIT").has_value());
         EXPECT_TRUE(
             WaitUntil([&] { return win::WindowText(rapidkey.Control(IdSpeed)) == L"等速"; }));
     }},
    {"Send", IdSendKeys,
     [](RapidkeyProgram& rapidkey, StandinEmulator& host, std::int64_t) {
         EXPECT_TRUE(host.Keys().empty()); // a host that did not answer got nothing
         rapidkey.Command(IdSendKeys);
         std::uint32_t a = ScanBits('A');
         q17::test::ExpectKeysArrive(host,
                                     {{WM_KEYDOWN, 'A', kDown | a}, {WM_KEYUP, 'A', kUp | a}});
     },
     true},
};

struct HungCommandTest : HungHostTest, ::testing::WithParamInterface<HungCommand> {
    void SetUp() override {
        HungHostTest::SetUp();
        ASSERT_TRUE(GetParam().countedHung ? host.HangUntilCountedHung()
                                           : host.HangFor(standin::kHangForever));
    }
};

// 終了 given right after the command, while the bar may still wait for the
// host (全速 gives up after its 5 s).
TEST_P(HungCommandTest, QuitStillEndsTheProgramAndPutsTheDisplayBack) {
    rapidkey.Command(GetParam().id);
    rapidkey.Command(IdQuit);
    EXPECT_TRUE(rapidkey.process().WaitForExit(10000).has_value());
    EXPECT_EQ(DisplayWidth(), 1024);
}

TEST_P(HungCommandTest, TheBarAnswersAndWorksAgainOnceTheHostDoes) {
    HWND button = rapidkey.Control(GetParam().id);
    DWORD_PTR answer = 0;
    ASSERT_TRUE(
        SendMessageTimeoutW(rapidkey.bar(), WM_COMMAND, MAKEWPARAM(GetParam().id, BN_CLICKED),
                            reinterpret_cast<LPARAM>(button), SMTO_ABORTIFHUNG, 10000, &answer))
        << "the bar did not answer within 10 s";
    EXPECT_TRUE(BarUsable());
    ASSERT_TRUE(host.Resume());
    GetParam().worksAgain(rapidkey, host, start);
}

INSTANTIATE_TEST_SUITE_P(Commands, HungCommandTest, ::testing::ValuesIn(kHungCommands),
                         [](const auto& info) { return std::string(info.param.name); });

// A press given while the emulator is busy for a second (loading a disk
// image, a dialog of its own) reaches it whole once it answers.
TEST_F(HungHostTest, APressForABusyHostArrivesOnceItAnswers) {
    std::uint32_t a = ScanBits('A');
    const std::vector<q17::test::KeyRow> press = {{WM_KEYDOWN, 'A', kDown | a},
                                                  {WM_KEYUP, 'A', kUp | a}};
    ASSERT_TRUE(host.HangFor(1000));
    rapidkey.Command(IdSendKeys);
    ASSERT_TRUE(host.WaitForResume());
    q17::test::ExpectKeysArrive(host, press);
    EXPECT_TRUE(WaitUntil([&] { return BarUsable(); }));
    q17::test::ExpectKeySequence(press, host.KeysWhenQuiet());
}

// Full screen entered while the emulator answered, then it hangs: every way
// out of the program puts the display back.
struct WayOut {
    const char* name;
    void (*leave)(RapidkeyProgram&);
};

void PrintTo(const WayOut& way, std::ostream* out) {
    *out << way.name;
}

const WayOut kWaysOut[] = {
    {"Quit", [](RapidkeyProgram& rapidkey) { rapidkey.Command(IdQuit); }},
    {"CloseRequest",
     [](RapidkeyProgram& rapidkey) { PostMessageW(rapidkey.bar(), WM_CLOSE, 0, 0); }},
    {"EndOfSession",
     [](RapidkeyProgram& rapidkey) {
         DWORD_PTR answer = 0;
         SendMessageTimeoutW(rapidkey.bar(), WM_ENDSESSION, TRUE, 0, SMTO_ABORTIFHUNG, 10000,
                             &answer);
         rapidkey.Kill(); // the system ends the program after the session's end
     }},
};

struct WayOutTest : HungHostTest, ::testing::WithParamInterface<WayOut> {};

TEST_P(WayOutTest, PutsTheDisplayBackWhileTheHostHangs) {
    rapidkey.Command(IdScreenMode);
    ASSERT_TRUE(HostMovesTo(host, start, q17::test::kStandinFullScreenCorner.x,
                            q17::test::kStandinFullScreenCorner.y));
    ASSERT_EQ(DisplayWidth(), 640);
    ASSERT_TRUE(host.HangFor(standin::kHangForever));
    std::int64_t hung = q17::test::NowMicroseconds();
    GetParam().leave(rapidkey);
    EXPECT_TRUE(rapidkey.process().WaitForExit(10000).has_value());
    EXPECT_EQ(DisplayWidth(), 1024);
    // The host is put back once it answers again.
    ASSERT_TRUE(host.Resume());
    EXPECT_TRUE(HostMovesTo(host, hung, 100, 80));
}

INSTANTIATE_TEST_SUITE_P(Ways, WayOutTest, ::testing::ValuesIn(kWaysOut),
                         [](const auto& info) { return std::string(info.param.name); });

// An emulator window maximized, minimized, or minimized and hung when
// Rapidkey starts: the bar shows, docked where it lies on the work area.
struct OddHost {
    const char* name;
    std::vector<std::wstring> options;
    bool minimized;
    bool hung;
};

void PrintTo(const OddHost& odd, std::ostream* out) {
    *out << odd.name;
}

const OddHost kOddHosts[] = {
    {"Maximized", {L"--maximized"}, false, false},
    {"Minimized", {L"--minimized"}, true, false},
    {"MinimizedAndHung", {L"--minimized", L"--hang-after", L"0"}, true, true},
};

struct OddHostTest : ::testing::TestWithParam<OddHost> {};

TEST_P(OddHostTest, TheBarShowsOnTheWorkArea) {
    StandinEmulator host(L"Q17", GetParam().options);
    ASSERT_TRUE(host.ready());
    RapidkeyProgram rapidkey;
    ASSERT_NE(rapidkey.Start(), nullptr);
    RECT bar{}, work{};
    GetWindowRect(rapidkey.bar(), &bar);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_GE(bar.left, work.left);
    EXPECT_GE(bar.top, work.top);
    EXPECT_LE(bar.right, work.right);
    EXPECT_LE(bar.bottom, work.bottom);
    // A minimized emulator is restored, once it answers.
    if (GetParam().hung) {
        ASSERT_TRUE(host.Resume());
    }
    if (GetParam().minimized) {
        EXPECT_TRUE(WaitUntil([&] { return !IsIconic(host.hwnd()); }));
    }
    rapidkey.Command(IdQuit);
    EXPECT_TRUE(rapidkey.process().WaitForExit(10000).has_value());
}

INSTANTIATE_TEST_SUITE_P(Hosts, OddHostTest, ::testing::ValuesIn(kOddHosts),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace q17::rapidkey::test
