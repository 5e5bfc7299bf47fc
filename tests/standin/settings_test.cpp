// The Q17 stand-in's settings window, worked from another process as the
// tools do (the command id 0xFFFF that a failed menu read yields, with
// --command-ffff), and its options for exercising the tools' time limits.
#include <gtest/gtest.h>

#include "standin/emulator/emulator_menus.h"
#include "tests/standin/settings_driving.h"
#include "tests/support/standin_emulator.h"

namespace q17::test {
namespace {

// The kind and value of every event after READY, except focus, activation
// and moves, which depend on the desktop.
std::vector<std::string> CommandTrail(const StandinEmulator& standin) {
    std::vector<std::string> trail;
    bool ready = false;
    for (const LogEvent& event : standin.Events()) {
        ready = ready || event.kind == "READY";
        if (!ready || event.kind == "READY" || event.kind == "FOCUS" || event.kind == "ACTIVATE" ||
            event.kind == "MOVE") {
            continue;
        }
        std::string text = event.kind + " " + event.value;
        for (const auto& [name, value] : event.fields) {
            text += name + "=" + value;
        }
        trail.push_back(text);
    }
    return trail;
}

void SendCommand(HWND window, WORD id) {
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

// Opens, hides, selects the first tab, clicks the box and OK; returns the
// box's state before the click.
bool ToggleNoWaitRemotely(const StandinEmulator& standin, int expectedTab) {
    SendCommand(standin.hwnd(), 0xFFFF);
    HWND settings = FindSettingsWindow(standin.threadId());
    EXPECT_NE(settings, nullptr);
    ShowWindow(settings, SW_HIDE);
    SettingsParts parts = PartsOf(settings);
    EXPECT_NE(parts.tabs, nullptr);
    EXPECT_NE(parts.ok, nullptr);
    EXPECT_NE(parts.box, nullptr);
    EXPECT_EQ(SelectedTab(parts.tabs), expectedTab);
    ClickFirstTab(parts.tabs);
    EXPECT_EQ(SelectedTab(parts.tabs), 0);
    bool before = SendMessageW(parts.box, BM_GETCHECK, 0, 0) == BST_CHECKED;
    SendMessageW(parts.box, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageW(parts.box, BM_GETCHECK, 0, 0) == BST_CHECKED, !before);
    SendMessageW(parts.ok, BM_CLICK, 0, 0);
    EXPECT_FALSE(IsWindow(settings)) << "OK did not close the window";
    return before;
}

TEST(StandinSettings, RemoteProgramTogglesNoWaitThroughTheWindow) {
    StandinEmulator standin(L"Q17", {L"--noactivate", L"--command-ffff", L"--dialog-tab", L"1"});
    ASSERT_TRUE(standin.ready());
    EXPECT_FALSE(ToggleNoWaitRemotely(standin, 1));
    EXPECT_TRUE(ToggleNoWaitRemotely(standin, 1)); // opens with the applied state
    std::vector<std::string> expected = {"COMMAND id=0xFFFF", "SETTINGS tab=1", "NOWAIT 1",
                                         "COMMAND id=0xFFFF", "SETTINGS tab=1", "NOWAIT 0"};
    EXPECT_EQ(CommandTrail(standin), expected);
}

TEST(StandinSettings, StartsWithTheNoWaitBoxTickedWhenAsked) {
    StandinEmulator standin(L"Q17", {L"--noactivate", L"--command-ffff", L"--nowait", L"1"});
    ASSERT_TRUE(standin.ready());
    EXPECT_TRUE(ToggleNoWaitRemotely(standin, 0));
    EXPECT_EQ(standin.WaitForEvent("NOWAIT")->value, "0");
}

TEST(StandinSettings, CancelAppliesNothing) {
    StandinEmulator standin(L"Q17", {L"--noactivate", L"--command-ffff"});
    ASSERT_TRUE(standin.ready());
    SendCommand(standin.hwnd(), 0xFFFF);
    HWND settings = FindSettingsWindow(standin.threadId());
    ASSERT_NE(settings, nullptr);
    SendMessageW(PartsOf(settings).box, BM_CLICK, 0, 0);
    SendMessageW(FindWindowExW(settings, nullptr, L"Button", L"キャンセル"), BM_CLICK, 0, 0);
    EXPECT_FALSE(IsWindow(settings));
    EXPECT_FALSE(ToggleNoWaitRemotely(standin, 0)); // still off
    std::vector<std::string> expected = {"COMMAND id=0xFFFF", "SETTINGS tab=0", "COMMAND id=0xFFFF",
                                         "SETTINGS tab=0", "NOWAIT 1"};
    EXPECT_EQ(CommandTrail(standin), expected);
}

TEST(StandinSettings, CommandsThatOpenNothing) {
    struct Case {
        std::vector<std::wstring> options;
        WORD command;
    } cases[] = {
        {{L"--noactivate"}, 0xFFFF}, // 0xFFFF needs --command-ffff
        {{L"--noactivate", L"--dialog", L"never"}, standin::kSettingsCommand}, // never opens
        {{L"--noactivate", L"--command-ffff", L"--dialog", L"never"}, 0xFFFF},
    };
    for (const Case& c : cases) {
        StandinEmulator standin(L"Q17", c.options);
        ASSERT_TRUE(standin.ready());
        SendCommand(standin.hwnd(), c.command);
        // The window would exist once the send returns: it opens in the handler.
        EXPECT_EQ(FindSettingsWindow(standin.threadId()), nullptr);
        char command[32];
        std::snprintf(command, sizeof command, "COMMAND id=0x%04X", c.command);
        EXPECT_EQ(CommandTrail(standin), std::vector<std::string>{command});
    }
}

TEST(StandinSettings, ForeignNotificationsAreIgnored) {
    StandinEmulator standin(L"Q17", {L"--noactivate", L"--command-ffff"});
    ASSERT_TRUE(standin.ready());
    SendCommand(standin.hwnd(), 0xFFFF);
    HWND settings = FindSettingsWindow(standin.threadId());
    ASSERT_NE(settings, nullptr);
    // A pointer of this process means nothing in the stand-in's.
    SendMessageW(settings, WM_NOTIFY, 100, 0x00000010);
    EXPECT_TRUE(IsWindow(settings));
    EXPECT_FALSE(ToggleNoWaitRemotely(standin, 0));
}

TEST(StandinSettings, StuckTabNeverBecomesTheFirst) {
    StandinEmulator standin(L"Q17", {L"--noactivate", L"--command-ffff", L"--tab-stuck"});
    ASSERT_TRUE(standin.ready());
    SendCommand(standin.hwnd(), 0xFFFF);
    HWND settings = FindSettingsWindow(standin.threadId());
    ASSERT_NE(settings, nullptr);
    SettingsParts parts = PartsOf(settings);
    EXPECT_EQ(SelectedTab(parts.tabs), 1);
    ClickFirstTab(parts.tabs);
    EXPECT_EQ(SelectedTab(parts.tabs), 1);
    SendMessageW(parts.ok, BM_CLICK, 0, 0);
    EXPECT_EQ(standin.WaitForEvent("NOWAIT")->value, "0");
}

TEST(StandinSettings, TheSettingsCommandOpensTheWindowOnlyOnce) {
    StandinEmulator standin(L"Q17", {L"--noactivate"});
    ASSERT_TRUE(standin.ready());
    SendCommand(standin.hwnd(), standin::kSettingsCommand);
    HWND first = FindSettingsWindow(standin.threadId());
    ASSERT_NE(first, nullptr);
    SendCommand(standin.hwnd(), standin::kSettingsCommand);
    EXPECT_EQ(FindSettingsWindow(standin.threadId()), first);
    std::vector<std::string> expected = {"COMMAND id=0x9C4B", "SETTINGS tab=0",
                                         "COMMAND id=0x9C4B"};
    EXPECT_EQ(CommandTrail(standin), expected);
}

TEST(StandinMenuNoWait, CommandTogglesTheCheckMarkAndLogsIt) {
    for (const wchar_t* kind : {L"NP2", L"Xmill"}) {
        for (bool startOn : {false, true}) {
            StandinEmulator standin(kind, {L"--noactivate", L"--nowait", startOn ? L"1" : L"0"});
            ASSERT_TRUE(standin.ready());
            SendCommand(standin.hwnd(), standin::kNoWaitCommand);
            SendCommand(standin.hwnd(), standin::kNoWaitCommand);
            std::string first = startOn ? "0" : "1", second = startOn ? "1" : "0";
            std::vector<std::string> expected = {"COMMAND id=0x9D01", "MENUNOWAIT " + first,
                                                 "COMMAND id=0x9D01", "MENUNOWAIT " + second};
            EXPECT_EQ(CommandTrail(standin), expected);
        }
    }
}

TEST(StandinMenuNoWait, OtherKindsIgnoreTheCommand) {
    for (const wchar_t* kind : {L"Q17", L"P8W"}) {
        StandinEmulator standin(kind, {L"--noactivate"});
        ASSERT_TRUE(standin.ready());
        SendCommand(standin.hwnd(), standin::kNoWaitCommand);
        EXPECT_EQ(CommandTrail(standin), std::vector<std::string>{"COMMAND id=0x9D01"});
    }
}

} // namespace
} // namespace q17::test
