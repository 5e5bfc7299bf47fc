// Reading the wait and filtering the wait field's keys.
#include "core/quillpost/wait_field.h"

#include <algorithm>

#include "core/host/emulator_window.h"
#include "core/text/number.h"

namespace q17::quillpost {

std::int32_t WaitFromText(std::wstring_view text) {
    return std::max(text::DecimalValue(text), kMinWaitMs);
}

std::uint32_t FilterWaitEditParam(std::uint32_t message, std::uint32_t wParam) {
    bool allowedKey = wParam == host::vk::Back || wParam == host::vk::Tab ||
                      wParam == host::vk::Return || (wParam >= '0' && wParam <= '9');
    if (message == host::msg::KeyDown && !allowedKey) {
        wParam = 0;
    }
    return wParam == host::vk::Return ? host::vk::Tab : wParam;
}

} // namespace q17::quillpost
