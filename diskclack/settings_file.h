// The sound levels from "diskclack.ini": the one in the current folder, else
// the one beside the module, read whole.
#pragma once

#include "core/drivesound/sound_levels.h"

namespace q17::diskclack {

// The levels of the first settings file found; the defaults when there is
// none, it cannot be read, or there is no memory for its text.
drivesound::SoundLevels ReadSettingsFile();

} // namespace q17::diskclack
