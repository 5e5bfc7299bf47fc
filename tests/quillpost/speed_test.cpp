// The speed button against a Q17 stand-in in another process: the settings
// window driven to the wanted state, the caption flipped only when the
// switch happened.
#include <gtest/gtest.h>

#include "quillpost/control_ids.h"
#include "tests/quillpost/quillpost_driver.h"
#include "tests/support/standin_emulator.h"

namespace q17::test {
namespace {

using quillpost::kSpeedButtonId;

// Another process's menu cannot be read under Wine: the stand-in then also
// takes command 0xFFFF as its settings command.
TEST(QuillpostSpeed, TicksQ17sBoxOnlyWhenNeededPressesOkAndFlipsTheCaption) {
    StandinEmulator q17(L"Q17", {L"--command-ffff", L"--nowait", L"1", L"--dialog-tab", L"1"});
    ASSERT_TRUE(q17.ready());
    QuillpostDriver quillpost;
    ASSERT_TRUE(quillpost.ready());
    HWND button = quillpost.Control(kSpeedButtonId);
    ASSERT_EQ(quillpost.Text(button), L"全速");

    quillpost.Click(kSpeedButtonId);
    std::optional<LogEvent> first = q17.WaitForEvent("NOWAIT");
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->ValueNumber(), 1); // already ticked: not clicked, OK pressed
    EXPECT_EQ(quillpost.Text(button), L"等速");

    quillpost.Click(kSpeedButtonId);
    std::optional<LogEvent> second =
        q17.WaitForEvent("NOWAIT", [&](const LogEvent& e) { return e.usec > first->usec; });
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->ValueNumber(), 0);
    EXPECT_EQ(quillpost.Text(button), L"全速");
}

TEST(QuillpostSpeed, GivesUpOnASettingsWindowThatNeverComesAndKeepsTheCaption) {
    for (const wchar_t* failure : {L"--dialog", L"--tab-stuck"}) {
        std::vector<std::wstring> options{L"--command-ffff", L"--dialog-tab", L"1", failure};
        if (failure == std::wstring(L"--dialog")) {
            options.push_back(L"never");
        }
        StandinEmulator q17(L"Q17", options);
        ASSERT_TRUE(q17.ready());
        QuillpostDriver quillpost;
        ASSERT_TRUE(quillpost.ready());
        quillpost.Click(kSpeedButtonId); // returns after the time limit
        EXPECT_EQ(quillpost.Text(quillpost.Control(kSpeedButtonId)), L"全速");
        EXPECT_FALSE(q17.WaitForEvent("NOWAIT", {}, 200).has_value());
        // The bar goes on working.
        quillpost.SetWait(L"70");
        EXPECT_EQ(quillpost.Text(quillpost.Control(quillpost::kWaitBoxId)), L"70");
    }
}

} // namespace
} // namespace q17::test
