// Drive status to sounds: seek while bit 4 is set, head down when a head bit
// rises, head up a while after one falls.
#include "core/drivesound/drive_sound.h"

#include "core/drivesound/slot_mix.h"
#include "core/drivesound/sound_loader.h"

namespace q17::drivesound {

bool DriveSound::LoadSounds(FileReader& reader, const SoundLevels& levels) {
    const bool loaded = drivesound::LoadSounds(reader, slots_, outputRate_, levels);
    headDown_ = false;
    return loaded;
}

bool DriveSound::SetRate(uint32_t rate) {
    outputRate_ = rate;
    for (SoundSlot& slot : slots_) {
        slot.step = StepFor(slot.rate, rate);
    }
    return true;
}

void DriveSound::Play(SlotIndex slot) {
    slots_[slot].Restart();
    playing_ |= PlayingBit(slot);
}

void DriveSound::Stop(SlotIndex slot) {
    playing_ &= ~PlayingBit(slot);
}

void DriveSound::OnDriveStatus(uint32_t value, HostLink& host) {
    if (value == lastStatus_) {
        return;
    }
    const uint32_t old = lastStatus_;
    lastStatus_ = value;
    host.SyncSource();
    const uint32_t rising = value & ~old;
    const uint32_t falling = old & ~value;
    if (rising & kSeekBit) {
        Play(kSeek);
    }
    if (falling & kSeekBit) {
        Stop(kSeek);
    }
    if (rising & kHeadLoadBits) {
        host.CancelHeadUps();
        if (!headDown_) {
            headDown_ = true;
            Stop(kHeadUp);
            Play(kHeadDown);
        }
    }
    if (falling & kHeadLoadBits) {
        host.ScheduleHeadUp(kHeadUpDelay);
    }
}

void DriveSound::OnHeadUp() {
    headDown_ = false;
    Stop(kHeadDown);
    Play(kHeadUp);
}

void DriveSound::Mix(StereoFrame* frames, int32_t count) {
    MixSlots(slots_, playing_, frames, count);
}

} // namespace q17::drivesound
