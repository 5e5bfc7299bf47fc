// Keeps the user's keystrokes away from every window for a while (when a
// program has put another process's window in front only to post keys to
// it) and gives them back afterwards, as if typed then. A low-level keyboard
// hook of the calling thread catches them before any queue does; the thread
// must pump its messages while it holds.
#pragma once

#include <windows.h>

#include <vector>

#include "win/owned.h"

namespace q17::win {

class KeyHold {
  public:
    KeyHold() = default;
    ~KeyHold();
    KeyHold(const KeyHold&) = delete;
    KeyHold& operator=(const KeyHold&) = delete;

    // From now on every key pressed or released on this desktop reaches no
    // window and is kept; so are the keystrokes already waiting in this
    // thread's queue, which come first. One hold at a time in a process.
    void Start();
    // Keys pass again, and the kept ones follow in order: the window in
    // front gets them with their key state, as typing does.
    void GiveBack();
    // Keys pass again; of the kept ones only the releases follow, so that no
    // key stays down in the system's key state: the presses were typed for a
    // window that has gone.
    void GiveBackReleases();

  private:
    static LRESULT CALLBACK OnKey(int code, WPARAM message, LPARAM data);
    void TakeQueuedKeys();
    void Send(bool releasesOnly);
    std::vector<INPUT> TakeKept(bool releasesOnly);
    bool PassThroughHook(std::vector<INPUT>& inputs);

    OwnedHook hook_;
    std::vector<INPUT> kept_; // as they will be given back
    size_t passed_ = 0;       // of the keys being given back, those past the hook
};

} // namespace q17::win
