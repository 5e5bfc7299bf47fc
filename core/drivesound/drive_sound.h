// The drive sounds of the disk-drive sound device: which of the three sounds
// play, driven by the drive status the host writes, and their mix.
#pragma once

#include <cstdint>

#include "abi/stereo_frame.h"
#include "core/drivesound/file_reader.h"
#include "core/drivesound/sound_levels.h"
#include "core/drivesound/sound_slot.h"

namespace q17::drivesound {

using abi::StereoFrame;

// What the drive sounds ask of the host while the drive status changes.
class HostLink {
  public:
    virtual ~HostLink() = default;
    // Returns once the mixer has mixed this source up to the present moment.
    virtual void SyncSource() = 0;
    // Has OnHeadUp called once, delay host time units from now.
    virtual void ScheduleHeadUp(int32_t delay) = 0;
    // Drops every head-up still pending.
    virtual void CancelHeadUps() = 0;
};

// The wait from a released head to its sound, in the host scheduler's unit
// (the module host here counts microseconds of emulated time: 20 ms).
inline constexpr int32_t kHeadUpDelay = 20000;

// Drive status bits (port 0x103).
inline constexpr uint32_t kHeadLoadBits = 0x03;
inline constexpr uint32_t kSeekBit = 0x10;

class DriveSound {
  public:
    // Loads the three sound files at their levels; false (every slot empty)
    // when there is no memory for one.
    bool LoadSounds(FileReader& reader, const SoundLevels& levels = {});
    // The mixer's output rate in Hz (never 0); always true.
    bool SetRate(uint32_t rate);
    // A value written to the drive-status port.
    void OnDriveStatus(uint32_t value, HostLink& host);
    // The scheduled head-up has come due.
    void OnHeadUp();
    // Adds the playing sounds into count frames; allocates nothing.
    void Mix(StereoFrame* frames, int32_t count);

    const SoundSlots& Slots() const { return slots_; }
    uint32_t PlayingMask() const { return playing_; }
    bool HeadDown() const { return headDown_; }

  private:
    void Play(SlotIndex slot);
    void Stop(SlotIndex slot);

    SoundSlots slots_;
    uint32_t outputRate_ = 0;
    uint32_t playing_ = 0;
    uint32_t lastStatus_ = 0;
    bool headDown_ = false;
};

} // namespace q17::drivesound
