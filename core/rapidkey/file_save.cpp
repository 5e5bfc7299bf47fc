// The order of a save's steps and which failure counts.
#include "core/rapidkey/file_save.h"

namespace q17::rapidkey {

std::string SaveFile(FileSaveSteps& steps, std::string_view bytes, bool exists) {
    if (exists) {
        steps.KeepBackup(); // a folder that takes no new file takes no backup either
    }
    std::string failure = steps.ReplaceInOneStep(bytes);
    if (failure.empty() || !exists) {
        return failure;
    }
    return steps.WriteInPlace(bytes);
}

} // namespace q17::rapidkey
