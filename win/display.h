// The display mode of the full-screen modes: only the resolution changes
// (colour depth and refresh rate stay as they are), and the mode it replaced
// comes back on every way out.
#pragma once

#include <windows.h>

namespace q17::win {

// Holds the display switched for full-screen mode. Restore may come from
// several ways out one after another (a command, a close, the end of the
// session, the destruction): only the first gives the mode back.
class DisplayModeGuard {
  public:
    DisplayModeGuard() = default;
    DisplayModeGuard(const DisplayModeGuard&) = delete;
    DisplayModeGuard& operator=(const DisplayModeGuard&) = delete;
    ~DisplayModeGuard() { Restore(); }

    // Changes the resolution of the default display (flags 0 for a dynamic
    // change, CDS_FULLSCREEN for a temporary one); the first switch keeps the
    // mode in force. A refused change goes unnoticed.
    void Switch(int width, int height, DWORD flags);
    // Back to the kept mode (to the one stored in the system's settings if
    // it could not be read or is refused), once; nothing when the display
    // is not switched.
    void Restore();

  private:
    bool switched_ = false;
    bool replacedRead_ = false;
    DEVMODEW replaced_{};
};

// The current display size.
SIZE CurrentDisplaySize();

} // namespace q17::win
