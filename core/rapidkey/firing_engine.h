// The key firing engine: presses the whole current key set in the host's
// window, holds it with auto-repeats, releases it, and in rapid-fire mode
// starts over after a short gap. Driven by three timers of the bar window.
#pragma once

#include <cstdint>

#include "core/host/emulator_window.h"
#include "core/rapidkey/key_set.h"

namespace q17::rapidkey {

enum TimerId : int { HoldTimer = 1, RepeatTimer = 2, GapTimer = 3 };

constexpr std::int32_t kRepeatPeriodMs = 200;
constexpr std::int32_t kGapPeriodMs = 50;
// Holds above this get auto-repeats.
constexpr std::int32_t kRepeatThresholdMs = 250;
// The platform's timer minimum: shorter periods run at this.
constexpr std::int32_t kMinTimerPeriodMs = 10;

// What the engine needs from the bar window and the platform.
class EngineHost {
  public:
    virtual ~EngineHost() = default;
    // Posts a key message (host::msg) to the host window; failures are
    // ignored.
    virtual void PostKey(std::uint32_t message, std::uint8_t virtualKey, std::uint32_t lParam) = 0;
    virtual void Sleep(std::int32_t ms) = 0;
    // Arms (or re-arms with a new period) the bar's timer with this id.
    virtual void SetTimer(int id, std::int32_t periodMs) = 0;
    virtual void KillTimer(int id) = 0;
    // A press ended outside rapid fire: the bar enables its controls.
    virtual void PressEnded() = 0;
    // True while a press or rapid fire runs, false when idle again (the
    // platform keeps its timers precise meanwhile).
    virtual void SetBusy(bool busy) = 0;
};

// Each press takes its own copy of the current set: repeats and releases go
// to exactly the keys that went down, even when the current set changes
// while they are held.
class FiringEngine {
  public:
    FiringEngine(const KeySet& keys, EngineHost& host) : keys_(keys), host_(host) {}

    void PressKeys();
    void StartSingle(std::int32_t ms);
    void StartRapid(std::int32_t intervalMs);
    void StopRapid();
    void StopTimers();
    // Releases the keys that are down, if any (when the bar is destroyed).
    void ReleaseAllKeys();

    // One expiry of the bar's timer with this id.
    void OnTimer(int id);

    bool RapidRunning() const { return rapidRunning_; }
    std::int32_t HoldTime() const { return holdTime_; }
    bool KeysDown() const { return !pressed_.empty(); }

  private:
    void PostKeys(const KeySet& keys, std::uint32_t message, std::uint32_t flags);
    void ReleasePressed();
    void Arm(int id, std::int32_t periodMs);
    void Kill(int id);
    void EndPress();
    void NextPress();
    bool AnyArmed() const;
    void MarkBusy(bool busy);

    const KeySet& keys_;
    KeySet pressed_; // the keys of the press in progress; empty when all are up
    EngineHost& host_;
    std::int32_t holdTime_ = 0;
    bool rapidRunning_ = false;
    bool armed_[4] = {}; // by timer id
    bool busy_ = false;
};

} // namespace q17::rapidkey
