#include "tests/package/program_under_test.h"

#include <string>
#include <system_error>

#include "tests/support/built_files.h"
#include "tests/support/wait.h"

namespace q17::test {

namespace {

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

} // namespace

ProgramUnderTest::ProgramUnderTest(const Program& program) : program_(program) {
    folder_ = std::filesystem::current_path() / (std::string("full-screen-") + program.name + "-" +
                                                 std::to_string(GetCurrentProcessId()));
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

ProgramUnderTest::~ProgramUnderTest() {
    process_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

HWND ProgramUnderTest::Backdrop() const {
    ClassSearch search{process_->pid(), program_.backdropClass};
    EnumWindows(MatchClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool ProgramUnderTest::BackdropShown() const {
    HWND backdrop = Backdrop();
    return backdrop != nullptr && IsWindowVisible(backdrop);
}

} // namespace q17::test
