// A captioned top-level window on a thread of its own that stops pumping
// messages when told to, as a hung emulator does: for tests of calls that
// must not wait for another thread's window.
#pragma once

#include <windows.h>

#include <atomic>
#include <thread>

namespace q17::test {

class StallingWindow {
  public:
    // The window exists, shown without activation, when the constructor
    // returns.
    StallingWindow();
    // Ends the stall and the thread (the window goes with it).
    ~StallingWindow();
    StallingWindow(const StallingWindow&) = delete;
    StallingWindow& operator=(const StallingWindow&) = delete;

    HWND hwnd() const { return hwnd_; }

    // Makes the thread stop pumping until Resume (or for at most limitMs),
    // and returns once it has stopped.
    void Stall(DWORD limitMs = 60000);
    void Resume();
    bool stalled() const { return stalled_; }

  private:
    void Run(HANDLE created);

    HWND hwnd_ = nullptr;
    HANDLE resume_ = nullptr;
    std::atomic<bool> stalled_{false};
    std::thread thread_;
};

} // namespace q17::test
