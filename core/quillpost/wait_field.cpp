// Reading the wait and filtering the wait field's keys.
#include "core/quillpost/wait_field.h"

#include "core/quillpost/typing_port.h"

#include <algorithm>
#include <limits>

namespace q17::quillpost {

std::int32_t WaitFromText(std::wstring_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) {
        negative = text[i] == L'-';
        ++i;
    }
    constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        value = std::min(value * 10 + (text[i] - L'0'), kLimit);
    }
    if (negative) {
        value = -value;
    }
    return static_cast<std::int32_t>(std::max<std::int64_t>(value, kMinWaitMs));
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
