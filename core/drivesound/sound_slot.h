// One drive sound in memory and its playback position, in 1/1024 of a sample
// (fixed point with 10 fraction bits).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace q17::drivesound {

inline constexpr uint32_t kFractionBits = 10;
inline constexpr uint32_t kOneSample = 1u << kFractionBits;

// The most frames a sound holds: 23.8 s at 44,100 Hz, longer than any drive
// sound; a longer file loads its first kMostFrames.
inline constexpr uint32_t kMostFrames = (1u << 20) - 1;

struct SoundSlot {
    std::unique_ptr<int16_t[]> samples; // null while the slot is empty
    uint32_t end = 0;                   // sample count × 1024
    uint32_t position = 0;              // read position, × 1024
    uint32_t step = 0;                  // position advance per output frame
    uint32_t rate = 0;                  // the file's sample rate in Hz

    bool Empty() const { return samples == nullptr; }
    bool Sounding() const { return position < end; }
    void Restart() { position = 0; }
    void Clear() { *this = SoundSlot{}; }
};

// The step for a file rate at an output rate: 32-bit unsigned arithmetic, 0
// while the output rate is not known.
inline uint32_t StepFor(uint32_t fileRate, uint32_t outputRate) {
    return outputRate == 0 ? 0 : fileRate * kOneSample / outputRate;
}

// The three slots in their fixed order; a slot's playing bit is 1 << index.
enum SlotIndex : uint32_t { kHeadUp = 0, kHeadDown = 1, kSeek = 2, kSlotCount = 3 };

inline constexpr std::array<const char*, kSlotCount> kSoundFileNames = {"headup.wav",
                                                                        "headdown.wav", "seek.wav"};

inline constexpr uint32_t PlayingBit(SlotIndex slot) {
    return 1u << slot;
}

using SoundSlots = std::array<SoundSlot, kSlotCount>;

} // namespace q17::drivesound
