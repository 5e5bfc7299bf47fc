// The display DPI of the Wine prefix, for tests of layouts at 144 and 192
// DPI: Wine reads HKCU\Control Panel\Desktop LogPixels when a program
// starts, so programs started while a ScopedDisplayDpi lives draw their
// frames, captions, menus and controls at that DPI.
#pragma once

#include <windows.h>

#include <optional>

namespace q17::test {

// The LogPixels value now in force for new programs (96 when unset).
DWORD PrefixDisplayDpi();

// Sets LogPixels for its lifetime and puts the previous value back (or
// removes it, when it was unset) at the end. The setting is the whole
// prefix's: a test that uses it must run alone (name it in its test's
// ALONE_CASES, and keep it out of runs beside non-desktop tests, or give it
// a label of its own).
class ScopedDisplayDpi {
  public:
    explicit ScopedDisplayDpi(DWORD dpi);
    ~ScopedDisplayDpi();
    ScopedDisplayDpi(const ScopedDisplayDpi&) = delete;
    ScopedDisplayDpi& operator=(const ScopedDisplayDpi&) = delete;

  private:
    std::optional<DWORD> previous_;
};

} // namespace q17::test
