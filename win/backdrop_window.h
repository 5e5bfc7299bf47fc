// The black backdrop of the full-screen modes: a borderless popup window of
// its own class, with no taskbar button of its own (a tool window).
#pragma once

#include <functional>

#include "win/window.h"

namespace q17::win {

class BackdropWindow : public Window {
  public:
    // Creates it hidden at place. Given onDoubleClick, it takes the mouse and
    // runs that at a double click; without, it is disabled and takes no input.
    bool Create(const wchar_t* className, const wchar_t* caption, const RECT& place,
                std::function<void()> onDoubleClick = nullptr);

    // Shows it without activating it on top of the ordinary windows and
    // under the topmost ones, where the full-screen modes put the emulator
    // and the bar. Only the band keeps it behind them: a moment after it
    // appears, Wine raises it to the top of its band, above a window it was
    // placed behind.
    void ShowUnderTopmost();
    // Shows it maximized, which covers the whole screen, taskbar included;
    // or hides it.
    void ShowOverScreen(bool visible);
    bool Visible() const;

  private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    std::function<void()> onDoubleClick_;
};

} // namespace q17::win
