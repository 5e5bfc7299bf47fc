// One of the three programs started against the stand-in, for the tests of
// its full-screen mode: copied into a folder of the case's own (Rapidkey
// writes its settings beside itself), its bar found and shown.
#pragma once

#include <windows.h>

#include <filesystem>
#include <memory>

#include "tests/package/programs.h"
#include "tests/support/child_process.h"

namespace q17::test {

class ProgramUnderTest {
  public:
    explicit ProgramUnderTest(const Program& program);
    ~ProgramUnderTest();
    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

    bool ready() const { return bar_ != nullptr; }
    HWND bar() const { return bar_; }
    HWND Control(int id) const { return GetDlgItem(bar_, id); }
    HWND Backdrop() const;
    bool BackdropShown() const;

  private:
    const Program& program_;
    std::filesystem::path folder_;
    std::unique_ptr<ChildProcess> process_;
    HWND bar_ = nullptr;
};

} // namespace q17::test
