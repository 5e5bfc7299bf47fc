// q17desktop.exe RESULT PROGRAM [ARGS...]: runs inside a Wine virtual
// desktop (started by tests/support/desktop-run), starts PROGRAM there with
// the rest of its own command line, waits for it, puts the display mode back
// (it outlives the desktop otherwise) and writes PROGRAM's exit code to the
// file RESULT, because explorer /desktop=... always exits with 0. A program
// that has not ended after kProgramLimitMs is ended and fails.
//
// Cases run side by side on desktops of their own, but the display mode is
// one for all of them and every desktop that starts resets it: a case that
// changes it must hold every "display" slot of ctest's resources, so that it
// runs alone. The runner watches the mode, and a case that changed it while
// holding only a share fails, naming the fault.
#include <windows.h>

#include <shellapi.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "standin/emulator/command_tail.h"

namespace {

// Below the test presets' limit of 180 s, so that the display mode is put
// back even after a program that hangs.
constexpr DWORD kProgramLimitMs = 170000;

DWORD RunProgram(std::wstring commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &info)) {
        std::fwprintf(stderr, L"q17desktop: cannot start %ls (error %lu)\n", commandLine.c_str(),
                      GetLastError());
        return 127;
    }
    DWORD code = 1;
    if (WaitForSingleObject(info.hProcess, kProgramLimitMs) == WAIT_OBJECT_0) {
        GetExitCodeProcess(info.hProcess, &code);
    } else {
        std::fwprintf(stderr, L"q17desktop: %ls did not end within %lu s; ended it\n",
                      commandLine.c_str(), kProgramLimitMs / 1000);
        TerminateProcess(info.hProcess, 1);
        WaitForSingleObject(info.hProcess, 5000);
    }
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return code;
}

DWORD DisplayWidth() {
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    return EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode) ? mode.dmPelsWidth : 0;
}

// Polls the display width while the program runs and remembers whether it
// ever differed from the width at the start.
class DisplayWatch {
  public:
    DisplayWatch()
        : startWidth_(DisplayWidth()), stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
          thread_(CreateThread(nullptr, 0, Poll, this, 0, nullptr)) {}
    ~DisplayWatch() { Stop(); }
    DisplayWatch(const DisplayWatch&) = delete;
    DisplayWatch& operator=(const DisplayWatch&) = delete;

    // Ends the watch; true when the mode changed meanwhile.
    bool Stop() {
        if (thread_ != nullptr) {
            SetEvent(stop_);
            WaitForSingleObject(thread_, INFINITE);
            CloseHandle(thread_);
            CloseHandle(stop_);
            thread_ = nullptr;
        }
        return changed_;
    }

  private:
    static constexpr DWORD kPollMs = 20;

    static DWORD WINAPI Poll(void* data) {
        auto* self = static_cast<DisplayWatch*>(data);
        while (WaitForSingleObject(self->stop_, kPollMs) == WAIT_TIMEOUT) {
            if (DisplayWidth() != self->startWidth_) {
                self->changed_ = true;
            }
        }
        return 0;
    }

    // The thread starts last, once everything it reads is set.
    DWORD startWidth_;
    std::atomic<bool> changed_{false};
    HANDLE stop_;
    HANDLE thread_;
};

// Whether ctest gave this case one "display" slot (cases that change the
// mode take all of them): it then runs beside other desktops and must not
// change the mode. ctest names a case's slots "id:0,slots:N"; a case run by
// hand, outside ctest's resource scheduling, may do anything.
bool SharesTheDisplay() {
    const char* slots = std::getenv("CTEST_RESOURCE_GROUP_0_DISPLAY");
    const char* count = slots != nullptr ? std::strstr(slots, "slots:") : nullptr;
    return count != nullptr && std::atoi(count + 6) == 1;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fwprintf(stderr, L"usage: q17desktop RESULT PROGRAM [ARGS...]\n");
        return 2;
    }
    DisplayWatch watch;
    DWORD code = RunProgram(q17::standin::CommandLineTail(GetCommandLineW(), 1));
    if (watch.Stop() && SharesTheDisplay()) {
        std::fwprintf(stderr, L"q17desktop: this case changed the display mode while other "
                              L"desktops may run: name it in its test's ALONE_CASES\n");
        code = code != 0 ? code : 3;
    }
    ChangeDisplaySettingsW(nullptr, 0);
    FILE* result = _wfopen(argv[1], L"w");
    if (result != nullptr) {
        std::fprintf(result, "%lu\n", code);
        std::fclose(result);
    }
    return static_cast<int>(code);
}
