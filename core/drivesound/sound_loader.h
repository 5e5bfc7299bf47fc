// Loading the three drive sounds from their WAV files into the sound slots.
#pragma once

#include "core/drivesound/file_reader.h"
#include "core/drivesound/sound_levels.h"
#include "core/drivesound/sound_slot.h"

namespace q17::drivesound {

// Loads "headup.wav", "headdown.wav" and "seek.wav" into slots 0, 1 and 2 as
// 16-bit mono scaled by their levels, each loaded and silent; a file that is
// missing, cut short before its data, or in a format not read here
// (compressed, say) leaves its slot empty, and of a longer one the first
// kMostFrames frames are loaded. False, with every slot emptied, only when
// there is no memory for a sound.
bool LoadSounds(FileReader& reader, SoundSlots& slots, uint32_t outputRate,
                const SoundLevels& levels = {});

} // namespace q17::drivesound
