// Reading the wait and filtering the wait field's keys.
#include "core/quillpost/wait_field.h"

#include "core/quillpost/typing_port.h"
#include "core/text/number.h"

#include <algorithm>

namespace q17::quillpost {

std::int32_t WaitFromText(std::wstring_view text) {
    return std::max(text::DecimalValue(text), kMinWaitMs);
}

std::uint32_t FilterWaitEditParam(std::uint32_t message, std::uint32_t wParam) {
    bool allowedKey =
        wParam == 8 || wParam == 9 || wParam == 13 || (wParam >= '0' && wParam <= '9');
    if (message == msg::KeyDown && !allowedKey) {
        wParam = 0;
    }
    return wParam == 13 ? 9 : wParam;
}

} // namespace q17::quillpost
