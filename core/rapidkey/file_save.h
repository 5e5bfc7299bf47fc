// Saving a file so that a failure never leaves it half written or lost:
// the old file is kept as a backup, the new one replaces it in one step,
// and where no new file can be made (a folder that lets the user change the
// file but not create files) the file is written in place.
#pragma once

#include <string>
#include <string_view>

namespace q17::rapidkey {

// The file-system steps of a save. Each returns an empty text on success,
// else the reason.
class FileSaveSteps {
  public:
    virtual ~FileSaveSteps() = default;
    // Copies the file as it is now to its backup beside it.
    virtual std::string KeepBackup() = 0;
    // Writes a new file beside the old one and puts it in the old one's
    // place with the old one's attributes and permissions; on failure the
    // old file is as it was and no new file is left.
    virtual std::string ReplaceInOneStep(std::string_view bytes) = 0;
    // Writes over the old file's content; on failure its old content is
    // written back as far as possible.
    virtual std::string WriteInPlace(std::string_view bytes) = 0;
};

// Saves bytes as the file (which exists or not); the reason when the file
// could not be saved at all. A backup that cannot be made does not stop the
// save.
std::string SaveFile(FileSaveSteps& steps, std::string_view bytes, bool exists);

} // namespace q17::rapidkey
