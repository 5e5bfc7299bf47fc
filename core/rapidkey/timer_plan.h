// The ideal timeline of the bar's timers: a timer armed or running on at an
// expiry is planned from the moment that expiry was due (plus the pauses
// asked for meanwhile), not from when it came, so that lateness never adds
// up; expiries missed while the thread was blocked are dropped. A press the
// bar starts is planned from the moment its first key was posted.
#pragma once

#include <array>
#include <cstdint>

namespace q17::rapidkey {

class TimerPlan {
  public:
    static constexpr int kTimers = 4; // ids 1 to 3

    // Arms (or re-arms) timer id; during a dispatch from its ideal moment,
    // else from nowUs.
    void Arm(int id, std::int64_t periodUs, std::int64_t nowUs);
    void Kill(int id);
    bool Armed(int id) const;
    std::int64_t Due(int id) const;

    // Plans the timers armed from now until End() from an ideal moment (the
    // pauses asked for meanwhile added), not from when they are armed: a
    // press started by the bar is planned from when its first key went out.
    void BeginAt(std::int64_t idealNowUs);
    void End();

    // Starts the dispatch of id's expiry, planned from its due moment; false
    // for an id not armed.
    bool BeginDispatch(int id);
    // A pause the engine asked for during a dispatch or after BeginAt.
    void Paused(std::int64_t us);
    // Ends the dispatch (as End()): a timer still running, not armed anew, is planned
    // one period on; when the thread was blocked for longer, the expiries
    // missed are dropped but the last overdue one, which comes at once.
    // True when it must be scheduled again.
    bool EndDispatch(int id, std::int64_t nowUs);

    // The wait to ask the platform for, in whole milliseconds rounded down
    // (the last fraction is waited out by the caller), at least 1.
    std::int64_t WaitMs(int id, std::int64_t nowUs) const;

  private:
    struct Timer {
        bool armed = false;
        std::int64_t periodUs = 0;
        std::int64_t dueUs = 0;
    };
    static bool Valid(int id) { return id >= 1 && id < kTimers; }

    std::array<Timer, kTimers> timers_{};
    bool planning_ = false; // from idealNowUs_, during a dispatch or after BeginAt
    std::int64_t idealNowUs_ = 0;
    std::int64_t dispatchedDueUs_ = 0;
};

} // namespace q17::rapidkey
