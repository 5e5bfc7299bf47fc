// The process's one capture file: opened by the first device that asks for
// it, refused to every other device while it is open.
#pragma once

#include <cstdint>
#include <memory>

#include "core/dacport/capture_stream.h"

namespace q17::dacport {

inline constexpr const char* kCaptureFileName = "Dacport.wav";

// Makes the capture file: the DLL creates (or truncates) it in the current
// directory, tests hand out memory files.
class CaptureFiles {
  public:
    virtual ~CaptureFiles() = default;
    // The new, empty file; null when it cannot be created.
    virtual std::unique_ptr<CaptureSink> Create() = 0;
};

class CaptureSlot {
  public:
    // The clock times the open capture's flushes.
    CaptureSlot(CaptureFiles& files, WallClock& clock) : files_(files), clock_(clock) {}

    // Starts the capture at a sample rate; null, touching no file, while
    // another capture is open, and null when the file cannot be made.
    CaptureStream* Open(uint32_t frequency);
    // Finishes and closes the capture if it is the open one.
    void Close(CaptureStream* stream);

  private:
    CaptureFiles& files_;
    WallClock& clock_;
    std::unique_ptr<CaptureStream> open_;
};

} // namespace q17::dacport
