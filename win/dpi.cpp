// The per-monitor DPI calls, looked up at run time: the programs start on
// Windows versions that lack them and then use the system's DPI and metrics.
#include "win/dpi.h"

namespace q17::win {

namespace {

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);
using AdjustWindowRectExForDpiFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

constexpr int kEffectiveDpi = 0; // MDT_EFFECTIVE_DPI

template <typename Function> Function Lookup(const wchar_t* module, const char* name) {
    HMODULE loaded = GetModuleHandleW(module);
    if (loaded == nullptr) {
        loaded = LoadLibraryW(module);
    }
    return loaded == nullptr
               ? nullptr
               : reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(loaded, name)));
}

struct DpiCalls {
    GetDpiForWindowFn forWindow = Lookup<GetDpiForWindowFn>(L"user32.dll", "GetDpiForWindow");
    GetDpiForMonitorFn forMonitor =
        forWindow != nullptr ? nullptr
                             : Lookup<GetDpiForMonitorFn>(L"shcore.dll", "GetDpiForMonitor");
    GetSystemMetricsForDpiFn metric =
        Lookup<GetSystemMetricsForDpiFn>(L"user32.dll", "GetSystemMetricsForDpi");
    AdjustWindowRectExForDpiFn frame =
        Lookup<AdjustWindowRectExForDpiFn>(L"user32.dll", "AdjustWindowRectExForDpi");
};

const DpiCalls& Calls() {
    static const DpiCalls calls;
    return calls;
}

UINT SystemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen != nullptr) {
        ReleaseDC(nullptr, screen);
    }
    return dpi > 0 ? static_cast<UINT>(dpi) : kDesignDpi;
}

} // namespace

UINT DpiOf(HWND window) {
    const DpiCalls& calls = Calls();
    if (calls.forWindow != nullptr) {
        const UINT dpi = calls.forWindow(window);
        if (dpi != 0) {
            return dpi;
        }
    }
    if (calls.forMonitor != nullptr) {
        HMONITOR monitor = MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
        UINT x = 0, y = 0;
        if (SUCCEEDED(calls.forMonitor(monitor, kEffectiveDpi, &x, &y)) && y != 0) {
            return y;
        }
    }
    return SystemDpi();
}

UINT FittingDpi(HWND window, UINT monitorDpi, const std::function<int(int)>& widthAt) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    const int screenWidth =
        GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)
            ? monitor.rcMonitor.right - monitor.rcMonitor.left
            : GetSystemMetrics(SM_CXSCREEN);
    return static_cast<UINT>(
        geometry::FittingDpi(static_cast<int>(monitorDpi), screenWidth, widthAt));
}

int SystemMetric(int index, UINT dpi) {
    const DpiCalls& calls = Calls();
    return calls.metric != nullptr ? calls.metric(index, dpi) : GetSystemMetrics(index);
}

SIZE OuterSize(SIZE client, DWORD style, DWORD exStyle, UINT dpi) {
    RECT frame{0, 0, client.cx, client.cy};
    const DpiCalls& calls = Calls();
    if (calls.frame != nullptr) {
        calls.frame(&frame, style, FALSE, exStyle, dpi);
    } else {
        AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    }
    return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

void MoveToSuggestedRect(HWND window, LPARAM lParam) {
    const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
    SetWindowPos(window, nullptr, suggested->left, suggested->top,
                 suggested->right - suggested->left, suggested->bottom - suggested->top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace q17::win
