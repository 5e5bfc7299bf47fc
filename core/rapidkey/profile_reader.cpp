// Parsing of private-profile text and lookups in it.
#include "core/rapidkey/profile_reader.h"

#include "core/text/number.h"

namespace q17::rapidkey {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool IsLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Text up to its first NUL byte: the platform's strings end there.
std::string_view UpToNul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

std::string_view Unquote(std::string_view value) {
    if (value.size() > 1 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// The byte starts a double-byte code page 932 character; a UTF-8 text has
// none, as its bytes beyond ASCII are never ASCII letters.
bool StartsDoubleByte(unsigned char c, TextForm form) {
    return form == TextForm::Cp932 && IsLeadByte(c);
}

// The bytes of the character that starts at text[at]; a byte that starts
// no UTF-8 character counts as one.
std::size_t CharacterBytes(std::string_view text, std::size_t at, TextForm form) {
    auto c = static_cast<unsigned char>(text[at]);
    if (form == TextForm::Cp932) {
        return IsLeadByte(c) ? 2 : 1;
    }
    if (c < 0xC0) {
        return 1;
    }
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        ++end;
    }
    return end - at;
}

} // namespace

std::string FoldCase(std::string_view name, TextForm form) {
    std::string folded(name);
    for (std::size_t i = 0; i < folded.size(); ++i) {
        auto c = static_cast<unsigned char>(folded[i]);
        if (StartsDoubleByte(c, form)) {
            ++i;
        } else if (c >= 'A' && c <= 'Z') {
            folded[i] = static_cast<char>(c - 'A' + 'a');
        }
    }
    return folded;
}

std::string_view CutBytes(std::string_view value, std::size_t maxBytes, TextForm form) {
    if (value.size() <= maxBytes) {
        return value;
    }
    std::size_t end = 0;
    while (end < maxBytes) {
        std::size_t width = CharacterBytes(value, end, form);
        if (end + width > maxBytes) {
            break;
        }
        end += width;
    }
    return value.substr(0, end);
}

std::int32_t ProfileInteger(std::string_view text) {
    text = Trim(text);
    bool negative = text::TakeSign(text);
    unsigned base = 10;
    if (text.size() >= 2 && text[0] == '0') {
        switch (text[1]) {
        case 'x':
        case 'X':
            base = 16;
            break;
        case 'o':
        case 'O':
            base = 8;
            break;
        case 'b':
        case 'B':
            base = 2;
            break;
        default:
            break;
        }
        if (base != 10) {
            text.remove_prefix(2);
        }
    }
    // Digits beyond 32 bits wrap around, as the platform's reader does.
    auto value = static_cast<std::uint32_t>(text::LeadingDigits(text, base, UINT32_MAX).value);
    return static_cast<std::int32_t>(negative ? 0u - value : value);
}

ProfileReader::ProfileReader(std::string_view text, TextForm form) : form_(form) {
    std::vector<Entry>* current = nullptr; // keys before the first section are ignored
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty()) {
            continue;
        }
        std::size_t close = line.rfind(']');
        if (line.front() == '[' && close != std::string_view::npos && close > 0) {
            std::string name(UpToNul(line.substr(1, close - 1)));
            firstOf_.try_emplace(FoldCase(name, form_), entries_.size());
            current = &entries_.emplace_back();
            if (!name.empty()) { // a nameless section is not listed
                names_.push_back(std::move(name));
            }
            continue;
        }
        std::size_t equals = line.find('=');
        if (current == nullptr || equals == std::string_view::npos) {
            continue;
        }
        current->push_back(Entry{FoldCase(UpToNul(Trim(line.substr(0, equals))), form_),
                                 std::string(UpToNul(Trim(line.substr(equals + 1))))});
    }
}

std::optional<std::string> ProfileReader::String(std::string_view section, std::string_view key,
                                                 std::size_t maxBytes) const {
    auto found = firstOf_.find(FoldCase(section, form_));
    if (found == firstOf_.end()) {
        return std::nullopt;
    }
    std::string folded = FoldCase(key, form_);
    for (const Entry& entry : entries_[found->second]) {
        if (entry.key == folded) {
            return std::string(CutBytes(Unquote(entry.value), maxBytes, form_));
        }
    }
    return std::nullopt;
}

std::int32_t ProfileReader::Integer(std::string_view section, std::string_view key,
                                    std::int32_t fallback) const {
    std::optional<std::string> value = String(section, key, SIZE_MAX);
    if (!value || value->empty()) {
        return fallback;
    }
    return ProfileInteger(*value);
}

} // namespace q17::rapidkey
