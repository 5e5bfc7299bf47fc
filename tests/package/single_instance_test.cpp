// Starting a program that already runs brings the running copy to the front
// (restored when minimized, shown when hidden) and ends the new start at
// once; different programs still run side by side. Real processes on a
// desktop of their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/package/programs.h"
#include "tests/support/built_files.h"
#include "tests/support/child_process.h"
#include "tests/support/real_input.h"

namespace q17::test {
namespace {

// Where the running copy's window is when the program is started again.
struct Place {
    const char* name;
    int showCommand; // given to the window before the second start; 0 for none
};

const Place kPlaces[] = {{"Behind", 0}, {"Minimized", SW_MINIMIZE}, {"Hidden", SW_HIDE}};

struct Case {
    Program program;
    Place place;
};

void PrintTo(const Case& one, std::ostream* out) {
    *out << one.program.name << one.place.name;
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const Program& program : kPrograms) {
        for (const Place& place : kPlaces) {
            cases.push_back({program, place});
        }
    }
    return cases;
}

// The program's main window, up and shown.
HWND MainWindowOf(const ChildProcess& process, const Program& program) {
    HWND window = process.WaitForWindow(program.barClass);
    if (window == nullptr || !WaitUntil([&] { return IsWindowVisible(window) != FALSE; })) {
        return nullptr;
    }
    return window;
}

struct WindowCount {
    const wchar_t* windowClass;
    int count = 0;
};

BOOL CALLBACK CountWindow(HWND window, LPARAM data) {
    auto* found = reinterpret_cast<WindowCount*>(data);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    found->count += std::wstring(name) == found->windowClass ? 1 : 0;
    return TRUE;
}

// Top-level windows of the class on this desktop.
int WindowsOfClass(const wchar_t* windowClass) {
    WindowCount found{windowClass};
    EnumWindows(CountWindow, reinterpret_cast<LPARAM>(&found));
    return found.count;
}

// A plain window of the test's own, in front of the program.
class OtherWindow {
  public:
    OtherWindow()
        : hwnd_(CreateWindowExW(0, L"Static", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300,
                                200, 100, nullptr, nullptr, nullptr, nullptr)) {}
    ~OtherWindow() { DestroyWindow(hwnd_); }
    HWND hwnd() const { return hwnd_; }

  private:
    HWND hwnd_;
};

class SingleInstance : public testing::TestWithParam<Case> {};

TEST_P(SingleInstance, ASecondStartBringsTheRunningCopyToTheFrontAndEnds) {
    const Program& program = GetParam().program;
    ChildProcess first(BuiltFile(program.exe), L"");
    HWND window = MainWindowOf(first, program);
    ASSERT_NE(window, nullptr);
    OtherWindow other;
    ASSERT_TRUE(SwitchTo(other.hwnd()));
    ASSERT_TRUE(WaitForForeground(other.hwnd())) << ReadInputFocus();
    if (GetParam().place.showCommand != 0) {
        ShowWindow(window, GetParam().place.showCommand);
    }

    ChildProcess second(BuiltFile(program.exe), L"");
    ASSERT_TRUE(second.started());
    EXPECT_EQ(second.WaitForExit(), std::optional<DWORD>(0));
    EXPECT_TRUE(WaitForForeground(window)) << ReadInputFocus();
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_FALSE(IsIconic(window));
    EXPECT_TRUE(first.running());
    EXPECT_EQ(WindowsOfClass(program.barClass), 1);
}

INSTANTIATE_TEST_SUITE_P(Programs, SingleInstance, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.program.name) + info.param.place.name;
                         });

TEST(SingleInstanceOfEach, DifferentProgramsRunSideBySide) {
    std::vector<std::unique_ptr<ChildProcess>> running;
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.name);
        running.push_back(std::make_unique<ChildProcess>(BuiltFile(program.exe), L""));
        EXPECT_NE(MainWindowOf(*running.back(), program), nullptr);
    }
    for (std::size_t i = 0; i < running.size(); ++i) {
        EXPECT_TRUE(running[i]->running()) << kPrograms[i].name;
        EXPECT_EQ(WindowsOfClass(kPrograms[i].barClass), 1) << kPrograms[i].name;
    }
}

} // namespace
} // namespace q17::test
