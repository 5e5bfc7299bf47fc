// Each program starts to a visible window with no emulator running, shows
// no message box, and closes cleanly on WM_CLOSE.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/package/programs.h"
#include "tests/support/built_files.h"
#include "tests/support/child_process.h"

namespace q17::test {
namespace {

struct WindowSearch {
    DWORD pid;
    std::vector<HWND> visible;
    bool messageBox = false;
};

BOOL CALLBACK CollectWindows(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<WindowSearch*>(data);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid != search->pid || !IsWindowVisible(window)) {
        return TRUE;
    }
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    search->messageBox = search->messageBox || std::wstring(className) == L"#32770";
    search->visible.push_back(window);
    return TRUE;
}

WindowSearch VisibleWindowsOf(DWORD pid) {
    WindowSearch search{pid, {}};
    EnumWindows(CollectWindows, reinterpret_cast<LPARAM>(&search));
    return search;
}

class ProgramStart : public testing::TestWithParam<Program> {};

TEST_P(ProgramStart, ShowsItsWindowAndClosesCleanly) {
    std::wstring program = BuiltFile(GetParam().exe);
    ChildProcess tool(program, L"");
    ASSERT_TRUE(tool.started());

    WindowSearch found{tool.pid(), {}};
    ASSERT_TRUE(WaitUntil(
        [&] {
            found = VisibleWindowsOf(tool.pid());
            return !found.visible.empty();
        },
        kLongWaitMs));
    // Give a start-up message box the time to appear before looking for one.
    Sleep(500);
    found = VisibleWindowsOf(tool.pid());
    EXPECT_FALSE(found.messageBox) << "a message box at start-up";

    std::optional<DWORD> code = tool.Close();
    ASSERT_TRUE(code.has_value()) << "did not end on WM_CLOSE";
    EXPECT_EQ(*code, 0u);
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramStart, testing::ValuesIn(kPrograms), ProgramName);

} // namespace
} // namespace q17::test
