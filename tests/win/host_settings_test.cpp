// SetHostNoWait against the stand-in's settings window in another process:
// the box as asked, and giving up within its limit on a host that hangs or
// never shows the first tab, with the window shown again.
#include "win/host_settings.h"

#include <gtest/gtest.h>

#include <thread>

#include "standin/emulator/standin_window.h"
#include "tests/support/standin_emulator.h"

namespace q17::test {
namespace {

using win::NoWaitAction;

// Across processes the menu cannot be read (the command comes out as 0xFFFF),
// and the window opening on its second tab makes the tab click matter.
const std::vector<std::wstring> kHostOptions = {L"--noactivate", L"--command-ffff", L"--dialog-tab",
                                                L"1"};

std::vector<std::wstring> With(std::vector<std::wstring> options,
                               const std::vector<std::wstring>& more) {
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

BOOL CALLBACK MatchSettingsTitle(HWND window, LPARAM found) {
    if (win::WindowText(window) != L"設定") {
        return TRUE;
    }
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

HWND SettingsWindowOf(const StandinEmulator& host) {
    HWND found = nullptr;
    EnumThreadWindows(host.threadId(), MatchSettingsTitle, reinterpret_cast<LPARAM>(&found));
    return found;
}

std::vector<int64_t> NoWaitStates(const StandinEmulator& host) {
    std::vector<int64_t> states;
    for (const LogEvent& event : host.Events()) {
        if (event.kind == "NOWAIT") {
            states.push_back(event.ValueNumber());
        }
    }
    return states;
}

bool Resumed(const StandinEmulator& host) {
    for (const LogEvent& event : host.Events()) {
        if (event.kind == "RESUME") {
            return true;
        }
    }
    return false;
}

TEST(SetHostNoWait, SetsTheBoxAsAskedAndClicksOk) {
    struct Case {
        bool on;
        NoWaitAction action;
        std::vector<int64_t> applied;
    } cases[] = {
        {false, NoWaitAction::Click, {1}},  {true, NoWaitAction::Click, {0}},
        {false, NoWaitAction::Tick, {1}},   {true, NoWaitAction::Tick, {1}},
        {false, NoWaitAction::Untick, {0}}, {true, NoWaitAction::Untick, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "on " << c.on << ", action " << int(c.action));
        StandinEmulator host(L"Q17", With(kHostOptions, {L"--nowait", c.on ? L"1" : L"0"}));
        ASSERT_TRUE(host.ready());
        EXPECT_TRUE(win::SetHostNoWait(host.hwnd(), c.action));
        EXPECT_EQ(NoWaitStates(host), c.applied);
        EXPECT_EQ(SettingsWindowOf(host), nullptr) << "OK did not close the window";
    }
}

TEST(SetHostNoWait, GivesUpOnAHungHostAndWorksOnceItAnswersAgain) {
    StandinEmulator host(L"Q17", kHostOptions);
    ASSERT_TRUE(host.ready());
    ASSERT_TRUE(host.HangFor(standin::kHangForever));
    EXPECT_FALSE(win::SetHostNoWait(host.hwnd(), NoWaitAction::Click));
    EXPECT_FALSE(Resumed(host)) << "waited for the host";

    // (Wine drops a message whose sender gave up; Windows delivers it late,
    // and the window then opens in view: the next drive works either way.)
    ASSERT_TRUE(host.Resume());
    EXPECT_TRUE(win::SetHostNoWait(host.hwnd(), NoWaitAction::Click));
    EXPECT_EQ(NoWaitStates(host), std::vector<int64_t>{1});
    EXPECT_EQ(SettingsWindowOf(host), nullptr);
}

TEST(SetHostNoWait, ShowsTheWindowAgainWhenTheFirstTabNeverComes) {
    StandinEmulator host(L"Q17", With(kHostOptions, {L"--tab-stuck"}));
    ASSERT_TRUE(host.ready());
    EXPECT_FALSE(win::SetHostNoWait(host.hwnd(), NoWaitAction::Tick));
    HWND settings = SettingsWindowOf(host);
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(settings) != FALSE; }));
    // The user can close it.
    SendMessageW(FindWindowExW(settings, nullptr, L"Button", L"キャンセル"), BM_CLICK, 0, 0);
    EXPECT_FALSE(IsWindow(settings));
    EXPECT_TRUE(NoWaitStates(host).empty());
}

TEST(SetHostNoWait, ShowsTheWindowAgainOnceAHostThatHungMeanwhilePumps) {
    StandinEmulator host(L"Q17", With(kHostOptions, {L"--tab-stuck"}));
    ASSERT_TRUE(host.ready());
    std::thread hang([&] {
        if (host.WaitForEvent("SETTINGS")) {
            host.HangFor(standin::kHangForever);
        }
    });
    EXPECT_FALSE(win::SetHostNoWait(host.hwnd(), NoWaitAction::Click));
    hang.join();
    EXPECT_FALSE(Resumed(host)) << "waited for the host";
    HWND settings = SettingsWindowOf(host);
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(host.Resume());
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(settings) != FALSE; }));
}

} // namespace
} // namespace q17::test
