// The stand-in emulator as a child process of a test: started with a class,
// a window rectangle, options and a log file of its own; ready once its log
// says READY; closed with the test.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/key_sequence.h"
#include "tests/support/standin_log.h"

namespace q17::test {

// Where full-screen mode puts the stand-in's window at 96 DPI, where Wine 8
// gives it a 4-pixel frame, a 19-pixel caption and a 19-pixel menu bar: its
// frame and caption just off the screen, and with the menu bar hidden too.
inline constexpr POINT kStandinFullScreenCorner{-4, -23};
inline constexpr POINT kStandinFullScreenCornerWithoutMenu{-4, -42};

struct StandinRect {
    int x = 100, y = 80, width = 646, height = 440;
};

class StandinEmulator {
  public:
    // kind: L"Q17", L"P8W", L"NP2" or L"Xmill"; options: further arguments
    // such as {L"--command-ffff"} or {L"--dialog-tab", L"1"}. Waits until the
    // window is ready; ready() tells whether it came (and belongs to the
    // started process).
    explicit StandinEmulator(const std::wstring& kind = L"Q17",
                             const std::vector<std::wstring>& options = {}, StandinRect rect = {});
    // Closes the stand-in; its log is deleted unless the test has failed.
    ~StandinEmulator();
    StandinEmulator(const StandinEmulator&) = delete;
    StandinEmulator& operator=(const StandinEmulator&) = delete;

    bool ready() const { return hwnd_ != nullptr; }
    HWND hwnd() const { return hwnd_; }
    DWORD threadId() const { return threadId_; }
    DWORD pid() const { return process_->pid(); }
    const std::wstring& logPath() const { return logPath_; }

    std::vector<LogEvent> Events() const;
    std::vector<KeyMessage> Keys() const;

    // Polls the log until it holds at least count key messages; returns the
    // key messages then (fewer after timeoutMs).
    std::vector<KeyMessage> WaitForKeys(size_t count, DWORD timeoutMs = kLongWaitMs) const;

    // The key messages once none has come for quietMs: for the places where
    // "no stray key arrives" is the point.
    std::vector<KeyMessage> KeysWhenQuiet(DWORD quietMs = kQuietMs) const;

    // Polls the log for the first event of the kind (that match accepts, when
    // given); nothing after timeoutMs or once the stand-in has ended.
    std::optional<LogEvent> WaitForEvent(const std::string& kind,
                                         const std::function<bool(const LogEvent&)>& match = {},
                                         DWORD timeoutMs = kLongWaitMs) const;

    // Makes the window's thread stop pumping messages for ms milliseconds
    // (standin::kHangForever: until the stand-in is closed), and returns
    // once it has stopped (its log says HANG); false if it never did.
    bool HangFor(DWORD ms);
    // Hangs until Resume(), and returns once the system counts the window as
    // hung (IsHungAppWindow: after 5 s without a message taken); false if it
    // never does.
    bool HangUntilCountedHung();
    // Ends the hang at once and returns once the thread pumps again.
    bool Resume();
    // Waits until the thread pumps again after the last hang (its log says
    // RESUME); false after timeoutMs.
    bool WaitForResume(DWORD timeoutMs = kLongWaitMs) const;

    // Closes the window and waits for the process to end (a hung stand-in
    // is ended at once); the log stays.
    // The exit code, or nothing when it had to be terminated.
    std::optional<DWORD> Close();

  private:
    size_t CountEvents(const std::string& kind) const;

    std::wstring logPath_;
    std::unique_ptr<ChildProcess> process_;
    HWND hwnd_ = nullptr;
    DWORD threadId_ = 0;
};

// Waits for as many key messages as expected has rows, then checks them
// exactly against it (ExpectKeySequence, at the caller's line); returns them.
std::vector<KeyMessage>
ExpectKeysArrive(const StandinEmulator& host, const std::vector<KeyRow>& expected,
                 std::source_location where = std::source_location::current());

// A log file name unique to this test process: "<stem>-<pid>-<usec>-<n>.log"
// in the current directory, as a full path.
std::wstring UniqueLogPath(const std::wstring& stem);

} // namespace q17::test
