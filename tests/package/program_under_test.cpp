#include "tests/package/program_under_test.h"

#include <string>
#include <system_error>

#include "tests/support/built_files.h"
#include "tests/support/wait.h"

namespace q17::test {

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
    return process_->Window(program_.backdropClass);
}

bool ProgramUnderTest::BackdropShown() const {
    HWND backdrop = Backdrop();
    return backdrop != nullptr && IsWindowVisible(backdrop);
}

} // namespace q17::test
