// The small file reader through which the drive sounds are loaded; the DLL
// gives a Win32 one, the tests an in-memory one.
#pragma once

#include <cstdint>

namespace q17::drivesound {

class FileReader {
  public:
    enum class Origin { Begin, Current, End };

    virtual ~FileReader() = default;

    // Opens an existing file for reading (others may read it too); false when
    // it cannot be opened. A file still open is closed first.
    virtual bool Open(const char* name) = 0;
    // Moves the read position by a signed distance from the origin; false when
    // that fails (a position before the start of the file).
    virtual bool Seek(int32_t distance, Origin origin) = 0;
    // Reads up to count bytes; the number read (0 at the end), or -1 on error.
    virtual int32_t Read(void* buffer, int32_t count) = 0;
    // The length of the open file in bytes, or -1 when it cannot be told;
    // the read position stays where it is.
    virtual int64_t Length() = 0;
    virtual void Close() = 0;
};

} // namespace q17::drivesound
