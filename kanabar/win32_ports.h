// The host's window and the display, as the bar's logic sees them.
#pragma once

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

class Win32Display : public Display {
  public:
    Size CurrentSize() override;
    Rect WorkArea(WindowId window) override;
    Rect WorkAreaAt(const Rect& place) override;
    void SetSize(int width, int height) override;
    void RestoreSize() override { mode_.Restore(); }

  private:
    win::DisplayModeGuard mode_;
};

} // namespace q17::kanabar
