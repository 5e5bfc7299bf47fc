// The drive sounds' file reader over Win32 files.
#pragma once

#include <windows.h>

#include <utility>

#include "core/drivesound/file_reader.h"
#include "diskclack/file_places.h"
#include "win/owned.h"

namespace q17::diskclack {

class Win32FileReader final : public drivesound::FileReader {
  public:
    // Looks for the files in the folders given, in order (OpenFirst).
    explicit Win32FileReader(Folders folders) : folders_(std::move(folders)) {}

    // The name is ASCII.
    bool Open(const char* name) override;
    bool Seek(int32_t distance, Origin origin) override;
    int32_t Read(void* buffer, int32_t count) override;
    int64_t Length() override;
    void Close() override;

  private:
    Folders folders_;
    win::OwnedFile file_;
};

} // namespace q17::diskclack
