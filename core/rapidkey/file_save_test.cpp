// The steps of a save: which are tried, in which order, and which failure
// is told, on a disk in memory whose steps can be made to fail.
#include "core/rapidkey/file_save.h"

#include <gtest/gtest.h>

namespace q17::rapidkey {
namespace {

// A file and its backup in memory; a failing step changes nothing.
class MemoryDisk : public FileSaveSteps {
  public:
    std::string file = "old";
    std::string backup = "older";
    bool backupFails = false;
    bool oneStepFails = false;
    bool inPlaceFails = false;

    std::string KeepBackup() override {
        if (backupFails) {
            return "no backup";
        }
        backup = file;
        return {};
    }
    std::string ReplaceInOneStep(std::string_view bytes) override {
        if (oneStepFails) {
            return "no new file";
        }
        file = bytes;
        return {};
    }
    std::string WriteInPlace(std::string_view bytes) override {
        if (inPlaceFails) {
            return "no write";
        }
        file = bytes;
        return {};
    }
};

TEST(SaveFile, FallsBackToWritingInPlaceAndTellsOnlyWhenThatFailsToo) {
    struct Case {
        const char* what;
        bool backupFails, oneStepFails, inPlaceFails;
        std::string file, backup, failure;
    } cases[] = {
        {"every step works", false, false, false, "new", "old", ""},
        {"no backup can be made", true, false, false, "new", "older", ""},
        // A folder that takes no new file: neither a backup nor a new file.
        {"no file can be created", true, true, false, "new", "older", ""},
        {"a backup but no new file", false, true, false, "new", "old", ""},
        {"nothing can be written", true, true, true, "old", "older", "no write"},
    };
    for (const Case& c : cases) {
        MemoryDisk disk;
        disk.backupFails = c.backupFails;
        disk.oneStepFails = c.oneStepFails;
        disk.inPlaceFails = c.inPlaceFails;
        EXPECT_EQ(SaveFile(disk, "new", true), c.failure) << c.what;
        EXPECT_EQ(disk.file, c.file) << c.what;
        EXPECT_EQ(disk.backup, c.backup) << c.what;
    }
}

TEST(SaveFile, ANewFileIsOnlyEverMadeInOneStep) {
    MemoryDisk disk;
    disk.file.clear();
    disk.oneStepFails = true;
    EXPECT_EQ(SaveFile(disk, "new", false), "no new file");
    EXPECT_EQ(disk.file, "");
    EXPECT_EQ(disk.backup, "older"); // nothing to back up
}

} // namespace
} // namespace q17::rapidkey
