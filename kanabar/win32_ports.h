// The host's window and the display, as the bar's logic sees them.
#pragma once

#include <functional>
#include <utility>

#include "core/kanabar/bar_ports.h"
#include "win/display.h"

namespace q17::kanabar {

class Win32HostWindows : public HostWindows {
  public:
    WindowId Find(const std::string& className) override;
    bool Answers(WindowId window) override;
    bool Hung(WindowId window) override;
    void PostKey(WindowId window, std::uint32_t message, std::uint8_t code) override;
    void SetForeground(WindowId window) override;
    Rect WindowRect(WindowId window) override;
    geometry::WindowLayout Layout(WindowId window) override;
    void Place(WindowId window, bool topmost, int left, int top, int width, int height) override;
};

// resized runs after each change of the display's size that it makes.
class Win32Display : public Display {
  public:
    explicit Win32Display(std::function<void()> resized) : resized_(std::move(resized)) {}
    Size CurrentSize() override;
    Rect WorkArea(WindowId window) override;
    Rect WorkAreaAt(const Rect& place) override;
    void SetSize(int width, int height) override;
    void RestoreSize() override;

  private:
    win::DisplayModeGuard mode_;
    std::function<void()> resized_;
};

} // namespace q17::kanabar
