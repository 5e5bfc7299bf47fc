// Loading the three drive sounds from their WAV files into the sound slots.
#pragma once

#include "core/drivesound/file_reader.h"
#include "core/drivesound/sound_slot.h"

namespace q17::drivesound {

// Loads "headup.wav", "headdown.wav" and "seek.wav" into slots 0, 1 and 2 as
// 16-bit mono, each loaded and silent; a file that is missing, cut short
// before its data, or in a format not read here (compressed, say) leaves its
// slot empty. False, with every slot emptied, when a file holds 1,048,576
// frames or more, or there is no memory for them.
bool LoadSounds(FileReader& reader, SoundSlots& slots, uint32_t outputRate);

} // namespace q17::drivesound
