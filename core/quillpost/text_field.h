// The text field's key rules: which key messages of its edit control type
// the field, send one key to the target at once, or are left to the field.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace q17::quillpost {

enum class FieldAction : std::uint8_t { None, TypeText, SendDirectKey };

// What to do with one message before passing it (changed) to the control.
struct FieldStep {
    std::uint32_t message;
    std::uint32_t wParam;
    FieldAction action = FieldAction::None;
    std::uint8_t vk = 0;   // for SendDirectKey
    bool extended = false; // for SendDirectKey
    friend bool operator==(const FieldStep&, const FieldStep&) = default;
};

// The four flags that join a character message to the key-up of the same
// stroke in the same field: the field gaining or losing the focus clears
// them, and so does the key-up that acts on them, so that a key-up whose
// stroke began elsewhere (a Return in the wait field moves the focus here on
// its key-down) or came again never types or sends anything.
class TextFieldKeys {
  public:
    // fieldIsEmpty is asked only for a Backspace character, before the
    // control deletes anything.
    FieldStep OnMessage(std::uint32_t message, std::uint32_t wParam,
                        const std::function<bool()>& fieldIsEmpty);

  private:
    FieldStep OnKeyDown(std::uint32_t wParam);
    FieldStep OnKeyUp(std::uint32_t wParam);
    FieldStep KeyUpStep(std::uint32_t wParam) const;
    FieldStep OnChar(std::uint32_t wParam, const std::function<bool()>& fieldIsEmpty);
    void Clear();

    bool charSeen_ = false;
    bool enterSeen_ = false;
    bool backOnEmpty_ = false;
    bool arrowDown_ = false;
};

// Whether a direct key may go: the open composition is at most one
// double-byte character (0 to 2 bytes; negative is an error) and the
// field's half-width text compares at most " " byte-wise.
bool DirectKeyAllowed(long compositionBytes, std::string_view halfText);

} // namespace q17::quillpost
