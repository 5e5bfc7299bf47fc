// Reads the device's settings: five integer keys with their defaults.
#include "core/dacport/settings.h"

namespace q17::dacport {

DeviceSettings ReadSettings(SettingsSource& source) {
    const DeviceSettings defaults;
    DeviceSettings settings;
    settings.volume = source.ReadInt("volume", defaults.volume) & 0x7F;
    settings.frequency = static_cast<uint32_t>(
        source.ReadInt("frequency", static_cast<int32_t>(defaults.frequency)));
    settings.pan = source.ReadInt("pan", defaults.pan);
    settings.save = source.ReadInt("save", 0) != 0;
    settings.interpolate = source.ReadInt("Interpolate", 0) != 0;
    return settings;
}

} // namespace q17::dacport
