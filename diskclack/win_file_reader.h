// The drive sounds' file reader over Win32 files.
#pragma once

#include "core/drivesound/file_reader.h"

#include <windows.h>

namespace q17::diskclack {

class WinFileReader final : public drivesound::FileReader {
  public:
    WinFileReader() = default;
    WinFileReader(const WinFileReader&) = delete;
    WinFileReader& operator=(const WinFileReader&) = delete;
    ~WinFileReader() override { Close(); }

    // The name is Shift_JIS bytes; a bare name is in the current directory.
    bool Open(const char* name) override;
    bool Seek(int32_t distance, Origin origin) override;
    int32_t Read(void* buffer, int32_t count) override;
    void Close() override;

  private:
    HANDLE file_ = INVALID_HANDLE_VALUE;
};

} // namespace q17::diskclack
