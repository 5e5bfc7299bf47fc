// How loud the drive sounds play: the settings file "diskclack.ini", its
// section "Sound", and the scaling each sample gets once, when its file is
// loaded, so that the mix itself stays as it is.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/drivesound/sound_slot.h"

namespace q17::drivesound {

// Percentages, 0 to 400: Volume for all three sounds, each sound's own on top.
struct SoundLevels {
    uint32_t volume = 100;
    std::array<uint32_t, kSlotCount> own = {100, 100, 100}; // by slot

    // The factor a slot's samples are scaled by, in ten-thousandths.
    uint32_t GainOf(SlotIndex slot) const { return volume * own[slot]; }
};

// The gain that leaves a sample as it is: 100 % of 100 %.
inline constexpr uint32_t kUnchangedGain = 10000;
inline constexpr uint32_t kHighestPercent = 400;

// The levels a settings file's bytes give (ANSI or UTF-8, or UTF-16 with its
// byte-order mark): keys "Volume", "HeadDown", "HeadUp" and "Seek" of the
// first section "Sound", names in any letter case, the first of a key
// counting. A key that is missing, or whose value is not digits alone from 0
// to 400 (blanks around it aside), keeps its default, 100.
SoundLevels ReadSoundLevels(std::string_view file);

// sample × gain / 10,000, rounded to the nearest (halves away from zero) and
// held to −32,768 … 32,767.
int16_t Scaled(int16_t sample, uint32_t gain);

// Scales count samples in place; nothing to do for kUnchangedGain.
void ScaleSamples(int16_t* samples, uint32_t count, uint32_t gain);

} // namespace q17::drivesound
