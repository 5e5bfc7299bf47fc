// Fuzz target: any key-list text decodes without fault, within 256 keys,
// and the decoded set's text decodes to the same keys.
#include <cstdlib>
#include <string_view>

#include "core/rapidkey/key_list.h"

namespace {

class PlainScanCodes : public q17::rapidkey::ScanCodeMap {
  public:
    std::uint8_t ScanCode(std::uint8_t vk) const override {
        return static_cast<std::uint8_t>(vk ^ 0x5A);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace q17::rapidkey;
    PlainScanCodes scans;
    KeySet keys;
    DecodeKeyList(std::string_view(reinterpret_cast<const char*>(data), size), scans, keys);
    if (keys.KeyCodes.size() > kMaxKeys || keys.KeyBits.size() != keys.KeyCodes.size()) {
        std::abort();
    }
    KeySet again;
    DecodeKeyList(EncodeKeyList(keys), scans, again);
    if (again.KeyCodes != keys.KeyCodes || again.KeyBits != keys.KeyBits) {
        std::abort();
    }
    return 0;
}
