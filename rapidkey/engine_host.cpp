// Win32 side of the firing engine.
#include "rapidkey/engine_host.h"

#include <algorithm>

#include "win/clock.h"

namespace q17::rapidkey {

namespace {
constexpr std::int64_t kMaxSpinUs = 2000;
}

void Win32EngineHost::PostKey(std::uint32_t message, std::uint8_t virtualKey,
                              std::uint32_t lParam) {
    if (firstKeyPending_) {
        firstKeyPending_ = false;
        plan_.BeginAt(win::NowMicroseconds());
    }
    PostMessageW(host_, message, virtualKey, static_cast<LPARAM>(lParam));
}

void Win32EngineHost::Start(const std::function<void()>& start) {
    firstKeyPending_ = true;
    start();
    firstKeyPending_ = false;
    plan_.End();
}

void Win32EngineHost::Sleep(std::int32_t ms) {
    ::Sleep(static_cast<DWORD>(std::max(ms, 0)));
    plan_.Paused(std::int64_t{ms} * 1000);
}

void Win32EngineHost::SetTimer(int id, std::int32_t periodMs) {
    plan_.Arm(id, std::int64_t{periodMs} * 1000, win::NowMicroseconds());
    Schedule(id);
}

void Win32EngineHost::KillTimer(int id) {
    plan_.Kill(id);
    if (dispatching_) {
        killed_[static_cast<std::size_t>(id)] = true; // after the keys are out
    } else {
        ::KillTimer(bar_, static_cast<UINT_PTR>(id));
    }
}

void Win32EngineHost::SetBusy(bool busy) {
    if (busy) {
        resolution_.emplace();
    } else {
        resolution_.reset();
    }
}

void Win32EngineHost::Dispatch(FiringEngine& engine, int id) {
    if (!plan_.Armed(id)) {
        ::KillTimer(bar_, static_cast<UINT_PTR>(id));
        return;
    }
    // Timers are asked for a little early (WaitMs rounds down); the rest of
    // the wait, at most a millisecond or two, is spent here.
    std::int64_t due = plan_.Due(id);
    for (std::int64_t now = win::NowMicroseconds(); now < due && due - now <= kMaxSpinUs;
         now = win::NowMicroseconds()) {
        YieldProcessor();
    }
    plan_.BeginDispatch(id);
    dispatching_ = true;
    engine.OnTimer(id);
    dispatching_ = false;
    KillDeferredTimers();
    if (plan_.EndDispatch(id, win::NowMicroseconds())) {
        Schedule(id);
    }
}

// Timers the engine killed during a dispatch, killed once its keys are
// posted: a kill asks the system, which would delay them.
void Win32EngineHost::KillDeferredTimers() {
    for (std::size_t id = 0; id < killed_.size(); ++id) {
        if (killed_[id] && !plan_.Armed(static_cast<int>(id))) {
            ::KillTimer(bar_, id);
        }
        killed_[id] = false;
    }
}

void Win32EngineHost::Schedule(int id) {
    ::SetTimer(bar_, static_cast<UINT_PTR>(id),
               static_cast<UINT>(plan_.WaitMs(id, win::NowMicroseconds())), nullptr);
}

} // namespace q17::rapidkey
