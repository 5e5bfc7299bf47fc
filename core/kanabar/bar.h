// The bar's behaviour: key replay of typed text and function keys into the
// host, docking under the host, and the full-screen mode. Handlers carry the
// names of the bar's events; the Win32 window calls them.
#pragma once

#include <optional>

#include "core/kana/kana_keys.h"
#include "core/kanabar/bar_ports.h"
#include "core/kanabar/settings.h"

namespace q17::kanabar {

// Modifier keys held when a key went down.
struct Modifiers {
    bool shift = false, ctrl = false, alt = false;
};

// What a function key pressed in the input box sends to the host: F6 to F10
// are Shift+F1 to F5 on the emulated keyboard. Nothing for other keys, nor
// for Alt+F4, which closes the bar.
std::optional<kana::KeyStroke> FunctionKeyForHost(std::uint8_t key, Modifiers modifiers);

struct BarPorts {
    HostWindows& host;
    BarThread& thread;
    BarView& view;
    Backdrop& backdrop;
    Display& display;
};

class Bar {
  public:
    Bar(const Settings& settings, BarPorts ports);

    // Key transmission. The host for docking and full-screen mode: with
    // showError, a host whose thread does not answer at once counts as
    // missing too, and the failure message is shown.
    WindowId FindHostWindow(bool showError);
    // The host for a command that posts keys, or 0 after the failure
    // message: a host that the system counts as hung counts as missing,
    // while a busy one takes the keys from its queue once it answers.
    WindowId FindHostForKeys();
    void SendAKey(WindowId window, std::uint8_t code, bool shift);
    void SendText(WindowId window, std::string_view text);
    void SendACode(std::uint8_t code, bool shift);
    void btnSendClick();
    void edt2bChange(std::string_view text);
    void edt2bKeyDown(std::uint8_t key, Modifiers modifiers);

    // Window and screen modes.
    void FormCreate();
    void SetCommand4FullScreen(bool value);
    void ToFullScreen();
    void withMenu();
    void withoutMenu();
    void cbDispMenuClick(bool ticked);
    void Back2Windows();
    void PanelDblClick();
    void FormDblClick(); // the backdrop's double click
    void ExitApp();
    // The bar is closing, by any way out (exit command, Alt+F4, the
    // taskbar, the end of the session): full-screen mode is left first.
    void FormClose();

    bool fullScreenMode() const { return FullScreenMode; }

  private:
    void BringHostToFront(WindowId host);
    // The host's full-screen corner: the settings' place where they set
    // it, else the one measured at the switch.
    geometry::Point FullScreenPlace(bool withMenu) const;
    void PlaceHostAt(bool withMenu);
    void MoveBarUnderFullScreenHost(int hostTop);
    void MoveBarInside(int left, int top, const Rect& area);

    Settings settings_;
    BarPorts ports_;
    // One transmission at a time: a send or key asked for while one runs
    // (from the bar's events handled inside it) is dropped.
    bool transmitting_ = false;
    bool FullScreenMode = false;
    int SavedHostLeft = 0, SavedHostTop = 0, SavedHostWidth = 0, SavedHostHeight = 0;
    geometry::Point measuredWithMenu_, measuredWithoutMenu_;
};

} // namespace q17::kanabar
