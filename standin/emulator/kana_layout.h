// The JIS keyboard read backwards: which half-width katakana (kana mode) or
// letter or sign (kana mode off) a key stands for, so that the stand-in can
// show what it was typed as the emulated machine would.
#pragma once

#include <windows.h>

namespace q17::standin {

// The half-width katakana (U+FF61 to U+FF9F) of the key on the JIS kana
// layout, with or without Shift; 0 for a key that carries none.
wchar_t KanaOfKey(WPARAM virtualKey, bool shift);

// The ASCII character that the key types on the JIS keyboard with kana mode
// off (its legends: letters, digits and signs; the yen key gives the yen
// sign), and the keypad's digits and signs in either mode; 0 for a key that
// types none.
wchar_t LetterOfKey(WPARAM virtualKey, bool shift);

} // namespace q17::standin
