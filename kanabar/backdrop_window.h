// TfrmBack: the black borderless backdrop that covers the screen in
// full-screen mode; a double click on it brings the bar back.
#pragma once

#include "core/kanabar/bar_ports.h"
#include "win/window.h"

#include <functional>

namespace q17::kanabar {

class TfrmBack : public win::Window, public Backdrop {
  public:
    // Creates the backdrop hidden; onDoubleClick runs at a double click.
    bool Create(std::function<void()> onDoubleClick);

    void Show(bool visible) override;
    bool Visible() override;

  private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    std::function<void()> onDoubleClick_;
};

} // namespace q17::kanabar
