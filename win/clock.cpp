// QueryPerformanceCounter time and a sleep-then-yield wait.
#include "win/clock.h"

#include <windows.h>

namespace q17::win {

namespace {

// What a Sleep may overshoot, with the timer resolution at 1 ms.
constexpr std::int64_t kSleepSlackUs = 1500;

} // namespace

std::int64_t NowMicroseconds() {
    static const std::int64_t frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return counter.QuadPart / frequency * 1'000'000 +
           counter.QuadPart % frequency * 1'000'000 / frequency;
}

void WaitUntilMicroseconds(std::int64_t end) {
    for (std::int64_t remaining = end - NowMicroseconds(); remaining > 0;
         remaining = end - NowMicroseconds()) {
        if (remaining > kSleepSlackUs) {
            Sleep(static_cast<DWORD>((remaining - kSleepSlackUs) / 1000));
        } else {
            SwitchToThread();
        }
    }
}

} // namespace q17::win
