// Paced waits between strokes: each wait ends a planned time after the end
// of the one before, so that the time spent posting does not add up over a
// text; a wait is shortened by at most a small slack, so a stall is never
// caught up with a burst of keys.
#pragma once

#include <cstdint>

namespace q17::quillpost {

class Pacer {
  public:
    // The most a wait may be shortened to absorb the work since the last one.
    static constexpr std::int64_t kSlackUs = 1000;

    // When a wait of ms that starts at nowUs is to end, in microseconds of
    // the same clock.
    std::int64_t WakeUpTime(std::int64_t nowUs, int ms);

  private:
    bool started_ = false;
    std::int64_t lastWakeUpUs_ = 0;
};

} // namespace q17::quillpost
