// The stand-in emulator's main window: one of the four emulator classes with
// its menu (and Q17's settings window), logging every key message, move,
// display change, command, focus and activation change (see event_log.h for
// the log's lines) and showing the last keys it got. Usable as a library, so
// that a test can run the window on a second thread of its own process.
#pragma once

#include <windows.h>

#include <atomic>
#include <deque>
#include <memory>
#include <string>
#include <thread>

#include "standin/emulator/event_log.h"
#include "standin/emulator/options.h"
#include "standin/emulator/settings_window.h"
#include "win/font.h"
#include "win/window.h"

namespace q17::standin {

// Posted to the stand-in's window: its thread stops pumping messages for
// wParam milliseconds (kHangForever: until resumed), as a hung emulator
// does. Logged as HANG when it starts and RESUME when it ends. Setting the
// event named ResumeEventName(window) (from any process) ends it early.
constexpr UINT kHangMessage = WM_APP + 17;
constexpr WPARAM kHangForever = INFINITE;
std::wstring ResumeEventName(HWND window);

class StandinWindow : public win::Window {
  public:
    explicit StandinWindow(const StandinOptions& options);
    ~StandinWindow() override;

    // Ends a hang at once, and makes every later one end at once too (for a
    // window that is closing); callable from any thread.
    void StopHanging();

    // Logs a change of the thread's Scroll Lock toggle state; the message
    // loop calls it about every millisecond.
    void PollScrollLock();

  private:
    // Redraws once the key traffic has paused (see kRepaintQuietMs).
    void RepaintSoon();
    void Repaint();
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnKey(UINT message, WPARAM wParam, LPARAM lParam);
    void OnCommand(WORD id);
    void OnWindowPosChanged();
    void OnDisplayChange(LPARAM lParam);
    void OnPaint();
    void OpenSettings();
    void ApplyNoWait(bool on);
    void ToggleMenuNoWait();
    void Show();
    void FollowKanaMode(UINT message, WPARAM wParam, LPARAM lParam);
    void ShowOnScreen(WPARAM wParam);
    // Stops pumping for ms milliseconds (INFINITE: until StopHanging).
    void Hang(DWORD ms);
    void LogReady();
    void Log(const char* format, ...);

    StandinOptions options_;
    EventLog log_;
    win::Font bigFont_;
    win::Font smallFont_;
    bool noWait_;
    int scroll_ = 0;
    RECT loggedRect_ = {};
    int loggedTopmost_ = -1;
    std::deque<std::wstring> lastKeys_;
    // The emulated machine's screen: the lines typed, read in its kana mode.
    std::deque<std::wstring> screen_{L""};
    bool kanaMode_ = false;
    bool shiftDown_ = false;
    std::wstring lastMessage_;
    std::unique_ptr<SettingsWindow> settings_;
    HANDLE resume_ = nullptr; // auto-reset, named ResumeEventName(hwnd())
    std::atomic<bool> closing_{false};
};

// Creates the window on the calling thread and runs its message loop until
// the window is closed, then ends the process.
[[noreturn]] void RunStandin(const StandinOptions& options);

// The stand-in window on a thread of its own, for in-process tests: the
// window exists when the constructor returns; the destructor closes it and
// waits for the thread (ending any hang first), which ends with the window
// still up: Wine then removes it at once, where DestroyWindow would block for
// about two seconds.
class StandinThread {
  public:
    explicit StandinThread(const StandinOptions& options);
    ~StandinThread();
    StandinThread(const StandinThread&) = delete;
    StandinThread& operator=(const StandinThread&) = delete;

    HWND hwnd() const { return hwnd_; }
    DWORD threadId() const { return threadId_; }

  private:
    std::unique_ptr<StandinWindow> window_; // used on the thread only
    HWND hwnd_ = nullptr;
    DWORD threadId_ = 0;
    std::thread thread_;
};

} // namespace q17::standin
