// The ramp between two samples, advanced one output frame at a time.
#include "core/dacport/ramp.h"

namespace q17::dacport {

int32_t RampLevel(const DacportDevice& device) {
    const auto target = static_cast<int32_t>(device.currentSample * kOneSample);
    const auto position = static_cast<int32_t>(device.rampPosition);
    return device.rampFrom + (target - device.rampFrom) * position / int32_t{kOneSample};
}

void StartRamp(DacportDevice& device, uint32_t sample) {
    device.rampFrom = RampLevel(device);
    device.rampPosition = 0;
    device.currentSample = sample;
}

int32_t AdvanceRamp(DacportDevice& device) {
    device.rampPosition += device.step;
    if (device.rampPosition > kOneSample) {
        device.rampPosition = kOneSample;
    }
    return RampLevel(device);
}

} // namespace q17::dacport
