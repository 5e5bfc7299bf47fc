// The wait field: the input method closed on entry, the wait applied on
// leaving, and its edit control's key filter.
#include <windows.h>

#include <imm.h>

#include <string>

#include "quillpost/typer_bar.h"

namespace q17::quillpost {

void TyperBar::WaitBoxEntered() {
    // The thread's shared input context: the wait is typed with the IME closed.
    HIMC context = ImmGetContext(textBox_);
    ImmSetOpenStatus(context, FALSE);
    ImmReleaseContext(textBox_, context);
}

void TyperBar::ApplyWait() {
    wchar_t text[64] = {};
    GetWindowTextW(waitBox_, text, 64);
    waitMs_ = WaitFromText(text);
    SetWindowTextW(waitBox_, std::to_wstring(waitMs_).c_str());
}

void TyperBar::HookWaitEdit() {
    if (waitEdit_ != nullptr) {
        return;
    }
    waitEdit_ = HookComboEdit(waitBox_, &WaitEditHook);
}

// Return acts as Tab: it moves the focus on, which leaves the field and
// applies the wait.
LRESULT CALLBACK TyperBar::WaitEditHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR id, DWORD_PTR barData) {
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, &WaitEditHook, id);
        return DefSubclassProc(window, message, wParam, lParam);
    }
    auto filtered =
        static_cast<WPARAM>(FilterWaitEditParam(message, static_cast<std::uint32_t>(wParam)));
    if (message == WM_CHAR && filtered == VK_TAB) {
        return 0; // a Tab character is never inserted: no edit, no beep
    }
    LRESULT result = DefSubclassProc(window, message, filtered, lParam);
    if (message == WM_KEYDOWN && wParam == VK_RETURN) {
        reinterpret_cast<TyperBar*>(barData)->MoveFocus(false);
    }
    return result;
}

} // namespace q17::quillpost
