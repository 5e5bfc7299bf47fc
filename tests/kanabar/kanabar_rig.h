// A Kanabar under test: a copy of Kanabar.exe in a folder of its own with the
// settings file the test gives, started against the stand-in, and the
// cross-process operations the tests drive it with.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/key_sequence.h"
#include "tests/support/stacking.h"
#include "tests/support/standin_emulator.h"

namespace q17::test {

// The host window (100, 50)-(746, 519) that the docking cases use.
inline constexpr StandinRect kDockHost{100, 50, 646, 469};
// Q17's window with its menu bar at a 640 x 400 picture, for which the
// full-screen places are made: the bar fits right under it on 640 x 480.
inline constexpr StandinRect kQ17Host{100, 50, 646, 444};

class KanabarUnderTest {
  public:
    // ini: the text of Kanabar.ini (UTF-8; written as code page 932), or
    // nothing for no file. Waits for the bar to be up.
    explicit KanabarUnderTest(const std::string* ini = nullptr);
    ~KanabarUnderTest();

    bool ready() const { return bar_ != nullptr; }
    HWND bar() const { return bar_; }
    HWND backdrop() const { return backdrop_; }
    ChildProcess& process() { return *process_; }

    HWND Control(int id) const { return GetDlgItem(bar_, id); }
    std::wstring Text(int id) const;
    // Sets a box's text as typing or an input-method commit would; returns
    // once the bar has handled the change (and whatever it posted).
    void SetText(int id, const std::wstring& text) const;
    // The same from a thread of its own, for a change that opens a message
    // box; join the thread once the box is dealt with.
    std::thread SetTextInBackground(int id, const std::wstring& text) const;
    // Clicks a button or check box, posted: returns at once (the bar may
    // block in a message box or a transmission).
    void Click(int id) const;
    // Clicks it and returns once the bar has run the command.
    void Press(int id) const;
    // Waits until the bar's thread has handled everything queued so far.
    void Sync() const;

    RECT BarRect() const;
    bool Topmost(HWND window) const;
    bool Visible(int id) const;
    bool Checked(int id) const;
    // The window with the keyboard focus in the bar's thread.
    HWND Focus() const;

    // The bar's "接続に失敗しました" message box, when it is up (it is waited
    // for up to timeoutMs).
    HWND WaitForMessageBox(DWORD timeoutMs) const;
    // Every message box of the bar's thread open now.
    int OpenMessageBoxes() const;

  private:
    std::wstring folder_;
    std::unique_ptr<ChildProcess> process_;
    HWND bar_ = nullptr;
    HWND backdrop_ = nullptr;
    DWORD thread_ = 0;
};

// The rows a key Kanabar posts to the host gives: down and up, alone or
// inside Shift.
std::vector<KeyRow> Press(std::uint32_t code);
std::vector<KeyRow> ShiftPress(std::uint32_t code);

// Whether window lies at (left, top) with that size, once a move asked for
// without waiting has been made (waited for up to 5 s).
::testing::AssertionResult WindowAt(HWND window, int left, int top, int width, int height);
// Whether the display has that size, once a change has reached this process
// (Wine tells other processes of a mode change a moment later).
::testing::AssertionResult DisplayIs(int width, int height);

// The key messages the host got before a fence posted now: everything
// posted to it earlier, complete.
std::vector<KeyMessage> KeysBeforeFence(const StandinEmulator& host);

// The text and single button of a message box, for checking it.
std::wstring MessageBoxText(HWND box);
int ButtonCount(HWND box);
// Presses OK in a message box and waits for it to close.
void PressOk(HWND box);

} // namespace q17::test
