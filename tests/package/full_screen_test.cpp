// Full-screen mode of the three programs as the user meets it, on a Wine
// virtual desktop (where Wine orders the windows and the display mode can
// change): entered and left with real clicks, five times in a row, the
// emulator and the bar lie above the black backdrop every time, so that the
// picture shows and the bar's buttons take clicks.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "kanabar/form_main.h"
#include "quillpost/control_ids.h"
#include "rapidkey/main_form.h"
#include "tests/support/built_files.h"
#include "tests/support/child_process.h"
#include "tests/support/display_dpi.h"
#include "tests/support/real_input.h"
#include "tests/support/stacking.h"
#include "tests/support/standin_emulator.h"

namespace q17::test {
namespace {

struct Program {
    const char* name;
    const wchar_t* exe; // in the build tree
    const wchar_t* barClass;
    const wchar_t* backdropClass;
    int enterId; // the button that enters full-screen mode
    int leaveId; // the one that leaves it
    int quitId;
    int menuBoxId; // the box that hides the emulator's menu bar; 0 for none
};

void PrintTo(const Program& program, std::ostream* out) {
    *out << program.name;
}

const Program kPrograms[] = {
    {"Kanabar", L"kanabar/Kanabar.exe", L"TfrmMain", L"TfrmBack", kanabar::IDC_BTNFULLSCREEN,
     kanabar::IDC_BTNBACK2WINDOWS, kanabar::IDC_BTNEXIT, kanabar::IDC_CBDISPMENU},
    {"Rapidkey", L"rapidkey/Rapidkey.exe", L"Q17RapidkeyBar", L"Q17RapidkeyBackdrop",
     rapidkey::IdScreenMode, rapidkey::IdScreenMode, rapidkey::IdQuit, 0},
    {"Quillpost", L"quillpost/Quillpost.exe", quillpost::kBarClass, L"QuillpostBlackBackdrop",
     quillpost::kScreenButtonId, quillpost::kScreenButtonId, quillpost::kQuitButtonId, 0},
};

// A top-level window of the process with the class, or null.
struct ClassSearch {
    DWORD pid;
    const wchar_t* className;
    HWND found = nullptr;
};

BOOL CALLBACK MatchClass(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<ClassSearch*>(data);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (pid == search->pid && std::wstring(name) == search->className) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND WindowOf(DWORD pid, const wchar_t* className) {
    ClassSearch search{pid, className};
    EnumWindows(MatchClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The program copied into a folder of the case's own (Rapidkey writes its
// settings beside itself), started against the stand-in.
class ProgramUnderTest {
  public:
    explicit ProgramUnderTest(const Program& program) : program_(program) {
        folder_ = std::filesystem::current_path() / (std::string("full-screen-") + program.name +
                                                     "-" + std::to_string(GetCurrentProcessId()));
        std::filesystem::create_directories(folder_);
        const std::filesystem::path exe = folder_ / std::filesystem::path(program.exe).filename();
        std::filesystem::copy_file(BuiltFile(program.exe), exe,
                                   std::filesystem::copy_options::overwrite_existing);
        process_ = std::make_unique<ChildProcess>(exe.wstring(), L"");
        HWND bar = process_->WaitForWindow(program.barClass);
        if (bar != nullptr && WaitUntil([&] { return IsWindowVisible(bar) != FALSE; })) {
            bar_ = bar;
        }
    }
    ~ProgramUnderTest() {
        process_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    bool ready() const { return bar_ != nullptr; }
    HWND bar() const { return bar_; }
    HWND Control(int id) const { return GetDlgItem(bar_, id); }
    HWND Backdrop() const { return WindowOf(process_->pid(), program_.backdropClass); }
    bool BackdropShown() const {
        HWND backdrop = Backdrop();
        return backdrop != nullptr && IsWindowVisible(backdrop);
    }

  private:
    const Program& program_;
    std::filesystem::path folder_;
    std::unique_ptr<ChildProcess> process_;
    HWND bar_ = nullptr;
};

RECT WindowRectOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

class ProgramFullScreen : public ::testing::TestWithParam<Program> {};

TEST_P(ProgramFullScreen, EmulatorAndBarLieAboveTheBackdropOnEveryEntry) {
    const Program& program = GetParam();
    StandinEmulator host(L"Q17");
    ASSERT_TRUE(host.ready());
    ProgramUnderTest tool(program);
    ASSERT_TRUE(tool.ready());
    const RECT windowed = WindowRectOf(host.hwnd());
    for (int entry = 1; entry <= 5; ++entry) {
        SCOPED_TRACE("entry " + std::to_string(entry));
        // Alt+Tab to the emulator and back to the bar: Kanabar's bar stays
        // where full-screen mode put it, under the emulator come back.
        ASSERT_TRUE(SwitchTo(host.hwnd()));
        ASSERT_TRUE(SwitchTo(tool.bar()));
        ASSERT_TRUE(Click(tool.Control(program.enterId)));
        ASSERT_TRUE(WaitUntil([&] {
            return tool.BackdropShown() && WindowRectOf(host.hwnd()).left < 0 &&
                   IsWindowVisible(tool.Control(program.leaveId));
        }));
        // Whatever either program asked of the other's window has been done,
        // and the order stays.
        SyncWith(host.hwnd());
        SyncWith(tool.bar());
        WaitUntilOrderSettles();
        HWND backdrop = tool.Backdrop();
        EXPECT_TRUE(StackedFromTop({host.hwnd(), backdrop}));
        EXPECT_TRUE(StackedFromTop({tool.bar(), backdrop}));
        EXPECT_TRUE(HitsAt(CenterOf(host.hwnd()), host.hwnd()));
        EXPECT_TRUE(HitsAt(CenterOf(tool.Control(program.leaveId)), tool.Control(program.leaveId)));
        EXPECT_TRUE(HitsAt(CenterOf(tool.Control(program.quitId)), tool.Control(program.quitId)));

        ASSERT_TRUE(Click(tool.Control(program.leaveId)));
        ASSERT_TRUE(WaitUntil([&] {
            const RECT now = WindowRectOf(host.hwnd());
            return !tool.BackdropShown() && now.left == windowed.left && now.top == windowed.top;
        })) << "still in full-screen mode, or the emulator not back; "
            << ReadInputFocus();
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramFullScreen, ::testing::ValuesIn(kPrograms),
                         [](const auto& info) { return std::string(info.param.name); });

// The emulator's first move after since (microseconds of its log's clock).
std::optional<LogEvent> MoveAfter(const StandinEmulator& host, std::int64_t since) {
    return host.WaitForEvent("MOVE", [since](const LogEvent& e) { return e.usec > since; });
}

std::string Describe(const LogEvent& move) {
    std::string text = "window at ";
    for (const char* name : {"x", "y", "client_x", "client_y", "caption_bottom"}) {
        text += std::string(name) + "=" + std::to_string(move.Number(name)) + " ";
    }
    return text;
}

class ProgramFullScreenAtDpi : public ::testing::TestWithParam<std::tuple<Program, DWORD>> {};

// The emulator's frame and caption go just off the screen, so that its menu
// bar starts at the screen's top-left corner; and its picture does once the
// menu bar is hidden too. The DPI is a parameter (Wine grows frames,
// captions and menu bars with it). Only 96 runs so far: the programs read
// the emulator's frame right at 144 and 192, but Wine scales a move of
// another process's window to the DPI that window's desktop started with,
// so such a case needs its desktop started at that DPI, and there the bar,
// scaled too, is wider than the 640-pixel screen of full-screen mode.
TEST_P(ProgramFullScreenAtDpi, TheEmulatorsMenuBarOrPictureStartsAtTheScreensCorner) {
    const auto& [program, dpi] = GetParam();
    ScopedDisplayDpi scoped(dpi);
    StandinEmulator host(L"Q17");
    ASSERT_TRUE(host.ready());
    ProgramUnderTest tool(program);
    ASSERT_TRUE(tool.ready());

    std::int64_t since = NowMicroseconds();
    ASSERT_TRUE(Click(tool.Control(program.enterId)));
    std::optional<LogEvent> moved = MoveAfter(host, since);
    ASSERT_TRUE(moved.has_value());
    SCOPED_TRACE(Describe(*moved));
    EXPECT_EQ(moved->Number("client_x"), 0);
    EXPECT_EQ(moved->Number("caption_bottom"), 0);
    EXPECT_LT(moved->Number("caption_bottom"), moved->Number("client_y")); // a menu bar between
    if (program.menuBoxId != 0) {
        since = NowMicroseconds();
        ASSERT_TRUE(Click(tool.Control(program.menuBoxId)));
        moved = MoveAfter(host, since);
        ASSERT_TRUE(moved.has_value());
        SCOPED_TRACE(Describe(*moved));
        EXPECT_EQ(moved->Number("client_x"), 0);
        EXPECT_EQ(moved->Number("client_y"), 0);
    }
    ASSERT_TRUE(Click(tool.Control(program.leaveId)));
    EXPECT_TRUE(WaitUntil([&] { return !tool.BackdropShown(); }));
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramFullScreenAtDpi,
                         ::testing::Combine(::testing::ValuesIn(kPrograms), ::testing::Values(96u)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "At" +
                                    std::to_string(std::get<1>(info.param));
                         });

} // namespace
} // namespace q17::test
