// The drive sounds' file reader over Win32 files.
#pragma once

#include <windows.h>

#include "core/drivesound/file_reader.h"
#include "win/owned.h"

namespace q17::diskclack {

class Win32FileReader final : public drivesound::FileReader {
  public:
    // The name is Shift_JIS bytes; a bare name is in the current directory.
    bool Open(const char* name) override;
    bool Seek(int32_t distance, Origin origin) override;
    int32_t Read(void* buffer, int32_t count) override;
    int64_t Length() override;
    void Close() override;

  private:
    win::OwnedFile file_;
};

} // namespace q17::diskclack
