// The clipboard's text, set for the tests that paste.
#include "tests/support/clipboard.h"

#include <windows.h>

#include <algorithm>

namespace q17::test {

bool SetClipboardText(const std::wstring& text) {
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (data == nullptr) {
        return false;
    }
    auto* chars = static_cast<wchar_t*>(GlobalLock(data));
    std::copy(text.c_str(), text.c_str() + text.size() + 1, chars);
    GlobalUnlock(data);
    // Once stored, the data belongs to the clipboard; otherwise it is ours.
    bool stored = false;
    if (OpenClipboard(nullptr)) {
        stored = EmptyClipboard() && SetClipboardData(CF_UNICODETEXT, data) != nullptr;
        CloseClipboard();
    }
    if (!stored) {
        GlobalFree(data);
    }
    return stored;
}

} // namespace q17::test
