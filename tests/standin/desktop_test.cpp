// Inside a virtual desktop of its own, the stand-in emulator and this test
// see each other, display-mode changes work and the stand-in logs them, and
// the stand-in takes the foreground unless told not to.
#include <gtest/gtest.h>

#include "tests/support/standin_emulator.h"

namespace q17::test {
namespace {

LONG ChangeDisplayTo(int width, int height) {
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    mode.dmPelsWidth = width;
    mode.dmPelsHeight = height;
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    return ChangeDisplaySettingsW(&mode, CDS_FULLSCREEN);
}

TEST(StandinDesktop, RunsOnTheTestsOwnDesktopAndLogsModeChanges) {
    wchar_t desktop[64] = {};
    DWORD size = 0;
    GetUserObjectInformationW(GetThreadDesktop(GetCurrentThreadId()), UOI_NAME, desktop,
                              sizeof desktop, &size);
    ASSERT_EQ(std::wstring(desktop).rfind(L"q17-", 0), 0u) << "not on a desktop of its own";

    StandinEmulator standin(L"Q17", {L"--noactivate"});
    ASSERT_TRUE(standin.ready());
    EXPECT_EQ(FindWindowA("Q17p2 WinUI", nullptr), standin.hwnd());
    EXPECT_EQ(standin.WaitForEvent("READY")->fields.at("display"), "1024x768");

    ASSERT_EQ(ChangeDisplayTo(640, 480), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
    std::optional<LogEvent> changed = standin.WaitForEvent("DISPLAY");
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->value, "640x480");

    ASSERT_EQ(ChangeDisplaySettingsW(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
    EXPECT_TRUE(standin.WaitForEvent(
        "DISPLAY", [](const LogEvent& event) { return event.value == "1024x768"; }));
}

TEST(StandinDesktop, TakesTheForegroundUnlessToldNotTo) {
    for (bool quiet : {false, true}) {
        StandinEmulator standin(L"Q17", quiet ? std::vector<std::wstring>{L"--noactivate"}
                                              : std::vector<std::wstring>{});
        ASSERT_TRUE(standin.ready());
        std::vector<std::string> before;
        for (const LogEvent& event : standin.Events()) {
            if (event.kind == "READY") {
                break;
            }
            before.push_back(event.kind + " " + event.value);
        }
        std::vector<std::string> activated = {"ACTIVATE 1", "FOCUS 1", "MOVE "};
        EXPECT_EQ(before, quiet ? std::vector<std::string>{"MOVE "} : activated);
    }
}

} // namespace
} // namespace q17::test
