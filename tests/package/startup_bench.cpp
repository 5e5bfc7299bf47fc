// Measures how long programs take from CreateProcess to their first visible
// top-level window: startup_bench RUNS program... prints, per program, the
// median and the range in milliseconds.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "win/clock.h"

namespace {

struct Search {
    DWORD pid;
    HWND found = nullptr;
};

BOOL CALLBACK FindVisible(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == search->pid && IsWindowVisible(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// One start: the time to a visible window, or a negative value on failure.
double TimeOneStart(const std::wstring& program) {
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    const std::int64_t start = q17::win::NowMicroseconds();
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &info)) {
        return -1;
    }
    Search search{info.dwProcessId};
    double elapsed = -1;
    for (int i = 0; i < 20000 && search.found == nullptr; ++i) {
        EnumWindows(FindVisible, reinterpret_cast<LPARAM>(&search));
        const std::int64_t now = q17::win::NowMicroseconds();
        if (search.found != nullptr) {
            elapsed = static_cast<double>(now - start) / 1000.0;
        } else {
            Sleep(1);
        }
    }
    TerminateProcess(info.hProcess, 0);
    WaitForSingleObject(info.hProcess, 10000);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return elapsed;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fwprintf(stderr, L"usage: startup_bench RUNS program...\n");
        return 2;
    }
    int runs = std::max(1, _wtoi(argv[1]));
    // Round by round, each program once: a machine that gets busier or
    // quieter during the runs weighs on every program alike.
    std::vector<std::vector<double>> starts(static_cast<std::size_t>(argc));
    for (int r = 0; r < runs; ++r) {
        for (int p = 2; p < argc; ++p) {
            double t = TimeOneStart(argv[p]);
            if (t >= 0) {
                starts[static_cast<std::size_t>(p)].push_back(t);
            }
        }
    }
    for (int p = 2; p < argc; ++p) {
        std::vector<double>& times = starts[static_cast<std::size_t>(p)];
        if (times.empty()) {
            std::wprintf(L"%ls failed\n", argv[p]);
            continue;
        }
        std::sort(times.begin(), times.end());
        std::wprintf(L"%ls %.1f %.1f %.1f\n", argv[p], times[times.size() / 2], times.front(),
                     times.back());
    }
    return 0;
}
