// A program started by a test and ended with it: closed gracefully with
// WM_CLOSE to its windows, then terminated by its handle if it lingers.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "tests/support/wait.h"

namespace q17::test {

// One command-line argument, quoted as CommandLineToArgvW reads it back.
std::wstring QuoteArgument(const std::wstring& argument);

// How long Close waits for a process to end on its own.
constexpr DWORD kCloseGraceMs = 10000;

class ChildProcess {
  public:
    // Starts program (a Windows path) with arguments, a command-line tail
    // already quoted (QuoteArgument), in the test's current directory.
    ChildProcess(const std::wstring& program, const std::wstring& arguments);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return process_ != nullptr; }
    DWORD pid() const { return pid_; }
    HANDLE handle() const { return process_; }
    bool running() const;

    // A top-level window of this process with the class (any class when
    // null) now; null when it has none.
    HWND Window(const wchar_t* className) const;

    // The same, waiting for it up to timeoutMs; null when none came.
    HWND WaitForWindow(const wchar_t* className, DWORD timeoutMs = kLongWaitMs) const;

    // Waits for the process to end; its exit code, or nothing after timeoutMs.
    std::optional<DWORD> WaitForExit(DWORD timeoutMs = kLongWaitMs) const;

    // Sends WM_CLOSE to each of its top-level windows, waits up to graceMs,
    // then terminates it. Its exit code, or nothing when it had to be
    // terminated (or never started).
    std::optional<DWORD> Close(DWORD graceMs = kCloseGraceMs);

  private:
    HANDLE process_ = nullptr;
    DWORD pid_ = 0;
};

} // namespace q17::test
