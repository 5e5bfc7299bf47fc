// Window lookup, key posts and placement of the host; resolution changes.
#include "kanabar/win32_ports.h"

#include <windows.h>

#include "core/host/emulator_window.h"
#include "win/foreign_window.h"
#include "win/text.h"

namespace q17::kanabar {

namespace {

HWND Handle(WindowId window) {
    return reinterpret_cast<HWND>(window);
}

Rect WorkAreaOf(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    return {info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
}

} // namespace

WindowId Win32HostWindows::Find(const std::string& className) {
    return reinterpret_cast<WindowId>(FindWindowW(win::FromUtf8(className).c_str(), nullptr));
}

bool Win32HostWindows::Answers(WindowId window) {
    return win::Answers(Handle(window));
}

bool Win32HostWindows::Hung(WindowId window) {
    return win::Hung(Handle(window));
}

void Win32HostWindows::PostKey(WindowId window, std::uint32_t message, std::uint8_t code) {
    PostMessageW(Handle(window), message, code, host::kRepeatCountOne);
}

void Win32HostWindows::SetForeground(WindowId window) {
    SetForegroundWindow(Handle(window));
}

Rect Win32HostWindows::WindowRect(WindowId window) {
    RECT rect{};
    GetWindowRect(Handle(window), &rect);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

geometry::WindowLayout Win32HostWindows::Layout(WindowId window) {
    return win::MeasureLayout(Handle(window));
}

void Win32HostWindows::Place(WindowId window, bool topmost, int left, int top, int width,
                             int height) {
    win::PlaceNoWait(Handle(window), topmost ? HWND_TOPMOST : HWND_NOTOPMOST, left, top, width,
                     height, SWP_NOACTIVATE);
}

Size Win32Display::CurrentSize() {
    SIZE size = win::CurrentDisplaySize();
    return {size.cx, size.cy};
}

Rect Win32Display::WorkArea(WindowId window) {
    return WorkAreaOf(MonitorFromWindow(Handle(window), MONITOR_DEFAULTTONEAREST));
}

Rect Win32Display::WorkAreaAt(const Rect& place) {
    const RECT rect{place.left, place.top, place.right, place.bottom};
    return WorkAreaOf(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST));
}

void Win32Display::SetSize(int width, int height) {
    mode_.Switch(width, height, 0);
    resized_();
}

void Win32Display::RestoreSize() {
    mode_.Restore();
    resized_();
}

} // namespace q17::kanabar
