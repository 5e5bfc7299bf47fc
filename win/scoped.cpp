// Timer resolution, foreground-lock and redraw guards.
#include "win/scoped.h"

#include <mmsystem.h>

namespace q17::win {

namespace {

using PeriodCall = UINT(WINAPI*)(UINT);

// winmm's timeBeginPeriod and timeEndPeriod, loaded at their first use: a
// program that imports winmm loads it, and what it loads, at start.
struct PeriodCalls {
    PeriodCall begin = nullptr;
    PeriodCall end = nullptr;
};

const PeriodCalls& Period() {
    static const PeriodCalls calls = [] {
        PeriodCalls found;
        if (HMODULE winmm = LoadLibraryW(L"winmm.dll")) {
            found.begin = reinterpret_cast<PeriodCall>(
                reinterpret_cast<void*>(GetProcAddress(winmm, "timeBeginPeriod")));
            found.end = reinterpret_cast<PeriodCall>(
                reinterpret_cast<void*>(GetProcAddress(winmm, "timeEndPeriod")));
        }
        return found;
    }();
    return calls;
}

} // namespace

void PrepareTimerResolution() {
    Period();
}

TimerResolution1ms::TimerResolution1ms()
    : raised_(Period().begin != nullptr && Period().begin(1) == TIMERR_NOERROR) {}

TimerResolution1ms::~TimerResolution1ms() {
    if (raised_ && Period().end != nullptr) {
        Period().end(1);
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
