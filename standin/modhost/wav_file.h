// The module host's output file: 16-bit stereo PCM WAV. The 32-bit mix
// frames are clipped to 16 bits here, and only here.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "standin/modhost/mixdown.h"

namespace q17::modhost {

// A 32-bit mix value clipped to a 16-bit sample.
int16_t ClipToSample(int32_t value);

class WavFile final : public FrameSink {
  public:
    // Creates the file and writes a header with both sizes 0; check ok().
    WavFile(const std::wstring& path, uint32_t rate);
    // Finishes the file (see Close).
    ~WavFile() override;
    WavFile(const WavFile&) = delete;
    WavFile& operator=(const WavFile&) = delete;

    bool ok() const { return file_ != nullptr && !failed_; }
    void Write(const abi::StereoFrame* frames, size_t count) override;
    // Writes the two sizes into the header and closes; false when anything
    // failed on the way.
    bool Close();

  private:
    std::FILE* file_;
    uint32_t rate_ = 0;
    bool failed_ = false;
    uint32_t dataBytes_ = 0;
};

} // namespace q17::modhost
