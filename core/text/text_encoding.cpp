// UTF-8 and UTF-16LE decoding.
#include "core/text/text_encoding.h"

#include <cstdint>

namespace q17::text {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// One UTF-8 sequence at the start of bytes: its code point and length, or
// length 0 when it is malformed (one byte is then skipped).
struct Sequence {
    char32_t codePoint = 0;
    std::size_t length = 0;
};

Sequence ReadSequence(std::string_view bytes) {
    auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    std::uint8_t lead = byte(0);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || bytes.size() < length) {
        return {};
    }
    char32_t codePoint = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return {};
        }
        codePoint = codePoint << 6 | (byte(i) & 0x3F);
    }
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < kShortest[length] || codePoint > 0x10FFFF || surrogate) {
        return {};
    }
    return {codePoint, length};
}

void AppendUtf16(std::u16string& out, char32_t codePoint) {
    if (codePoint < 0x10000) {
        out.push_back(static_cast<char16_t>(codePoint));
        return;
    }
    codePoint -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
}

} // namespace

std::u16string DecodeUtf8(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        Sequence sequence = ReadSequence(bytes);
        if (sequence.length == 0) {
            out.push_back(kReplacement);
            bytes.remove_prefix(1);
            continue;
        }
        AppendUtf16(out, sequence.codePoint);
        bytes.remove_prefix(sequence.length);
    }
    return out;
}

std::u16string DecodeUtf16Le(std::string_view bytes) {
    std::u16string out(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<char16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                       static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8);
    }
    return out;
}

bool IsUtf8BeyondAscii(std::string_view bytes) {
    bool beyondAscii = false;
    while (!bytes.empty()) {
        Sequence sequence = ReadSequence(bytes);
        if (sequence.length == 0) {
            return false;
        }
        beyondAscii = beyondAscii || sequence.length > 1;
        bytes.remove_prefix(sequence.length);
    }
    return beyondAscii;
}

} // namespace q17::text
