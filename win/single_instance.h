// One running copy of a program for each signed-in Windows user: a second
// start brings the running copy's window to the front and ends.
#pragma once

#include <windows.h>

#include <string_view>

#include "win/owned.h"

namespace q17::win {

// The program's place, taken at start and held by the copy that runs for as
// long as it lives: a mutex in the session's Local\ namespace named for the
// program, the user's SID and the desktop (windows on another desktop cannot
// be seen or brought to the front from this one, so a copy there is no
// second copy here).
class SingleInstance {
  public:
    explicit SingleInstance(std::wstring_view program);

    // True when another copy holds the place: this start should end.
    bool AnotherRuns() const { return anotherRuns_; }

  private:
    OwnedKernelObject mutex_;
    bool anotherRuns_ = false;
};

// Brings the running copy's window (the first top-level window of that class
// and title) to the front: restored when minimized, shown when hidden. A copy
// that is still starting is given a moment to create its window. Nothing
// waits for that copy's thread.
void BringRunningCopyToFront(const wchar_t* windowClass, const wchar_t* title);

} // namespace q17::win
