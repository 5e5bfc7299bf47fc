// A steady microsecond clock and a wait until a moment on it, precise to a
// fraction of a millisecond.
#pragma once

#include <cstdint>

namespace q17::kanabar {

std::int64_t NowMicroseconds();

// Sleeps until about a millisecond before end, then yields until end.
void WaitUntilMicroseconds(std::int64_t end);

} // namespace q17::kanabar
