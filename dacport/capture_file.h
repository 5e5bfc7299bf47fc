// The capture file "Dacport.wav" in the current directory, as raw bytes.
#pragma once

#include "core/dacport/capture_slot.h"

namespace q17::dacport {

class Win32CaptureFiles : public CaptureFiles {
  public:
    // Creates or truncates the file; null when that fails.
    std::unique_ptr<CaptureSink> Create() override;
};

} // namespace q17::dacport
