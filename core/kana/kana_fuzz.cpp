// Fuzz target: any bytes through the half-width conversion, the key lookup
// and the settings number parser; checks what must hold for every input.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/kana/half_width.h"
#include "core/kana/kana_keys.h"
#include "core/kana/shift_jis.h"
#include "core/kanabar/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string halfWidth = q17::kana::StrToHalfWidth(text);
    if (halfWidth.size() > text.size()) {
        std::abort();
    }
    for (char ch : halfWidth) {
        if (q17::kana::IsLeadByte(static_cast<std::uint8_t>(ch))) {
            std::abort(); // every lead byte was consumed with its trail byte
        }
        q17::kana::HalfWidthToKey(std::string_view(&ch, 1));
    }
    q17::kanabar::ParseSettingInt(text, 0);
    return 0;
}
