// Win32 side of the firing engine.
#include "rapidkey/engine_host.h"

#include "win/clock.h"

#include <algorithm>

namespace q17::rapidkey {

namespace {
constexpr std::int64_t kMaxSpinUs = 2000;
}

void Win32EngineHost::PostKey(std::uint32_t message, std::uint8_t virtualKey,
                              std::uint32_t lParam) {
    PostMessageW(host_, message, virtualKey, static_cast<LPARAM>(lParam));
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
    ::KillTimer(bar_, static_cast<UINT_PTR>(id));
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
    engine.OnTimer(id);
    if (plan_.EndDispatch(id, win::NowMicroseconds())) {
        Schedule(id);
    }
}

void Win32EngineHost::Schedule(int id) {
    ::SetTimer(bar_, static_cast<UINT_PTR>(id),
               static_cast<UINT>(plan_.WaitMs(id, win::NowMicroseconds())), nullptr);
}

} // namespace q17::rapidkey
