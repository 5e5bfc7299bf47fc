// Planning of timer expiries on their ideal timeline.
#include "core/rapidkey/timer_plan.h"

#include <algorithm>

namespace q17::rapidkey {

void TimerPlan::Arm(int id, std::int64_t periodUs, std::int64_t nowUs) {
    if (!Valid(id)) {
        return;
    }
    Timer& timer = timers_[static_cast<std::size_t>(id)];
    timer.armed = true;
    timer.periodUs = periodUs;
    timer.dueUs = (planning_ ? idealNowUs_ : nowUs) + periodUs;
}

void TimerPlan::Kill(int id) {
    if (Valid(id)) {
        timers_[static_cast<std::size_t>(id)].armed = false;
    }
}

bool TimerPlan::Armed(int id) const {
    return Valid(id) && timers_[static_cast<std::size_t>(id)].armed;
}

std::int64_t TimerPlan::Due(int id) const {
    return Valid(id) ? timers_[static_cast<std::size_t>(id)].dueUs : 0;
}

void TimerPlan::BeginAt(std::int64_t idealNowUs) {
    planning_ = true;
    idealNowUs_ = idealNowUs;
}

void TimerPlan::End() {
    planning_ = false;
}

bool TimerPlan::BeginDispatch(int id) {
    if (!Armed(id)) {
        return false;
    }
    dispatchedDueUs_ = timers_[static_cast<std::size_t>(id)].dueUs;
    BeginAt(dispatchedDueUs_);
    return true;
}

void TimerPlan::Paused(std::int64_t us) {
    if (planning_) {
        idealNowUs_ += std::max<std::int64_t>(us, 0);
    }
}

bool TimerPlan::EndDispatch(int id, std::int64_t nowUs) {
    End();
    if (!Armed(id)) {
        return false;
    }
    Timer& timer = timers_[static_cast<std::size_t>(id)];
    if (timer.dueUs != dispatchedDueUs_) {
        return false; // armed anew during the dispatch: already planned
    }
    timer.dueUs += timer.periodUs;
    if (timer.dueUs < nowUs && timer.periodUs > 0) {
        timer.dueUs += (nowUs - timer.dueUs) / timer.periodUs * timer.periodUs;
    }
    return true;
}

std::int64_t TimerPlan::WaitMs(int id, std::int64_t nowUs) const {
    return std::max<std::int64_t>((Due(id) - nowUs) / 1000, 1);
}

} // namespace q17::rapidkey
