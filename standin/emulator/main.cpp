// q17standin.exe: the stand-in emulator window, for tests, the demo and for
// checking a setup without the real emulators.
#include <windows.h>

#include <shellapi.h>

#include <vector>

#include "standin/emulator/standin_window.h"

namespace {

std::vector<std::wstring> Arguments() {
    int count = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> args;
    for (int i = 1; i < count; ++i) {
        args.emplace_back(argv[i]);
    }
    LocalFree(argv);
    return args;
}

void ReportError(const std::wstring& error) {
    std::wstring text = L"q17standin: " + error + L"\n";
    DWORD written = 0;
    WriteConsoleW(GetStdHandle(STD_ERROR_HANDLE), text.c_str(), static_cast<DWORD>(text.size()),
                  &written, nullptr);
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    std::vector<std::wstring> args = Arguments();
    std::wstring error;
    std::optional<q17::standin::StandinOptions> options = q17::standin::ParseOptions(args, error);
    if (!options) {
        ReportError(error);
        return 2;
    }
    if (!options->logPath.empty() && !q17::standin::EventLog(options->logPath).is_open()) {
        ReportError(L"cannot create the log " + options->logPath);
        return 3;
    }
    q17::standin::RunStandin(*options);
}
