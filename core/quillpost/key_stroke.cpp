// Posting one key stroke.
#include "core/quillpost/key_stroke.h"

namespace q17::quillpost {

std::uint32_t KeyParamBase(TypingPort& port, std::uint8_t vk, bool extended) {
    return host::KeyBits(port.ScanCode(vk), extended);
}

void PostKeyStroke(TypingPort& port, std::int32_t waitMs, std::uint8_t vk, std::uint8_t actions,
                   bool extended) {
    PostKeyStrokeWithScan(port, waitMs, vk, port.ScanCode(vk), actions, extended);
}

void PostKeyStrokeWithScan(TypingPort& port, std::int32_t waitMs, std::uint8_t vk,
                           std::uint8_t scanCode, std::uint8_t actions, bool extended) {
    std::uint32_t base = host::KeyBits(scanCode, extended);
    if (actions & KeyPress) {
        port.PostKey(host::msg::KeyDown, vk, base | host::kFirstPressFlags);
        port.Sleep(2 * std::int64_t{waitMs});
    }
    if (actions & KeyRepeat) {
        port.PostKey(host::msg::KeyDown, vk, base | host::kRepeatFlags);
        port.Sleep(waitMs);
    }
    if (actions & KeyRelease) {
        port.PostKey(host::msg::KeyUp, vk, base | host::kReleaseFlags);
        port.Sleep(waitMs);
    }
}

} // namespace q17::quillpost
