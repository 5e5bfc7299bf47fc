// The display-mode changes of the full-screen modes: only the resolution
// changes; colour depth and refresh rate stay as they are.
#pragma once

#include <windows.h>

namespace q17::win {

// Changes the resolution of the default display (flags 0 for a dynamic
// change, CDS_FULLSCREEN for a temporary one). The result is not looked at
// by callers: a failed change leaves the display as it was.
LONG ChangeDisplaySize(int width, int height, DWORD flags);

// Returns to the display mode stored in the system's settings.
LONG RestoreStoredDisplayMode();

// The current display size.
SIZE CurrentDisplaySize();

} // namespace q17::win
