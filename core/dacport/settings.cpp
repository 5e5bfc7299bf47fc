// Reads the device's settings: five integer keys with their defaults.
#include "core/dacport/settings.h"

#include "core/dacport/capture_stream.h"

namespace q17::dacport {

namespace {

// A rate that every reader takes: the default below 1 Hz, and no more than
// the header's byte rate can hold.
uint32_t CaptureFrequency(int32_t stored, uint32_t fallback) {
    if (stored < 1) {
        return fallback;
    }
    return static_cast<uint32_t>(stored) > kHighestFrequency ? kHighestFrequency
                                                             : static_cast<uint32_t>(stored);
}

} // namespace

DeviceSettings ReadSettings(SettingsSource& source) {
    const DeviceSettings defaults;
    DeviceSettings settings;
    settings.volume = source.ReadInt("volume", defaults.volume) & 0x7F;
    settings.frequency = CaptureFrequency(
        source.ReadInt("frequency", static_cast<int32_t>(defaults.frequency)), defaults.frequency);
    settings.pan = source.ReadInt("pan", defaults.pan);
    settings.save = source.ReadInt("save", 0) != 0;
    settings.interpolate = source.ReadInt("Interpolate", 0) != 0;
    return settings;
}

} // namespace q17::dacport
