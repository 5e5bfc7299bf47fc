// Loading the three drive sounds from their WAV files into the sound slots.
#pragma once

#include "core/drivesound/file_reader.h"
#include "core/drivesound/sound_slot.h"

namespace q17::drivesound {

// Loads "headup.wav", "headdown.wav" and "seek.wav" into slots 0, 1 and 2,
// each loaded and silent; a missing, truncated or chunk-less file leaves its
// slot empty. False, with every slot emptied, when a present file is unusable:
// not one-channel PCM, 1,048,576 samples or more, or no memory for them.
bool LoadSounds(FileReader& reader, SoundSlots& slots, uint32_t outputRate);

} // namespace q17::drivesound
