// The text field: the input method opened on entry, its edit control's keys
// (type the field, or send one key at once), and the list of sent texts.
#include <windows.h>

#include <imm.h>

#include <vector>

#include "core/quillpost/key_stroke.h"
#include "core/quillpost/sent_texts.h"
#include "core/quillpost/type_text.h"
#include "quillpost/half_kana.h"
#include "quillpost/typer_bar.h"
#include "quillpost/win32_typing_port.h"
#include "win/foreign_window.h"
#include "win/list_box.h"
#include "win/scoped.h"

namespace q17::quillpost {

void TyperBar::HookTextEdit() {
    if (textEdit_ != nullptr) {
        return;
    }
    textEdit_ = HookComboEdit(textBox_, &TextEditHook);
}

LRESULT CALLBACK TyperBar::TextEditHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR id, DWORD_PTR barData) {
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, &TextEditHook, id);
        return DefSubclassProc(window, message, wParam, lParam);
    }
    auto* bar = reinterpret_cast<TyperBar*>(barData);
    if (message == WM_PASTE && bar->PasteListing()) {
        return 0;
    }
    FieldStep step = bar->textKeys_.OnMessage(message, static_cast<std::uint32_t>(wParam),
                                              [bar] { return bar->TextBoxText().empty(); });
    if (step.action == FieldAction::TypeText) {
        bar->TypeText();
    } else if (step.action == FieldAction::SendDirectKey) {
        bar->SendDirectKey(step.vk, step.extended);
    }
    if (step.message == WM_CHAR && step.wParam == VK_TAB) {
        return 0; // a Tab character is never inserted: no edit, no beep
    }
    return DefSubclassProc(window, step.message, step.wParam, lParam);
}

void TyperBar::TextBoxEntered() {
    HIMC context = ImmGetContext(textBox_);
    ImmSetOpenStatus(context, TRUE);
    ImmReleaseContext(textBox_, context);
}

std::wstring TyperBar::TextBoxText() const {
    return win::WindowText(textBox_);
}

void TyperBar::ClearTextBox() {
    win::ComboBox(textBox_).Select(0);
}

// Attaching to the target and moving the focus into it wait for its thread,
// so a busy target is waited for first; one that the system counts as hung
// (or comes to while it is waited for) is treated as missing.
void TyperBar::TypeText() {
    if (ListingTyping() || !EnsureTarget() || !win::WaitForAnswer(targetHandle_)) {
        return;
    }
    std::wstring field = TextBoxText();
    std::string halfText = ToHalfKana(field);
    win::TimerResolution1ms resolution;
    Win32TypingPort port(targetHandle_, hwnd(), textBox_, heldInput_);
    sending_ = true;
    quillpost::TypeText(port,
                        {static_cast<TargetKind>(targetIndex_), waitMs_, field.empty(), halfText});
    sending_ = false;
    if (!field.empty()) {
        RememberText(field);
    }
    ClearTextBox();
    PostHeldInput();
}

void TyperBar::PostHeldInput() {
    if (!heldInput_.empty() && !heldInputPosted_) {
        heldInputPosted_ = PostMessageW(hwnd(), kHandleHeldInput, 0, 0) != FALSE;
    }
}

// Handled one at a time from the queue, so that the characters a key-down
// gives come before the next key, as in the message loop. A key goes where
// the focus is now (a click before it may have moved it), with its own key
// state (Shift).
void TyperBar::HandleHeldInput() {
    heldInputPosted_ = false;
    if (heldInput_.empty()) {
        return;
    }
    HeldMessage held = heldInput_.front();
    heldInput_.pop_front();
    MSG& message = held.message;
    if (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST) {
        SetKeyboardState(held.keys.data());
        if (GetFocus() != nullptr) {
            message.hwnd = GetFocus();
        }
    }
    if (!HandleTabKey(message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    PostHeldInput();
}

void TyperBar::RememberText(const std::wstring& text) {
    win::ComboBox box(textBox_);
    std::vector<std::wstring> entries;
    for (int i = 0, count = box.Count(); i < count; ++i) {
        entries.push_back(box.Text(i));
    }
    RememberPlan plan = PlanRemember(entries, text);
    if (plan.dropOldest) {
        box.Delete(static_cast<int>(kMaxListEntries) - 1);
    }
    if (plan.insert) {
        box.Insert(1, text.c_str());
    }
}

void TyperBar::SendDirectKey(std::uint8_t vk, bool extended) {
    if (ListingTyping()) {
        return;
    }
    HIMC context = ImmGetContext(textBox_);
    if (DirectKeyAllowed(CompositionBytes(context), ToHalfKana(TextBoxText()))) {
        ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_CANCEL, 0);
        win::TimerResolution1ms resolution;
        SetForegroundWindow(targetHandle_);
        Sleep(static_cast<DWORD>(waitMs_));
        Win32TypingPort port(targetHandle_, hwnd(), textBox_, heldInput_);
        PostKeyStroke(port, waitMs_, vk, KeyPress | KeyRelease, extended);
        ClearTextBox();
        SetForegroundWindow(hwnd());
        SetFocus(textBox_); // the next key comes from the field again
    }
    ImmReleaseContext(textBox_, context);
}

} // namespace q17::quillpost
