// TfrmBack: the black borderless backdrop that covers the screen in
// full-screen mode; a double click on it brings the bar back.
#pragma once

#include <functional>

#include "core/kanabar/bar_ports.h"
#include "win/backdrop_window.h"

namespace q17::kanabar {

class TfrmBack : public Backdrop {
  public:
    // Creates the backdrop hidden; onDoubleClick runs at a double click.
    bool Create(std::function<void()> onDoubleClick);

    void Show(bool visible) override { window_.ShowOverScreen(visible); }
    bool Visible() override { return window_.Visible(); }

  private:
    win::BackdropWindow window_;
};

} // namespace q17::kanabar
