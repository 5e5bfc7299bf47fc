// Scoped changes of system-wide or window state, put back when the scope ends.
#pragma once

#include <windows.h>

namespace q17::win {

// Raises the system timer resolution to 1 ms, so that Sleep and timers keep
// their milliseconds instead of Windows' 15.6 ms tick. The system library it
// needs is loaded at its first use, or ahead by PrepareTimerResolution (a
// program calls that once its window shows, so that neither its start nor
// its first raise waits for the load).
void PrepareTimerResolution();

class TimerResolution1ms {
  public:
    TimerResolution1ms();
    ~TimerResolution1ms();
    TimerResolution1ms(const TimerResolution1ms&) = delete;
    TimerResolution1ms& operator=(const TimerResolution1ms&) = delete;

  private:
    bool raised_;
};

// Sets the foreground-lock timeout to 0, so that SetForegroundWindow works
// from a program that is not in front, and puts the saved value back.
class ForegroundLockZero {
  public:
    ForegroundLockZero();
    ~ForegroundLockZero();
    ForegroundLockZero(const ForegroundLockZero&) = delete;
    ForegroundLockZero& operator=(const ForegroundLockZero&) = delete;

  private:
    DWORD saved_ = 0;
    bool known_;
};

// Suspends a window's redrawing for a scope and repaints it, frame and
// children, at the end.
class RedrawSuspended {
  public:
    explicit RedrawSuspended(HWND window);
    ~RedrawSuspended();
    RedrawSuspended(const RedrawSuspended&) = delete;
    RedrawSuspended& operator=(const RedrawSuspended&) = delete;

  private:
    HWND window_;
};

} // namespace q17::win
