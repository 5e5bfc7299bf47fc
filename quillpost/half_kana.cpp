// Katakana and half-width mapping with LCMapStringW in the Japanese locale,
// and the composition's length in code page 932.
#include "quillpost/half_kana.h"

#include <windows.h>

#include <imm.h>

#include "win/text.h"

namespace q17::quillpost {

namespace {

constexpr LCID kJapanese = 0x0411;

// An empty result when the mapping fails.
std::wstring MapString(std::wstring_view text, DWORD flags) {
    if (text.empty()) {
        return {};
    }
    int size = static_cast<int>(text.size());
    int n = LCMapStringW(kJapanese, flags, text.data(), size, nullptr, 0);
    if (n <= 0) {
        return {};
    }
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    n = LCMapStringW(kJapanese, flags, text.data(), size, out.data(), n);
    out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return out;
}

} // namespace

std::string ToHalfKana(std::wstring_view text) {
    std::wstring katakana = MapString(text, LCMAP_KATAKANA);
    return win::ToCp932Marked(MapString(katakana, LCMAP_HALFWIDTH));
}

LONG CompositionBytes(HIMC context) {
    LONG size = ImmGetCompositionStringW(context, GCS_COMPSTR, nullptr, 0);
    if (size <= 0) {
        return size;
    }
    std::wstring text(static_cast<std::size_t>(size) / sizeof(wchar_t), L'\0');
    ImmGetCompositionStringW(context, GCS_COMPSTR, text.data(), static_cast<DWORD>(size));
    return static_cast<LONG>(win::ToCp932Marked(text).size());
}

} // namespace q17::quillpost
