// Timeline of presses, repeats, releases and rapid-fire gaps.
#include "core/rapidkey/firing_engine.h"

#include <algorithm>

namespace q17::rapidkey {

void FiringEngine::PostKeys(const KeySet& keys, std::uint32_t message, std::uint32_t flags) {
    std::size_t count = std::min(keys.KeyCodes.size(), kMaxKeys);
    for (std::size_t i = 0; i < count; ++i) {
        host_.PostKey(message, keys.KeyCodes[i], flags | keys.KeyBits[i]);
        host_.Sleep(flags == host::kFirstPressFlags ? keys.KeyWait : 0);
    }
}

void FiringEngine::PressKeys() {
    MarkBusy(true);
    pressed_ = keys_;
    PostKeys(pressed_, host::msg::KeyDown, host::kFirstPressFlags);
    Arm(HoldTimer, holdTime_);
    if (holdTime_ > kRepeatThresholdMs) {
        Arm(RepeatTimer, kRepeatPeriodMs);
    }
}

void FiringEngine::StartSingle(std::int32_t ms) {
    rapidRunning_ = false;
    holdTime_ = ms;
    PressKeys();
}

void FiringEngine::StartRapid(std::int32_t intervalMs) {
    rapidRunning_ = true;
    holdTime_ = 3 * (intervalMs / 4);
    PressKeys();
}

void FiringEngine::StopRapid() {
    rapidRunning_ = false;
    Kill(RepeatTimer);
    Kill(GapTimer);
    MarkBusy(AnyArmed());
}

void FiringEngine::StopTimers() {
    Kill(HoldTimer);
    Kill(RepeatTimer);
    Kill(GapTimer);
    MarkBusy(false);
}

void FiringEngine::ReleaseAllKeys() {
    ReleasePressed();
}

void FiringEngine::ReleasePressed() {
    PostKeys(pressed_, host::msg::KeyUp, host::kReleaseFlags);
    pressed_.Clear();
}

void FiringEngine::OnTimer(int id) {
    switch (id) {
    case HoldTimer:
        EndPress();
        break;
    case RepeatTimer:
        PostKeys(pressed_, host::msg::KeyDown, host::kRepeatFlags);
        break;
    case GapTimer:
        NextPress();
        break;
    default:
        break;
    }
    MarkBusy(AnyArmed());
}

void FiringEngine::EndPress() {
    Kill(RepeatTimer);
    Kill(HoldTimer);
    ReleasePressed();
    if (rapidRunning_) {
        Arm(GapTimer, kGapPeriodMs);
    } else {
        host_.PressEnded();
    }
}

void FiringEngine::NextPress() {
    Kill(GapTimer);
    PressKeys();
}

void FiringEngine::Arm(int id, std::int32_t periodMs) {
    armed_[id] = true;
    host_.SetTimer(id, std::max(periodMs, kMinTimerPeriodMs));
}

void FiringEngine::Kill(int id) {
    host_.KillTimer(id);
    armed_[id] = false;
}

bool FiringEngine::AnyArmed() const {
    return armed_[HoldTimer] || armed_[RepeatTimer] || armed_[GapTimer];
}

void FiringEngine::MarkBusy(bool busy) {
    if (busy != busy_) {
        busy_ = busy;
        host_.SetBusy(busy);
    }
}

} // namespace q17::rapidkey
