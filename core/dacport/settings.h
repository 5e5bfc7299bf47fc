// The device's settings: the keys of "dacport.ini", their defaults and the
// rules that turn the stored integers into the values the device uses.
#pragma once

#include <cstdint>

namespace q17::dacport {

inline constexpr const char* kSettingsFileName = "dacport.ini";
inline constexpr const char* kSettingsSection = "Dacport module for Q17";

// Where the integers come from: the settings file in the DLL, a map in tests.
class SettingsSource {
  public:
    virtual ~SettingsSource() = default;
    // The key's value as an integer, or the fallback when the file, the
    // section or the key is missing.
    virtual int32_t ReadInt(const char* key, int32_t fallback) = 0;
};

enum class Pan : int32_t { None = 0, Left = 1, Right = 2, Both = 3 };

struct DeviceSettings {
    int32_t volume = 80;       // 0 to 127
    uint32_t frequency = 4000; // Hz, 1 to kHighestFrequency: the capture file's rate
    int32_t pan = static_cast<int32_t>(Pan::Both);
    bool save = false;        // capture every sample to the capture file
    bool interpolate = false; // ramp between samples instead of holding them
};

DeviceSettings ReadSettings(SettingsSource& source);

} // namespace q17::dacport
