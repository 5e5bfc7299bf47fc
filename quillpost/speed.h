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

// Ticks or unticks Q17's "速度調整省略(&N)" box and presses OK. False when
// the settings window or its first tab did not come within the time limit:
// then nothing more is sent.
bool SetDialogNoWait(HWND target, bool on);

// Sends the command of "&Screen" / "&No Wait" when its check state differs
// from on; nothing when the menu has no such item.
void SetMenuNoWait(HWND target, bool on);

} // namespace q17::quillpost
