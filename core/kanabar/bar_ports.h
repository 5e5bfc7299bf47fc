// What the bar's logic needs from the window system, as small interfaces:
// the host's window, the bar's own thread, the bar's windows and the display.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/geometry/rect.h"
#include "core/geometry/window_layout.h"
#include "core/host/emulator_window.h"

namespace q17::kanabar {

// A window handle of another process; 0 stands for none.
using WindowId = std::uintptr_t;

using geometry::Rect;

struct Size {
    int width = 0, height = 0;
};

// The host emulator's main window, looked up anew for every operation.
class HostWindows {
  public:
    virtual ~HostWindows() = default;
    // The first top-level window of the class, by class alone; 0 if none.
    virtual WindowId Find(const std::string& className) = 0;
    // Whether the window's thread handles a message within a moment: false
    // for a busy or hung host, which would make no move now.
    virtual bool Answers(WindowId window) = 0;
    // Whether the system counts the window's thread as hung (no message
    // taken for 5 s); asks without waiting. Keys posted to a host that is
    // merely busy wait in its queue.
    virtual bool Hung(WindowId window) = 0;
    // Posts the key message (host::msg::KeyDown or KeyUp) with wParam code
    // and lParam 1.
    virtual void PostKey(WindowId window, std::uint32_t message, std::uint8_t code) = 0;
    virtual void SetForeground(WindowId window) = 0;
    virtual Rect WindowRect(WindowId window) = 0;
    // Where its client area and menu bar lie, read without waiting for its
    // thread.
    virtual geometry::WindowLayout Layout(WindowId window) = 0;
    // Asks the window to move and size itself without activating it, into
    // or out of the topmost band, without waiting for its thread: a hung
    // host makes the move once it answers again, and WindowRect shows the
    // old place until then.
    virtual void Place(WindowId window, bool topmost, int left, int top, int width, int height) = 0;
};

// The bar's user-interface thread.
class BarThread {
  public:
    virtual ~BarThread() = default;
    // Runs the bar's own waiting messages and returns when its queue is empty.
    virtual void PumpMessages() = 0;
    virtual void Sleep(int milliseconds) = 0;
    // True once the bar has closed while its events were being pumped: the
    // program is ending, and the rest of a transmission is dropped.
    virtual bool Closed() = 0;
    // While the host is in front for a transmission, the keys the user
    // presses and releases would go to it: from HoldUserKeys on they reach
    // no window and are kept, with those already waiting in the bar's queue.
    // GiveBackUserKeys lets keys pass again and hands the kept ones, in
    // order, to the bar in front (its queue: they are handled once the
    // current event is over), as if typed then; a bar that has closed
    // meanwhile gets none, but the kept releases are made, so that no key
    // stays down.
    virtual void HoldUserKeys() = 0;
    virtual void GiveBackUserKeys() = 0;
};

// Controls and menu items that change with the screen mode.
enum class Command { btnFullScreen, btnBack2Windows, pnlTitlebar, cbDispMenu };
enum class MenuItem { mnuPopFullScreen, mnuPopBack2Windows };

// The bar window and its controls. Texts are code page 932 bytes.
class BarView {
  public:
    virtual ~BarView() = default;
    // The modal "接続に失敗しました" message box.
    virtual void ShowConnectFailure() = 0;
    // SetForegroundWindow on the bar.
    virtual void BringToFront() = 0;
    // Keyboard focus to the input box edt2b.
    virtual void FocusInput() = 0;
    virtual std::string KanaText() = 0;
    // While a text is being sent: both boxes read-only and 転送(&S) disabled.
    virtual void ShowSending(bool sending) = 0;
    // Sets edt2b, which runs the bar's change handler as typing does.
    virtual void SetInputText(std::string_view text) = 0;
    virtual void SetKanaText(std::string_view text) = 0;
    virtual Size BarSize() = 0;
    // The bar's window rectangle now (at start, its designed place).
    virtual Rect BarRect() = 0;
    virtual void MoveTo(int left, int top) = 0;
    virtual void SetTopmost(bool topmost) = 0;
    virtual void ShowCommand(Command command, bool visible) = 0;
    virtual void EnableMenuItem(MenuItem item, bool enabled) = 0;
    virtual bool MenuBoxTicked() = 0;
    // Ticks "ﾒﾆｭｰ表示(&M)" without running its click handler.
    virtual void TickMenuBox() = 0;
    virtual void ShowBar(bool visible) = 0;
    // Closes the bar, which ends the program.
    virtual void Close() = 0;
};

// The black full-screen backdrop.
class Backdrop {
  public:
    virtual ~Backdrop() = default;
    virtual void Show(bool visible) = 0;
    virtual bool Visible() = 0;
};

// The primary display's resolution, and where windows can be seen.
class Display {
  public:
    virtual ~Display() = default;
    virtual Size CurrentSize() = 0;
    // The work area (the screen without the taskbar) of the monitor nearest
    // to window.
    virtual Rect WorkArea(WindowId window) = 0;
    // The same for the monitor nearest to a place on the screen.
    virtual Rect WorkAreaAt(const Rect& place) = 0;
    // Changes the resolution only, dynamically; the first change keeps the
    // mode in force. A refused change goes unnoticed.
    virtual void SetSize(int width, int height) = 0;
    // Back to the kept mode, once; nothing when the resolution is unchanged.
    virtual void RestoreSize() = 0;
};

} // namespace q17::kanabar
