// Switching an emulator's no-wait (full-speed) setting through its own user
// interface: Q17's settings window, or NP2's and Xmill's "&No Wait" menu item.
#pragma once

#include <windows.h>

#include <cstdint>

namespace q17::quillpost {

inline constexpr std::uint8_t kNoMenuPos = 255;

// The position of the item whose text (at most 15 characters read) equals
// text exactly, "&" included; kNoMenuPos when there is none or no menu.
std::uint8_t FindMenuPos(HMENU menu, const wchar_t* text);

// Ticks or unticks Q17's "速度調整省略(&N)" box and presses OK, within the
// settings drive's 5 s even when Q17 stops answering. False when it gave
// up (then the settings window, if it came, is shown again).
bool SetDialogNoWait(HWND target, bool on);

// Sends the command of "&Screen" / "&No Wait" when its check state differs
// from on, waiting 5 s at most for the emulator to take it; nothing when
// the menu has no such item.
void SetMenuNoWait(HWND target, bool on);

} // namespace q17::quillpost
