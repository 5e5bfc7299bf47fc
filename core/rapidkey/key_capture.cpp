// Capture rules of the key capture dialog.
#include "core/rapidkey/key_capture.h"

#include <algorithm>

#include "core/rapidkey/profile_reader.h"

namespace q17::rapidkey {

namespace {

constexpr std::size_t kMaxKeyNameBytes = 15; // a 16-byte buffer
constexpr std::string_view kRightPrefix = "Right ";
constexpr std::string_view kCountSuffix = "\x8C\xC2"; // 個 in code page 932

} // namespace

bool CaptureKey(KeySet& keys, std::uint32_t virtualKey, std::uint32_t lParam) {
    if ((lParam & host::kWasDownBit) != 0) {
        return false;
    }
    auto code = static_cast<std::uint8_t>(virtualKey);
    if (std::find(keys.KeyCodes.begin(), keys.KeyCodes.end(), code) != keys.KeyCodes.end()) {
        return false;
    }
    keys.KeyCodes.push_back(code);
    keys.KeyBits.push_back(lParam & host::kScanAndExtendedBits);
    return true;
}

std::string TrimKeyName(std::string name) {
    name.resize(CutBytes(name, kMaxKeyNameBytes, TextForm::Cp932).size());
    std::size_t right = name.find(kRightPrefix);
    if (right != std::string::npos) {
        name.erase(right, kRightPrefix.size());
    }
    return name;
}

std::string KeyLine(const KeyNameSource& names, std::uint32_t keyBits) {
    std::string line(1, ' ');
    line.append(TrimKeyName(names.KeyName(keyBits)));
    return line;
}

std::string KeyCountText(std::size_t count) {
    std::string text = std::to_string(count);
    text.append(kCountSuffix.data(), kCountSuffix.size());
    return text;
}

} // namespace q17::rapidkey
