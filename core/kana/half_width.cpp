// The half-width table, built at compile time from the kana syllabary in code
// page 932 order, and the text conversion over it.
#include "core/kana/half_width.h"

#include <algorithm>

#include "core/kana/shift_jis.h"

namespace q17::kana {

namespace {

// The half-width form of each kana sound in code page 932 order, from ぁ/ァ to
// ん/ン: the hiragana run from 0x829F, the katakana run from 0x8340 (skipping
// 0x837F). ゎ, ゐ and ゑ have no half-width form.
constexpr JisBytes kSounds[] = {
    Jis(u8"ｧ"),  Jis(u8"ｱ"),  Jis(u8"ｨ"),  Jis(u8"ｲ"),  Jis(u8"ｩ"),  Jis(u8"ｳ"), // ぁあぃいぅう
    Jis(u8"ｪ"),  Jis(u8"ｴ"),  Jis(u8"ｫ"),  Jis(u8"ｵ"),                           // ぇえぉお
    Jis(u8"ｶ"),  Jis(u8"ｶﾞ"), Jis(u8"ｷ"),  Jis(u8"ｷﾞ"), Jis(u8"ｸ"),  Jis(u8"ｸﾞ"), // かがきぎくぐ
    Jis(u8"ｹ"),  Jis(u8"ｹﾞ"), Jis(u8"ｺ"),  Jis(u8"ｺﾞ"),                           // けげこご
    Jis(u8"ｻ"),  Jis(u8"ｻﾞ"), Jis(u8"ｼ"),  Jis(u8"ｼﾞ"), Jis(u8"ｽ"),  Jis(u8"ｽﾞ"), // さざしじすず
    Jis(u8"ｾ"),  Jis(u8"ｾﾞ"), Jis(u8"ｿ"),  Jis(u8"ｿﾞ"),                           // せぜそぞ
    Jis(u8"ﾀ"),  Jis(u8"ﾀﾞ"), Jis(u8"ﾁ"),  Jis(u8"ﾁﾞ"), Jis(u8"ｯ"),  Jis(u8"ﾂ"), // ただちぢっつ
    Jis(u8"ﾂﾞ"), Jis(u8"ﾃ"),  Jis(u8"ﾃﾞ"), Jis(u8"ﾄ"),  Jis(u8"ﾄﾞ"),             // づてでとど
    Jis(u8"ﾅ"),  Jis(u8"ﾆ"),  Jis(u8"ﾇ"),  Jis(u8"ﾈ"),  Jis(u8"ﾉ"),              // なにぬねの
    Jis(u8"ﾊ"),  Jis(u8"ﾊﾞ"), Jis(u8"ﾊﾟ"), Jis(u8"ﾋ"),  Jis(u8"ﾋﾞ"), Jis(u8"ﾋﾟ"), // はばぱひびぴ
    Jis(u8"ﾌ"),  Jis(u8"ﾌﾞ"), Jis(u8"ﾌﾟ"), Jis(u8"ﾍ"),  Jis(u8"ﾍﾞ"), Jis(u8"ﾍﾟ"), // ふぶぷへべぺ
    Jis(u8"ﾎ"),  Jis(u8"ﾎﾞ"), Jis(u8"ﾎﾟ"),                                        // ほぼぽ
    Jis(u8"ﾏ"),  Jis(u8"ﾐ"),  Jis(u8"ﾑ"),  Jis(u8"ﾒ"),  Jis(u8"ﾓ"),               // まみむめも
    Jis(u8"ｬ"),  Jis(u8"ﾔ"),  Jis(u8"ｭ"),  Jis(u8"ﾕ"),  Jis(u8"ｮ"),  Jis(u8"ﾖ"), // ゃやゅゆょよ
    Jis(u8"ﾗ"),  Jis(u8"ﾘ"),  Jis(u8"ﾙ"),  Jis(u8"ﾚ"),  Jis(u8"ﾛ"),              // らりるれろ
    {},          Jis(u8"ﾜ"),  {},          {},          Jis(u8"ｦ"),  Jis(u8"ﾝ"), // ゎわゐゑをん
};
constexpr int kSoundCount = 83;
static_assert(std::size(kSounds) == kSoundCount);

constexpr std::uint16_t kHiraganaFirst = 0x829F; // ぁ
constexpr std::uint16_t kKatakanaFirst = 0x8340; // ァ
constexpr std::uint16_t kVu = 0x8394;            // ヴ
constexpr JisBytes kVuResult = Jis(u8"ｳﾞ");

// Katakana codes skip 0x837F, which is no trail byte.
constexpr std::uint16_t KatakanaCode(int sound) {
    std::uint16_t code = static_cast<std::uint16_t>(kKatakanaFirst + sound);
    return code >= 0x837F ? static_cast<std::uint16_t>(code + 1) : code;
}

struct Mark {
    std::uint16_t code;
    JisBytes result;
};

constexpr Mark kMarks[] = {
    {0x8140, {{' '}, 1}}, // full-width space
    {0x814A, Jis(u8"ﾞ")}, {0x814B, Jis(u8"ﾟ")}, {0x815B, Jis(u8"ｰ")}, {0x8141, Jis(u8"､")},
    {0x8142, Jis(u8"｡")}, {0x8145, Jis(u8"･")}, {0x8175, Jis(u8"｢")}, {0x8176, Jis(u8"｣")},
    {0x8196, {{'*'}, 1}}, {0x817B, {{'+'}, 1}}, {0x8143, {{','}, 1}}, {0x8144, {{'.'}, 1}},
    {0x817C, {{'-'}, 1}}, {0x815E, {{'/'}, 1}},
};
constexpr std::uint16_t kDigitZero = 0x824F; // ０

// Storage for the digits' one-byte results.
constexpr char kDigits[] = "0123456789";

constexpr std::string_view View(const JisBytes& bytes) {
    return std::string_view(bytes.bytes, bytes.size);
}

constexpr std::array<HalfWidthEntry, 186> BuildTable() {
    std::array<HalfWidthEntry, 186> table{};
    std::size_t n = 0;
    for (const Mark& mark : kMarks) {
        table[n++] = {mark.code, View(mark.result)};
    }
    for (int digit = 0; digit < 10; ++digit) {
        table[n++] = {static_cast<std::uint16_t>(kDigitZero + digit),
                      std::string_view(kDigits + digit, 1)};
    }
    for (int sound = 0; sound < kSoundCount; ++sound) {
        if (kSounds[sound].size == 0) {
            continue;
        }
        table[n++] = {static_cast<std::uint16_t>(kHiraganaFirst + sound), View(kSounds[sound])};
        table[n++] = {KatakanaCode(sound), View(kSounds[sound])};
    }
    table[n++] = {kVu, View(kVuResult)};
    if (n != table.size()) {
        throw "the half-width table has the wrong number of entries";
    }
    std::sort(table.begin(), table.end(),
              [](const HalfWidthEntry& a, const HalfWidthEntry& b) { return a.code < b.code; });
    return table;
}

} // namespace

constinit const std::array<HalfWidthEntry, 186> HalfWidthTable = BuildTable();

std::string_view CharToHalfWidth(std::string_view ch) {
    if (ch.size() != 2) {
        return {};
    }
    auto code = static_cast<std::uint16_t>(static_cast<std::uint8_t>(ch[0]) << 8 |
                                           static_cast<std::uint8_t>(ch[1]));
    auto it = std::lower_bound(
        HalfWidthTable.begin(), HalfWidthTable.end(), code,
        [](const HalfWidthEntry& entry, std::uint16_t key) { return entry.code < key; });
    return it != HalfWidthTable.end() && it->code == code ? it->result : std::string_view{};
}

std::string StrToHalfWidth(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsLeadByte(static_cast<std::uint8_t>(text[i]))) {
            result += CharToHalfWidth(text.substr(i, 2));
            ++i; // the trail byte, if any, is consumed
        } else {
            result += text[i];
        }
    }
    return result;
}

} // namespace q17::kana
