// The printer-port sample device: its state, its two ports with the strobe
// and busy handshake, and its mixer. Plain functions over one state record.
#pragma once

#include <cstdint>

#include "abi/stereo_frame.h"
#include "core/dacport/capture_slot.h"
#include "core/dacport/settings.h"

namespace q17::dacport {

using abi::StereoFrame;

inline constexpr uint32_t kDataPort = 0x10;
inline constexpr uint32_t kStrobePort = 0x40;
inline constexpr uint32_t kSilence = 128;
inline constexpr uint32_t kStatusBits = 0xFE; // read at port 0x40, OR busy
// Positions within one sample of the 4000 Hz stream, in 1/1024 of a sample.
inline constexpr uint32_t kOneSample = 1024;
inline constexpr uint32_t kStreamRate = 4000;

// The host's call that mixes this device's output up to the present moment.
class SoundSync {
  public:
    virtual ~SoundSync() = default;
    virtual void SyncSound() = 0;
};

struct DacportDevice {
    SoundSync* host = nullptr;
    uint32_t currentSample = kSilence; // 0 to 255
    int32_t volume = 0;                // 0 to 127
    int32_t pan = 0;
    uint32_t frequency = 0;
    CaptureStream* capture = nullptr; // non-null while this device captures
    uint32_t sampleCount = 0;         // writes to the data port since attaching
    uint32_t busy = 0;
    uint32_t lastStrobe = 1;

    // The ramp from the previous output level to the current sample, in
    // 1/1024 of a sample; used only with interpolation on.
    bool interpolate = false;
    int32_t rampFrom = kSilence * kOneSample;
    uint32_t rampPosition = kOneSample; // reached the current sample
    uint32_t step = 0;                  // ramp advance per output frame; 0: rate unknown
};

// Sets the device up from its settings, with capture on only when the slot
// hands it the process's capture file.
void Attach(DacportDevice& device, SoundSync& host, const DeviceSettings& settings,
            CaptureSlot& captures);
// Finishes the device's capture file, if it has one.
void Detach(DacportDevice& device, CaptureSlot& captures);

// WritePort and Mix also flush the capture once a second of wall time has
// passed since its last flush.
void WritePort(DacportDevice& device, uint32_t port, uint32_t value);
uint32_t ReadPort(const DacportDevice& device);
bool SetRate(DacportDevice& device, uint32_t rate);
// Adds (or, for an unknown pan, writes) the current sample into count frames.
void Mix(DacportDevice& device, StereoFrame* frames, int32_t count);

} // namespace q17::dacport
