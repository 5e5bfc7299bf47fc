// Prints how long the stand-in takes to log what reaches it: a key posted
// from another process, and a Scroll Lock state set through attached input
// (its poll); and, for keys paced as the tools pace them, how far the gaps
// lie from the period where they are posted and where they are logged: the
// floor of the tools' gap figures. Run by scripts/bench-standin; prints
// figures, asserts nothing.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "tests/support/standin_emulator.h"
#include "tests/support/wait.h"
#include "win/clock.h"
#include "win/scoped.h"

namespace {

using q17::test::LogEvent;
using q17::test::NowMicroseconds;
using q17::test::StandinEmulator;

void Report(const char* what, std::vector<int64_t> usec) {
    if (usec.empty()) {
        std::printf("%-36s no samples\n", what);
        return;
    }
    std::sort(usec.begin(), usec.end());
    auto at = [&](double q) { return usec[static_cast<size_t>(q * (usec.size() - 1))]; };
    std::printf("%-36s n=%zu median=%lld us p90=%lld us p99=%lld us max=%lld us\n", what,
                usec.size(), static_cast<long long>(at(0.5)), static_cast<long long>(at(0.9)),
                static_cast<long long>(at(0.99)), static_cast<long long>(usec.back()));
}

std::vector<int64_t> KeyLatencies(const StandinEmulator& standin, int count) {
    std::vector<int64_t> posted;
    for (int i = 0; i < count; ++i) {
        posted.push_back(NowMicroseconds());
        PostMessageW(standin.hwnd(), WM_KEYDOWN, 'A' + i % 26, 1);
        Sleep(1);
    }
    std::vector<q17::test::KeyMessage> keys = standin.WaitForKeys(count);
    std::vector<int64_t> latency;
    for (size_t i = 0; i < keys.size() && i < posted.size(); ++i) {
        latency.push_back(keys[i].usec - posted[i]);
    }
    return latency;
}

void SetScroll(bool on) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SCROLL] = on ? 1 : 0;
    SetKeyboardState(keys);
}

std::vector<int64_t> PollLatencies(const StandinEmulator& standin, int count) {
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
    AttachThreadInput(standin.threadId(), GetCurrentThreadId(), TRUE);
    std::vector<int64_t> latency;
    for (int i = 0; i < count; ++i) {
        int64_t set = NowMicroseconds();
        SetScroll(i % 2 == 0);
        size_t want = static_cast<size_t>(i) + 1;
        q17::test::WaitUntil([&] {
            size_t seen = 0;
            int64_t last = 0;
            for (const LogEvent& event : standin.Events()) {
                if (event.kind == "SCROLL") {
                    ++seen;
                    last = event.usec;
                }
            }
            if (seen >= want) {
                latency.push_back(last - set);
            }
            return seen >= want;
        });
    }
    SetScroll(false);
    AttachThreadInput(standin.threadId(), GetCurrentThreadId(), FALSE);
    return latency;
}

// |gap - period| in microseconds between neighbouring stamps.
std::vector<int64_t> GapErrors(const std::vector<int64_t>& stamps, int64_t periodUs) {
    std::vector<int64_t> errors;
    for (size_t i = 1; i < stamps.size(); ++i) {
        int64_t error = stamps[i] - stamps[i - 1] - periodUs;
        errors.push_back(error < 0 ? -error : error);
    }
    return errors;
}

void PacedKeys(const StandinEmulator& standin, int periodMs, int count) {
    const size_t before = standin.Keys().size();
    std::vector<int64_t> posted;
    {
        q17::win::TimerResolution1ms exactWaits;
        int64_t due = NowMicroseconds();
        for (int i = 0; i < count; ++i) {
            due += int64_t{periodMs} * 1000;
            q17::win::WaitUntilMicroseconds(due);
            posted.push_back(NowMicroseconds());
            PostMessageW(standin.hwnd(), i % 2 == 0 ? WM_KEYDOWN : WM_KEYUP, 'A', 1);
        }
    }
    std::vector<q17::test::KeyMessage> keys;
    q17::test::WaitUntil(
        [&] {
            keys = standin.Keys();
            return keys.size() >= before + posted.size();
        },
        q17::test::kLongWaitMs, q17::test::kQuietPollMs);
    std::vector<int64_t> logged;
    for (size_t i = before; i < keys.size(); ++i) {
        logged.push_back(keys[i].usec);
    }
    const std::string period = " every " + std::to_string(periodMs) + " ms";
    Report(("|gap - period| posted" + period).c_str(), GapErrors(posted, periodMs * 1000));
    Report(("|gap - period| logged" + period).c_str(), GapErrors(logged, periodMs * 1000));
}

} // namespace

int main() {
    StandinEmulator standin(L"Q17", {L"--noactivate"});
    if (!standin.ready()) {
        std::printf("the stand-in did not start\n");
        return 1;
    }
    Report("posted key -> KEY line", KeyLatencies(standin, 500));
    Report("attached SetKeyboardState -> SCROLL", PollLatencies(standin, 100));
    for (int periodMs : {10, 50}) {
        PacedKeys(standin, periodMs, 240);
    }
    return 0;
}
