// Line splitting and the per-character half-width form.
#include "core/quillpost/listing_text.h"

#include "core/kana/half_width.h"

namespace q17::quillpost {

namespace {

HalfChar OneByte(std::uint32_t byte) {
    HalfChar half;
    half.bytes[0] = static_cast<char>(byte);
    half.size = 1;
    return half;
}

// The code page 932 code of a full-width kana or kana sign; 0 for others.
std::uint16_t Cp932Kana(char32_t ch) {
    if (ch >= 0x3041 && ch <= 0x3093) { // hiragana, contiguous from ぁ
        return static_cast<std::uint16_t>(0x829F + (ch - 0x3041));
    }
    if (ch >= 0x30A1 && ch <= 0x30DF) { // katakana ァ to ミ
        return static_cast<std::uint16_t>(0x8340 + (ch - 0x30A1));
    }
    if (ch >= 0x30E0 && ch <= 0x30F6) { // katakana ム to ヶ, after the gap at 0x837F
        return static_cast<std::uint16_t>(0x8380 + (ch - 0x30E0));
    }
    switch (ch) {
    case 0x3094: // ゔ is typed as ヴ
        return 0x8394;
    case 0x3001:
        return 0x8141; // 、
    case 0x3002:
        return 0x8142; // 。
    case 0x30FB:
        return 0x8145; // ・
    case 0x309B:
    case 0x3099:       // the combining form
        return 0x814A; // ゛
    case 0x309C:
    case 0x309A:
        return 0x814B; // ゜
    case 0x30FC:
        return 0x815B; // ー
    case 0x300C:
        return 0x8175; // 「
    case 0x300D:
        return 0x8176; // 」
    default:
        return 0;
    }
}

HalfChar KanaHalfWidth(std::uint16_t code) {
    const char full[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    std::string_view result = kana::CharToHalfWidth(std::string_view(full, 2));
    HalfChar half;
    for (char byte : result) {
        half.bytes[half.size++] = byte;
    }
    return half;
}

} // namespace

HalfChar ListingHalfWidth(char32_t ch) {
    if (ch == '\t' || ch == 0x3000) {
        return OneByte(' ');
    }
    if (ch >= 0x20 && ch <= 0x7E) {
        return OneByte(ch);
    }
    if (ch >= 0xFF01 && ch <= 0xFF5E) { // full-width ASCII
        return OneByte(ch - 0xFF01 + 0x21);
    }
    if (ch == 0x00A5 || ch == 0xFFE5) { // ¥ and ￥: the yen key's 0x5C
        return OneByte(0x5C);
    }
    if (ch == 0x2018 || ch == 0x2019) { // ‘ ’
        return OneByte('\'');
    }
    if (ch == 0x201C || ch == 0x201D) { // “ ”
        return OneByte('"');
    }
    if (ch >= 0xFF61 && ch <= 0xFF9F) { // half-width katakana
        return OneByte(ch - 0xFF61 + 0xA1);
    }
    if (ch == 0x30F7 || ch == 0x30FA) { // ヷ ヺ: ﾜ and ｦ voiced
        HalfChar half = OneByte(ch == 0x30F7 ? 0xDC : 0xA6);
        half.bytes[half.size++] = static_cast<char>(0xDE);
        return half;
    }
    if (std::uint16_t code = Cp932Kana(ch)) {
        return KanaHalfWidth(code);
    }
    return {};
}

bool ListingLines::Next(std::u16string_view& line) {
    if (rest_.empty()) {
        return false;
    }
    std::size_t end = rest_.find_first_of(u"\r\n");
    if (end == std::u16string_view::npos) {
        line = rest_;
        rest_ = {};
        return true;
    }
    line = rest_.substr(0, end);
    bool crLf = rest_[end] == u'\r' && end + 1 < rest_.size() && rest_[end + 1] == u'\n';
    rest_.remove_prefix(end + (crLf ? 2 : 1));
    return true;
}

} // namespace q17::quillpost
