// The DPI of a q17_dpi_test run: the one it was started for (Q17_DPI, set
// by its test) and the one the system really has, which a case checks
// against it so that a run that did not switch fails.
#pragma once

#include <windows.h>

namespace q17::test {

// Q17_DPI, or 96 outside a DPI run.
UINT RunDpi();

// The system's DPI (LOGPIXELSY of the screen).
UINT SystemDpi();

} // namespace q17::test
