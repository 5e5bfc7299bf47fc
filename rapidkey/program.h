// What all of Rapidkey's windows share: the current key set, the pause of
// ordered sets, and the platform services the core asks for.
#pragma once

#include <cstdint>
#include <string>

#include "core/rapidkey/item_file.h"
#include "core/rapidkey/key_capture.h"
#include "core/rapidkey/key_set.h"

namespace q17::rapidkey {

struct Program {
    KeySet keys;
    std::int32_t optionWait = 0;
    const KeyNameSource& keyNames;
    const ScanCodeMap& scanCodes;
    ItemFile itemFile;
    std::wstring itemFilePath; // named when the file cannot be read or written
};

} // namespace q17::rapidkey
