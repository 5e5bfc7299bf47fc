// The schedule of the waits between posted keys: each wait ends Timing after
// the end of the previous one, so that the time spent posting and pumping
// between two waits is part of the wait, not added to it. Times are
// microseconds of any steady clock, passed in.
#pragma once

#include <cstdint>

namespace q17::kanabar {

class Pacer {
  public:
    // When a wait of milliseconds that starts at now should end. A wait that
    // starts within kLateUs after the previous one ended continues its
    // schedule; later (a new transmission, or a long stall) it starts anew.
    std::int64_t WaitEnd(std::int64_t now, int milliseconds);

    static constexpr std::int64_t kLateUs = 2000;

  private:
    bool scheduled_ = false;
    std::int64_t end_ = 0;
};

} // namespace q17::kanabar
