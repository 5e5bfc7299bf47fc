// The schedule of the waits between posted keys: each wait ends its length
// after the end of the previous one, so that the time spent posting and
// pumping between two waits is part of the wait, not added to it. Times are
// microseconds of any steady clock, passed in.
#pragma once

#include <cstdint>

namespace q17::pacing {

class Pacer {
  public:
    // When a wait of milliseconds (none if not positive) that starts at now
    // should end. A wait that starts within kLateUs after the previous one
    // ended continues its schedule; later (a new text, or a stall) it
    // starts anew, so a stall is never caught up with a burst of keys.
    std::int64_t WaitEnd(std::int64_t now, int milliseconds);

    // What a slow PostMessage and a pump may take under Wine.
    static constexpr std::int64_t kLateUs = 2000;

  private:
    bool scheduled_ = false;
    std::int64_t end_ = 0;
};

} // namespace q17::pacing
