// The stand-in emulator's event log: one line per event, written and flushed
// at once, so that a test in another process can read it while it grows.
//
// Every line is "<usec> <KIND> <fields>\r\n". <usec> is the moment of the
// event in microseconds of QueryPerformanceCounter (the same clock for every
// process of the machine, see win::NowMicroseconds). Fields are "name=value" pairs
// (numbers in hex with "0x", or decimal) or one bare value:
//
//   READY hwnd=0x00010064 class=Q17 thread=36 display=1024x768 scroll=0
//                                     the window exists and takes messages
//   KEY WM_KEYDOWN w=0x54 l=0x00140001 scroll=0
//                                     a key message (WM_KEYDOWN, WM_KEYUP,
//                                     WM_SYSKEYDOWN, WM_SYSKEYUP, WM_CHAR)
//                                     with wParam, lParam and the window
//                                     thread's Scroll Lock toggle state then
//   SCROLL 1                          the thread's Scroll Lock toggle state
//                                     changed (polled every millisecond)
//   MOVE x=-3 y=-21 w=646 h=440 topmost=1 client_x=1 client_y=21 caption_bottom=2
//                                     the window rectangle or its topmost
//                                     state changed; where its client area
//                                     and the bottom edge of its caption
//                                     then lie on the screen
//   DISPLAY 640x480                   the display size changed
//   COMMAND id=0x9C4B                 a WM_COMMAND arrived (low word of wParam)
//   SETTINGS tab=1                    the settings window "設定" opened on tab 1
//   NOWAIT 1                          the settings window's no-wait box, as
//                                     applied by its OK button
//   MENUNOWAIT 1                      the "&No Wait" menu item's new check state
//   FOCUS 1 / FOCUS 0                 keyboard focus gained / lost
//   ACTIVATE 1 / ACTIVATE 0           window activated / deactivated
//   HANG ms=2000 / HANG forever       the window's thread stops pumping
//                                     messages for that long (--hang-after,
//                                     or a posted kHangMessage)
//   RESUME                            it pumps again
//   CLOSE                             the window is closing
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace q17::standin {

class EventLog {
  public:
    // An empty path logs nothing. The file is created anew.
    explicit EventLog(const std::wstring& path);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    bool is_open() const { return file_ != INVALID_HANDLE_VALUE; }

    // Writes one line: the timestamp, a space, the text, CR LF.
    void Write(const std::string& text);

  private:
    HANDLE file_ = INVALID_HANDLE_VALUE;
};

} // namespace q17::standin
