// Adding the playing sound slots into the host's stereo frames.
#pragma once

#include "abi/stereo_frame.h"
#include "core/drivesound/sound_slot.h"

namespace q17::drivesound {

using abi::StereoFrame;

// For each slot whose playing bit is set in the mask, from the first frame
// on, while frames remain and the slot has not reached its end: adds the
// sample at position / 1024 to both channels of the frame (wrapping, never
// clipping) and advances the position by the step. Allocates nothing.
void MixSlots(SoundSlots& slots, uint32_t playingMask, StereoFrame* frames, int32_t count);

} // namespace q17::drivesound
