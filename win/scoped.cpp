// Timer resolution, foreground-lock and redraw guards.
#include "win/scoped.h"

#include <mmsystem.h>

namespace q17::win {

TimerResolution1ms::TimerResolution1ms() : raised_(timeBeginPeriod(1) == TIMERR_NOERROR) {}

TimerResolution1ms::~TimerResolution1ms() {
    if (raised_) {
        timeEndPeriod(1);
    }
}

ForegroundLockZero::ForegroundLockZero()
    : known_(SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &saved_, 0) != FALSE) {
    SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, nullptr, 0);
}

ForegroundLockZero::~ForegroundLockZero() {
    if (known_) {
        SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0,
                              reinterpret_cast<void*>(static_cast<UINT_PTR>(saved_)), 0);
    }
}

RedrawSuspended::RedrawSuspended(HWND window) : window_(window) {
    SendMessageW(window_, WM_SETREDRAW, FALSE, 0);
}

RedrawSuspended::~RedrawSuspended() {
    SendMessageW(window_, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(window_, nullptr, nullptr,
                 RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

} // namespace q17::win
