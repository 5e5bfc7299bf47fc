// The linear ramp of the Interpolate setting: from the output level at the
// moment of a new sample to that sample, over one period of the 4000 Hz
// stream, in 1/1024 of a sample.
#pragma once

#include <cstdint>

#include "core/dacport/device.h"

namespace q17::dacport {

// The output level the ramp has reached.
int32_t RampLevel(const DacportDevice& device);
// Starts a ramp from the present level to a new current sample.
void StartRamp(DacportDevice& device, uint32_t sample);
// Moves one output frame along the ramp; the level of that frame.
int32_t AdvanceRamp(DacportDevice& device);

} // namespace q17::dacport
