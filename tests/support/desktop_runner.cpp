// q17desktop.exe RESULT PROGRAM [ARGS...]: runs inside a Wine virtual
// desktop (started by tests/support/desktop-run), starts PROGRAM there with
// the rest of its own command line, waits for it, puts the display mode back
// (it outlives the desktop otherwise) and writes PROGRAM's exit code to the
// file RESULT, because explorer /desktop=... always exits with 0. A program
// that has not ended after kProgramLimitMs is ended and fails.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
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

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fwprintf(stderr, L"usage: q17desktop RESULT PROGRAM [ARGS...]\n");
        return 2;
    }
    DWORD code = RunProgram(q17::standin::CommandLineTail(GetCommandLineW(), 1));
    ChangeDisplaySettingsW(nullptr, 0);
    FILE* result = _wfopen(argv[1], L"w");
    if (result != nullptr) {
        std::fprintf(result, "%lu\n", code);
        std::fclose(result);
    }
    return static_cast<int>(code);
}
