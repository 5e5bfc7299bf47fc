// Win32 side of the firing engine.
#include "rapidkey/engine_host.h"

#include <algorithm>

namespace q17::rapidkey {

namespace {
constexpr std::int64_t kMaxSpinUs = 2000;
}

void WindowEngineHost::PostKey(std::uint32_t message, std::uint8_t virtualKey,
                               std::uint32_t lParam) {
    PostMessageW(host_, message, virtualKey, static_cast<LPARAM>(lParam));
}

void WindowEngineHost::Sleep(std::int32_t ms) {
    ::Sleep(static_cast<DWORD>(std::max(ms, 0)));
    idealNowUs_ += std::int64_t{std::max(ms, 0)} * 1000;
}

void WindowEngineHost::SetTimer(int id, std::int32_t periodMs) {
    Plan& plan = plans_[static_cast<std::size_t>(id)];
    plan.armed = true;
    plan.periodUs = std::int64_t{periodMs} * 1000;
    plan.dueUs = (dispatching_ ? idealNowUs_ : NowUs()) + plan.periodUs;
    Schedule(id);
}

void WindowEngineHost::KillTimer(int id) {
    plans_[static_cast<std::size_t>(id)].armed = false;
    ::KillTimer(bar_, static_cast<UINT_PTR>(id));
}

void WindowEngineHost::SetBusy(bool busy) {
    if (busy) {
        resolution_.emplace();
    } else {
        resolution_.reset();
    }
}

void WindowEngineHost::Dispatch(FiringEngine& engine, int id) {
    if (id < 1 || id >= static_cast<int>(plans_.size())) {
        return;
    }
    Plan& plan = plans_[static_cast<std::size_t>(id)];
    if (!plan.armed) {
        return;
    }
    std::int64_t due = plan.dueUs;
    // Timers are asked for a little early (below); the rest of the wait, at
    // most a millisecond or two, is spent here to meet the due moment.
    for (std::int64_t now = NowUs(); now < due && due - now <= kMaxSpinUs; now = NowUs()) {
        YieldProcessor();
    }
    dispatching_ = true;
    idealNowUs_ = due;
    engine.OnTimer(id);
    dispatching_ = false;
    if (plan.armed && plan.dueUs == due) { // still running, not armed anew
        plan.dueUs += plan.periodUs;
        // Expiries missed while the thread was blocked are dropped, not
        // caught up in a burst.
        std::int64_t now = NowUs();
        if (plan.dueUs < now && plan.periodUs > 0) {
            plan.dueUs += (now - plan.dueUs) / plan.periodUs * plan.periodUs;
        }
        Schedule(id);
    }
}

void WindowEngineHost::Schedule(int id) {
    const Plan& plan = plans_[static_cast<std::size_t>(id)];
    std::int64_t waitMs = (plan.dueUs - NowUs()) / 1000; // rounded down: never late
    ::SetTimer(bar_, static_cast<UINT_PTR>(id),
               static_cast<UINT>(std::max<std::int64_t>(waitMs, 1)), nullptr);
}

std::int64_t WindowEngineHost::NowUs() {
    static const std::int64_t frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart / frequency * 1000000 + now.QuadPart % frequency * 1000000 / frequency;
}

} // namespace q17::rapidkey
