// The menu bars of the four emulator kinds and their command ids.
#pragma once

#include <windows.h>

#include "standin/emulator/options.h"

namespace q17::standin {

// Q17: the command of item 11 (separators counted) of the first drop-down,
// which opens the settings window "設定".
constexpr WORD kSettingsCommand = 0x9C4B;
// NP2 and Xmill: "&No Wait" in the drop-down of "&Screen".
constexpr WORD kNoWaitCommand = 0x9D01;
// Every kind: the exit item of the first drop-down.
constexpr WORD kExitCommand = 0x9C01;

// Builds the kind's menu bar (owned by the window it is given to).
HMENU CreateEmulatorMenu(EmulatorKind kind, bool noWaitChecked);

} // namespace q17::standin
