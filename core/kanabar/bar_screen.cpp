// Docking under the host and the full-screen mode: a 640 x 480 display, the
// host moved up and left (its frame, caption and, when asked, menu bar off
// the screen) over a black backdrop, the bar right under it. The
// bar always stays where it can be seen: where its place under the host
// falls off the work area (or, in full-screen mode, the screen), it goes to
// the nearest place inside.
#include "core/kanabar/bar.h"

namespace q17::kanabar {

namespace {

constexpr int kFullScreenWidth = 640;
constexpr int kFullScreenHeight = 480;

} // namespace

void Bar::FormCreate() {
    SetCommand4FullScreen(false);
    FullScreenMode = false;
    WindowId host = FindHostWindow(false);
    if (host == 0) {
        // The designed place, where the work area holds it (on a screen of
        // 768 lines it would hang off the bottom edge).
        Rect place = ports_.view.BarRect();
        MoveBarInside(place.left, place.top, ports_.display.WorkAreaAt(place));
        return;
    }
    Rect rect = ports_.host.WindowRect(host);
    MoveBarInside(rect.left, rect.bottom, ports_.display.WorkArea(host));
    ports_.thread.PumpMessages();
}

void Bar::SetCommand4FullScreen(bool value) {
    ports_.view.ShowCommand(Command::btnFullScreen, !value);
    ports_.view.ShowCommand(Command::btnBack2Windows, value);
    ports_.view.EnableMenuItem(MenuItem::mnuPopFullScreen, !value);
    ports_.view.EnableMenuItem(MenuItem::mnuPopBack2Windows, value);
    ports_.view.ShowCommand(Command::pnlTitlebar, !value);
    ports_.view.ShowCommand(Command::cbDispMenu, value);
}

void Bar::ToFullScreen() {
    WindowId host = FindHostWindow(true);
    if (host == 0) {
        return;
    }
    FullScreenMode = true;
    SetCommand4FullScreen(true);
    ports_.display.SetSize(kFullScreenWidth, kFullScreenHeight);
    ports_.backdrop.Show(true);
    // Kept before the bar's messages run, so that a way out taken meanwhile
    // (exit, Alt+F4) puts the host back where it was.
    Rect rect = ports_.host.WindowRect(host);
    SavedHostLeft = rect.left;
    SavedHostTop = rect.top;
    SavedHostWidth = rect.right - rect.left;
    SavedHostHeight = rect.bottom - rect.top;
    const geometry::WindowLayout layout = ports_.host.Layout(host);
    measuredWithMenu_ = geometry::FullScreenCorner(layout, true);
    measuredWithoutMenu_ = geometry::FullScreenCorner(layout, false);
    ports_.host.SetForeground(host);
    ports_.thread.PumpMessages();
    if (!FullScreenMode) {
        return; // left while the bar's messages ran
    }
    const geometry::Point place = FullScreenPlace(true);
    ports_.host.Place(host, true, place.x, place.y, SavedHostWidth, SavedHostHeight);
    if (!ports_.view.MenuBoxTicked()) {
        ports_.view.TickMenuBox();
        cbDispMenuClick(true);
    }
    ports_.thread.PumpMessages();
    if (!FullScreenMode) {
        return;
    }
    ports_.view.SetTopmost(true);
    MoveBarUnderFullScreenHost(FullScreenPlace(true).y);
    ports_.view.BringToFront();
    ports_.view.FocusInput();
}

void Bar::withMenu() {
    PlaceHostAt(true);
}

void Bar::withoutMenu() {
    PlaceHostAt(false);
}

geometry::Point Bar::FullScreenPlace(bool withMenu) const {
    const geometry::Point measured = withMenu ? measuredWithMenu_ : measuredWithoutMenu_;
    const std::optional<int>& top =
        withMenu ? settings_.withMenuPosTop : settings_.withoutMenuPosTop;
    return {settings_.posLeft.value_or(measured.x), top.value_or(measured.y)};
}

void Bar::PlaceHostAt(bool withMenu) {
    if (!FullScreenMode) {
        return;
    }
    WindowId host = FindHostWindow(true);
    if (host == 0) {
        return;
    }
    const geometry::Point place = FullScreenPlace(withMenu);
    ports_.host.Place(host, true, place.x, place.y, SavedHostWidth, SavedHostHeight);
    MoveBarUnderFullScreenHost(place.y);
}

// The host keeps its size where it is placed, so its bottom edge is known
// without reading its rectangle back, which a move asked for without
// waiting may not have reached yet.
void Bar::MoveBarUnderFullScreenHost(int hostTop) {
    Size screen = ports_.display.CurrentSize();
    MoveBarInside(0, hostTop + SavedHostHeight, Rect{0, 0, screen.width, screen.height});
}

void Bar::MoveBarInside(int left, int top, const Rect& area) {
    Size size = ports_.view.BarSize();
    Rect place = geometry::KeepInside(Rect{left, top, left + size.width, top + size.height}, area);
    ports_.view.MoveTo(place.left, place.top);
}

void Bar::cbDispMenuClick(bool ticked) {
    if (ticked) {
        withMenu();
    } else {
        withoutMenu();
    }
}

void Bar::Back2Windows() {
    FullScreenMode = false;
    SetCommand4FullScreen(false);
    ports_.backdrop.Show(false);
    ports_.view.SetTopmost(false);
    ports_.display.RestoreSize();
    WindowId host = FindHostWindow(false);
    if (host != 0) {
        ports_.host.Place(host, false, SavedHostLeft, SavedHostTop, SavedHostWidth,
                          SavedHostHeight);
    }
}

void Bar::PanelDblClick() {
    if (ports_.backdrop.Visible()) {
        ports_.view.ShowBar(false);
    }
}

void Bar::FormDblClick() {
    ports_.view.ShowBar(true);
    ports_.view.BringToFront();
    ports_.view.FocusInput();
}

void Bar::ExitApp() {
    FormClose();
    ports_.view.Close();
}

void Bar::FormClose() {
    if (FullScreenMode) {
        Back2Windows();
    }
}

} // namespace q17::kanabar
