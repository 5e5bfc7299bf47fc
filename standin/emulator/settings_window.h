// Q17's settings window "設定": a modeless top-level window on the main
// window's thread with a tab strip, a "#32770" page "CPU" holding the no-wait
// box "速度調整省略(&N)", and an "OK" button that applies and closes.
#pragma once

#include <functional>

#include "win/window.h"

namespace q17::standin {

struct SettingsBehaviour {
    int initialTab = 0;    // clamped to the tabs that exist
    bool tabStuck = false; // selecting the first tab flips back to the second
};

class SettingsWindow : public win::Window {
  public:
    // Called by OK with the box's state before the window closes.
    using ApplyHandler = std::function<void(bool noWait)>;

    SettingsWindow(bool noWait, SettingsBehaviour behaviour, ApplyHandler onApply);

    // The selected tab when the window opened.
    int openedTab() const { return openedTab_; }

  private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCreate();
    void OnCommand(WORD id);
    void OnTabChange();
    void SelectTab(int tab);

    bool noWait_;
    SettingsBehaviour behaviour_;
    ApplyHandler onApply_;
    int openedTab_ = 0;
    HWND tabs_ = nullptr;
    HWND pages_[2] = {};
    HWND noWaitBox_ = nullptr;
};

} // namespace q17::standin
