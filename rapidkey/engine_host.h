// The firing engine's platform: key messages posted to the host window,
// Sleep, the bar's window timers and 1 ms timer resolution while busy.
// Timers keep to their ideal timeline (TimerPlan), so that lateness never
// adds up over a long rapid fire.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/rapidkey/firing_engine.h"
#include "core/rapidkey/timer_plan.h"
#include "win/scoped.h"

namespace q17::rapidkey {

class Win32EngineHost : public EngineHost {
  public:
    // host: where the keys go (read at every post); pressEnded: the bar's
    // reaction to the end of a single press.
    Win32EngineHost(HWND bar, const HWND& host, std::function<void()> pressEnded)
        : bar_(bar), host_(host), pressEnded_(std::move(pressEnded)) {}

    void PostKey(std::uint32_t message, std::uint8_t virtualKey, std::uint32_t lParam) override;
    void Sleep(std::int32_t ms) override;
    void SetTimer(int id, std::int32_t periodMs) override;
    void KillTimer(int id) override;
    void PressEnded() override { pressEnded_(); }
    void SetBusy(bool busy) override;

    // A start the bar asks for (StartSingle, StartRapid): the timers it
    // arms are planned from the moment its first key is posted, so that the
    // rapid-fire timeline begins with the first press.
    void Start(const std::function<void()>& start);

    // The bar's WM_TIMER for one of the engine's timers: runs the engine's
    // expiry and plans the timer's next one.
    void Dispatch(FiringEngine& engine, int id);

  private:
    void Schedule(int id);
    void KillDeferredTimers();

    HWND bar_;
    const HWND& host_;
    std::function<void()> pressEnded_;
    std::optional<win::TimerResolution1ms> resolution_;
    TimerPlan plan_;
    bool firstKeyPending_ = false; // in Start, until its first key is posted
    bool dispatching_ = false;
    std::array<bool, TimerPlan::kTimers> killed_{}; // during a dispatch, by id
};

} // namespace q17::rapidkey
