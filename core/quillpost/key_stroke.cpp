// Posting one key stroke.
#include "core/quillpost/key_stroke.h"

namespace q17::quillpost {

std::uint32_t KeyParamBase(TypingPort& port, std::uint8_t vk, bool extended) {
    return (std::uint32_t{port.ScanCode(vk)} << 16) | (extended ? 1u << 24 : 0u);
}

void PostKeyStroke(TypingPort& port, std::int32_t waitMs, std::uint8_t vk, std::uint8_t actions,
                   bool extended) {
    std::uint32_t base = KeyParamBase(port, vk, extended);
    if (actions & KeyPress) {
        port.PostKey(msg::KeyDown, vk, base | 0x00000001u);
        port.Sleep(2 * std::int64_t{waitMs});
    }
    if (actions & KeyRepeat) {
        port.PostKey(msg::KeyDown, vk, base | 0x40000001u);
        port.Sleep(waitMs);
    }
    if (actions & KeyRelease) {
        port.PostKey(msg::KeyUp, vk, base | 0xC0000001u);
        port.Sleep(waitMs);
    }
}

} // namespace q17::quillpost
