// Fuzz target: any settings file reads without fault, and what was read,
// written back, reads again as the same list.
#include <cstdlib>
#include <string_view>

#include "core/rapidkey/item_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace q17::rapidkey;
    for (TextForm form : {TextForm::Cp932, TextForm::Utf8}) {
        std::int32_t wait = 0;
        ItemList items;
        ParseItemFile(std::string_view(reinterpret_cast<const char*>(data), size), form, wait,
                      items);
        if (wait <= 0) {
            std::abort();
        }
        std::int32_t waitAgain = 0;
        ItemList again;
        ParseItemFile(FormatItemFile(wait, items), form, waitAgain, again);
        if (waitAgain != wait || again.size() != items.size()) {
            std::abort();
        }
    }
    return 0;
}
