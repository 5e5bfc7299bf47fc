// The clipboard's text, set as a program the user copied from sets it.
#pragma once

#include <string>

namespace q17::test {

// Puts text on the clipboard as CF_UNICODETEXT, replacing what it held;
// false when the clipboard could not be opened or the text not stored.
bool SetClipboardText(const std::wstring& text);

} // namespace q17::test
