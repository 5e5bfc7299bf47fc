// A steady microsecond clock (QueryPerformanceCounter) and a wait until a
// moment on it, precise to a fraction of a millisecond with the timer
// resolution at 1 ms.
#pragma once

#include <cstdint>

namespace q17::win {

std::int64_t NowMicroseconds();

// Sleeps until about a millisecond before end, then yields until end.
void WaitUntilMicroseconds(std::int64_t end);

} // namespace q17::win
