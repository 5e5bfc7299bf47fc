// The JIS kana keyboard layout, read backwards: which half-width katakana a
// key stands for, so that the stand-in can show typed kana as kana.
#pragma once

#include <windows.h>

namespace q17::standin {

// The half-width katakana (U+FF61 to U+FF9F) of the key on the JIS kana
// layout, with or without Shift; 0 for a key that carries none.
wchar_t KanaOfKey(WPARAM virtualKey, bool shift);

} // namespace q17::standin
