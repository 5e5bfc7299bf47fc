// Reading numbers from text, digit by digit.
#include "core/text/number.h"

#include <limits>

namespace q17::text {

namespace {

template <typename Char>
Digits ReadDigits(std::basic_string_view<Char> text, unsigned radix, std::uint64_t limit) {
    Digits digits;
    for (Char c : text) {
        int digit = DigitValue(static_cast<char32_t>(c));
        if (digit < 0 || static_cast<unsigned>(digit) >= radix) {
            break;
        }
        auto next = static_cast<unsigned>(digit);
        bool wraps = digits.value > (std::numeric_limits<std::uint64_t>::max() - next) / radix;
        digits.value = digits.value * radix + next;
        // Once beyond the limit, a longer run of digits only grows.
        digits.overflow = digits.overflow || wraps || digits.value > limit;
        ++digits.length;
    }
    return digits;
}

template <typename Char>
std::optional<std::uint64_t> WholeNumberOf(std::basic_string_view<Char> text, unsigned radix,
                                           std::uint64_t limit) {
    Digits digits = ReadDigits(text, radix, limit);
    if (text.empty() || digits.length != text.size() || digits.overflow) {
        return std::nullopt;
    }
    return digits.value;
}

template <typename Char> bool TakeSignOf(std::basic_string_view<Char>& text) {
    if (text.empty() || (text.front() != '+' && text.front() != '-')) {
        return false;
    }
    bool negative = text.front() == '-';
    text.remove_prefix(1);
    return negative;
}

template <typename Char> std::int32_t DecimalValueOf(std::basic_string_view<Char> text) {
    bool negative = TakeSignOf(text);
    constexpr std::uint64_t kMax = std::numeric_limits<std::int32_t>::max();
    std::uint64_t limit = negative ? kMax + 1 : kMax;
    Digits digits = LeadingDigits(text, 10, limit);
    std::int64_t magnitude = static_cast<std::int64_t>(digits.overflow ? limit : digits.value);
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

} // namespace

int DigitValue(char32_t c) {
    if (c >= '0' && c <= '9') {
        return static_cast<int>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<int>(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<int>(c - 'A' + 10);
    }
    return -1;
}

Digits LeadingDigits(std::string_view text, unsigned radix, std::uint64_t limit) {
    return ReadDigits(text, radix, limit);
}

Digits LeadingDigits(std::wstring_view text, unsigned radix, std::uint64_t limit) {
    return ReadDigits(text, radix, limit);
}

std::optional<std::uint64_t> WholeNumber(std::string_view text, unsigned radix,
                                         std::uint64_t limit) {
    return WholeNumberOf(text, radix, limit);
}

std::optional<std::uint64_t> WholeNumber(std::wstring_view text, unsigned radix,
                                         std::uint64_t limit) {
    return WholeNumberOf(text, radix, limit);
}

bool TakeSign(std::string_view& text) {
    return TakeSignOf(text);
}

bool TakeSign(std::wstring_view& text) {
    return TakeSignOf(text);
}

std::int32_t DecimalValue(std::string_view text) {
    return DecimalValueOf(text);
}

std::int32_t DecimalValue(std::wstring_view text) {
    return DecimalValueOf(text);
}

} // namespace q17::text
