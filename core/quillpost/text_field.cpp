// The text field's key rules, one handler per message kind.
#include "core/quillpost/text_field.h"

#include "core/host/emulator_window.h"

namespace q17::quillpost {

namespace {

FieldStep Send(std::uint32_t message, std::uint32_t wParam, bool extended = false) {
    return {message, wParam, FieldAction::SendDirectKey, static_cast<std::uint8_t>(wParam),
            extended};
}

} // namespace

FieldStep TextFieldKeys::OnMessage(std::uint32_t message, std::uint32_t wParam,
                                   const std::function<bool()>& fieldIsEmpty) {
    switch (message) {
    case host::msg::KeyDown:
        return OnKeyDown(wParam);
    case host::msg::KeyUp:
        return OnKeyUp(wParam);
    case host::msg::Char:
        return OnChar(wParam, fieldIsEmpty);
    case host::msg::SetFocus:
    case host::msg::KillFocus:
        Clear();
        return {message, wParam};
    default:
        return {message, wParam};
    }
}

FieldStep TextFieldKeys::OnKeyDown(std::uint32_t wParam) {
    charSeen_ = enterSeen_ = backOnEmpty_ = false;
    if (wParam == host::vk::Left || wParam == host::vk::Right) {
        arrowDown_ = true;
    }
    if (wParam == host::vk::Up || wParam == host::vk::Down) {
        arrowDown_ = true;
        return {host::msg::Null, wParam}; // the combo box must not step through its list
    }
    return {host::msg::KeyDown, wParam};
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
    FieldStep pass{host::msg::KeyUp, wParam};
    switch (wParam) {
    case host::vk::Space:
        return charSeen_ ? Send(host::msg::KeyUp, wParam) : pass;
    case host::vk::Back:
        return backOnEmpty_ ? Send(host::msg::KeyUp, wParam) : pass;
    case host::vk::Return:
        return enterSeen_ ? FieldStep{host::msg::KeyUp, wParam, FieldAction::TypeText} : pass;
    case host::vk::Escape:
        return enterSeen_ ? Send(host::msg::KeyUp, wParam) : pass;
    case host::vk::Left:
    case host::vk::Up:
    case host::vk::Right:
    case host::vk::Down:
        return arrowDown_ ? Send(host::msg::KeyUp, wParam, true) : pass;
    default:
        return wParam >= host::vk::Numpad0 && wParam <= host::vk::Numpad9
                   ? Send(host::msg::KeyUp, wParam)
                   : pass;
    }
}

FieldStep TextFieldKeys::OnChar(std::uint32_t wParam, const std::function<bool()>& fieldIsEmpty) {
    charSeen_ = true;
    if (wParam == host::vk::Back && fieldIsEmpty()) {
        backOnEmpty_ = true;
    }
    if (wParam == host::vk::Return || wParam == host::vk::Escape) {
        enterSeen_ = true;
        return {host::msg::Char,
                host::vk::Tab}; // the control drops a Tab character: no insert, no beep
    }
    return {host::msg::Char, wParam};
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
