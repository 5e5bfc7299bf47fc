// The text field's key rules, one handler per message kind.
#include "core/quillpost/text_field.h"

#include "core/quillpost/typing_port.h"

namespace q17::quillpost {

namespace {

constexpr std::uint32_t kBack = 0x08, kTab = 0x09, kReturn = 0x0D, kEscape = 0x1B, kSpace = 0x20;
constexpr std::uint32_t kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28;
constexpr std::uint32_t kNumpad0 = 0x60, kNumpad9 = 0x69;

FieldStep Send(std::uint32_t message, std::uint32_t wParam, bool extended = false) {
    return {message, wParam, FieldAction::SendDirectKey, static_cast<std::uint8_t>(wParam),
            extended};
}

} // namespace

FieldStep TextFieldKeys::OnMessage(std::uint32_t message, std::uint32_t wParam,
                                   const std::function<bool()>& fieldIsEmpty) {
    switch (message) {
    case msg::KeyDown:
        return OnKeyDown(wParam);
    case msg::KeyUp:
        return OnKeyUp(wParam);
    case msg::Char:
        return OnChar(wParam, fieldIsEmpty);
    case msg::SetFocus:
    case msg::KillFocus:
        Clear();
        return {message, wParam};
    default:
        return {message, wParam};
    }
}

FieldStep TextFieldKeys::OnKeyDown(std::uint32_t wParam) {
    charSeen_ = enterSeen_ = backOnEmpty_ = false;
    if (wParam == kLeft || wParam == kRight) {
        arrowDown_ = true;
    }
    if (wParam == kUp || wParam == kDown) {
        arrowDown_ = true;
        return {msg::Null, wParam}; // the combo box must not step through its list
    }
    return {msg::KeyDown, wParam};
}

void TextFieldKeys::Clear() {
    charSeen_ = enterSeen_ = backOnEmpty_ = arrowDown_ = false;
}

FieldStep TextFieldKeys::OnKeyUp(std::uint32_t wParam) {
    FieldStep step = KeyUpStep(wParam);
    if (step.action != FieldAction::None) {
        Clear();
    }
    return step;
}

FieldStep TextFieldKeys::KeyUpStep(std::uint32_t wParam) const {
    FieldStep pass{msg::KeyUp, wParam};
    switch (wParam) {
    case kSpace:
        return charSeen_ ? Send(msg::KeyUp, wParam) : pass;
    case kBack:
        return backOnEmpty_ ? Send(msg::KeyUp, wParam) : pass;
    case kReturn:
        return enterSeen_ ? FieldStep{msg::KeyUp, wParam, FieldAction::TypeText} : pass;
    case kEscape:
        return enterSeen_ ? Send(msg::KeyUp, wParam) : pass;
    case kLeft:
    case kUp:
    case kRight:
    case kDown:
        return arrowDown_ ? Send(msg::KeyUp, wParam, true) : pass;
    default:
        return wParam >= kNumpad0 && wParam <= kNumpad9 ? Send(msg::KeyUp, wParam) : pass;
    }
}

FieldStep TextFieldKeys::OnChar(std::uint32_t wParam, const std::function<bool()>& fieldIsEmpty) {
    charSeen_ = true;
    if (wParam == kBack && fieldIsEmpty()) {
        backOnEmpty_ = true;
    }
    if (wParam == kReturn || wParam == kEscape) {
        enterSeen_ = true;
        return {msg::Char, kTab}; // the control drops a Tab character: no insert, no beep
    }
    return {msg::Char, wParam};
}

bool DirectKeyAllowed(long compositionBytes, std::string_view halfText) {
    if (compositionBytes < 0 || compositionBytes > 2) {
        return false;
    }
    // Byte-wise, unsigned, a prefix being less: in practice an empty field
    // or a single space.
    if (halfText.empty()) {
        return true;
    }
    auto first = static_cast<unsigned char>(halfText[0]);
    return first < ' ' || (first == ' ' && halfText.size() == 1);
}

} // namespace q17::quillpost
