// The device's life, its data port with capture, and the strobe handshake.
#include "core/dacport/device.h"

#include "core/dacport/ramp.h"

namespace q17::dacport {

namespace {

void WriteSample(DacportDevice& device, uint32_t value) {
    device.busy = 1;
    device.host->SyncSound();
    if (device.capture != nullptr) {
        device.capture->Record(value);
    }
    ++device.sampleCount;
    // The data port is 8 bits wide, as the capture frame is.
    const uint32_t sample = value & 0xFF;
    if (device.interpolate) {
        StartRamp(device, sample);
    } else {
        device.currentSample = sample;
    }
}

void WriteStrobe(DacportDevice& device, uint32_t value) {
    const uint32_t bit = value & 1;
    if (bit != device.lastStrobe) {
        device.busy = bit == 0 ? 1 : 0;
        device.lastStrobe = bit;
    }
}

} // namespace

void Attach(DacportDevice& device, SoundSync& host, const DeviceSettings& settings,
            CaptureSlot& captures) {
    device = DacportDevice{};
    device.host = &host;
    device.volume = settings.volume;
    device.pan = settings.pan;
    device.frequency = settings.frequency;
    device.interpolate = settings.interpolate;
    if (settings.save) {
        device.capture = captures.Open(settings.frequency);
    }
}

void Detach(DacportDevice& device, CaptureSlot& captures) {
    captures.Close(device.capture);
    device.capture = nullptr;
}

void WritePort(DacportDevice& device, uint32_t port, uint32_t value) {
    if (port == kDataPort) {
        WriteSample(device, value);
    } else if (port == kStrobePort) {
        WriteStrobe(device, value);
    }
    // The capture's wall-time flush rides on port writes and Mix calls.
    if (device.capture != nullptr) {
        device.capture->FlushIfDue();
    }
}

uint32_t ReadPort(const DacportDevice& device) {
    return kStatusBits | device.busy;
}

bool SetRate(DacportDevice& device, uint32_t rate) {
    if (rate == 0) {
        device.step = 0;
    } else {
        const uint32_t step = kStreamRate * kOneSample / rate;
        device.step = step == 0 ? 1 : step;
    }
    return true;
}

} // namespace q17::dacport
