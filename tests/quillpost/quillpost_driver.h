// Quillpost.exe as a child process of a test, driven from outside through
// its bar's controls: texts set into the fields and key messages sent to
// their edit controls, each handled (typing included) when the call returns.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/concat.h"
#include "tests/support/key_sequence.h"
#include "tests/support/standin_emulator.h"

namespace q17::test {

// A running Quillpost's bar, by its window.
class QuillpostBar {
  public:
    explicit QuillpostBar(HWND bar) : bar_(bar) {}

    bool ready() const { return bar_ != nullptr; }
    HWND bar() const { return bar_; }
    HWND Control(int id) const;
    HWND TextEdit() const;
    HWND WaitEdit() const;
    RECT BarRect() const;

    // Sends a message to one of Quillpost's windows and returns once it has
    // been handled (and whatever it started, typing included), or 0 after a
    // time limit: a stuck bar fails the test instead of hanging it.
    LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    std::wstring Text(HWND window) const;
    void SetText(HWND window, const std::wstring& text) const;
    // The entries of the text field's list.
    std::vector<std::wstring> SentTexts() const;

    // Sets the wait field's text and lets the bar apply it, as leaving it does.
    void SetWait(const std::wstring& text);

    // A key stroke in an edit control: key-down, the character it types (none
    // when 0), key-up.
    void PressKey(HWND edit, UINT vk, wchar_t ch, bool extended = false);
    // The same stroke posted: returns at once, whatever the bar then does.
    void PostKeyPress(HWND edit, UINT vk, wchar_t ch) const;
    // A click on a button posted: returns at once.
    void PostClick(int id) const;
    // Sets the text field and presses Return in it.
    void TypeLine(const std::wstring& text);
    // Clicks a button and waits until the bar is idle again.
    void Click(int id);
    // Picks an entry of the target box as the user does.
    void PickTarget(int index);
    // A double click on the bar's background.
    void DoubleClickBar();

  protected:
    HWND bar_;
};

// Quillpost started for a test and closed with it.
class QuillpostDriver : public QuillpostBar {
  public:
    // Starts Quillpost and waits for its bar; ready() tells whether it came.
    QuillpostDriver();
    ~QuillpostDriver();

    ChildProcess& process() { return process_; }

  private:
    ChildProcess process_;
};

// A stand-in of the kind and Quillpost docked to it with a wait of 10 ms;
// ready once the stand-in has handled what the bar's start sent it.
struct QuillpostRig {
    explicit QuillpostRig(const std::wstring& kind = L"Q17",
                          const std::vector<std::wstring>& options = {});
    bool ready() const { return host.ready() && quillpost.ready() && caughtUp; }

    StandinEmulator host;
    QuillpostDriver quillpost;
    bool caughtUp = false;
};

// Whether the stand-in has handled everything queued for its window before
// this call (a posted probe reaches its log): activations that the bar's
// start set off are over, so they cannot hold the stand-in's thread while
// keys are typed.
bool StandinCaughtUp(const StandinEmulator& host);

// The rows of one key press and release as Quillpost posts them, with the
// scan code of this process's layout (the same locale as Quillpost's).
std::vector<KeyRow> StrokeRows(UINT vk, bool extended = false);
KeyRow DownRow(UINT vk, uint32_t bits = 0x00000001);
KeyRow UpRow(UINT vk, uint32_t bits = 0xC0000001);

} // namespace q17::test
