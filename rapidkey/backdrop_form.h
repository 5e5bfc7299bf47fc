// The black window behind the host emulator in full-screen mode.
#pragma once

#include "win/window.h"

namespace q17::rapidkey {

class BackdropForm : public win::Window {
  public:
    // Creates and shows the backdrop at (-20, -20), 680 x 520, directly
    // behind `inFront` in the window order.
    explicit BackdropForm(HWND inFront);
};

} // namespace q17::rapidkey
