// Kanabar's settings, section "Env" of the file beside the program, and the
// rules by which its values are read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/host/emulator_window.h"

namespace q17::kanabar {

struct Settings {
    // The host's place in full-screen mode, when set; an unset one is
    // measured from the host's window (its frame, caption and, when hidden,
    // menu bar just off the screen).
    std::optional<int> posLeft;           // host's left edge
    std::optional<int> withMenuPosTop;    // host's top edge, menu bar shown
    std::optional<int> withoutMenuPosTop; // host's top edge, menu bar hidden
    int timing = 70;                      // ms of wait after each key-down and key-up, 0 or more
    std::string hostClassName = host::kQ17Class.narrow;
};

// Where the settings come from: the raw value of a key, nothing when the key
// (or the file) is missing.
class SettingsSource {
  public:
    virtual ~SettingsSource() = default;
    virtual std::optional<std::string> Read(std::string_view key) = 0;
};

// An integer in decimal, or in hexadecimal after 0x, 0X or $, with an
// optional sign; surrounding blanks are ignored. Anything else, or a value
// outside the 32-bit range, gives fallback.
int ParseSettingInt(std::string_view value, int fallback);

// Reads the five keys; each missing or unparsable one keeps its default
// (the three places stay unset). A negative Timing counts as 0.
Settings ReadSettings(SettingsSource& source);

} // namespace q17::kanabar
