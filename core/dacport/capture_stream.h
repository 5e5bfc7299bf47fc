// The capture file's byte stream: a 44-byte RIFF WAVE header (16-bit stereo
// PCM) followed by one 4-byte frame per sample, written through a buffer to a
// sink. Every write of the buffer also rewrites both size fields, and the
// buffer is written once a second of capture or of wall time has gathered, so
// the file on disk is a whole WAV file at every moment, short of at most that
// last second.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace q17::dacport {

inline constexpr uint32_t kHeaderBytes = 44;
inline constexpr uint32_t kFrameBytes = 4;
inline constexpr uint32_t kRiffSizeOffset = 4;
inline constexpr uint32_t kDataSizeOffset = 40;
// The RIFF size counts the header after its first 8 bytes, plus the data.
inline constexpr uint32_t kRiffSizeBeyondData = kHeaderBytes - 8;

// The most frames whose data size still leaves a RIFF size that fits in 32
// bits; capture stops there so that a long session still gives a valid file.
inline constexpr uint32_t kRiffFrameLimit = (UINT32_MAX - kRiffSizeBeyondData) / kFrameBytes;
static_assert(uint64_t{kRiffFrameLimit} * kFrameBytes + kRiffSizeBeyondData <= UINT32_MAX);
static_assert(uint64_t{kRiffFrameLimit + 1} * kFrameBytes + kRiffSizeBeyondData > UINT32_MAX);

// The highest sample rate whose byte rate (rate x 4) the header still holds.
inline constexpr uint32_t kHighestFrequency = UINT32_MAX / kFrameBytes;
static_assert(kHighestFrequency == 1'073'741'823);

using WavHeader = std::array<uint8_t, kHeaderBytes>;

// The header of an empty file at a sample rate (1 to kHighestFrequency):
// RIFF size 36, data size 0.
WavHeader MakeWavHeader(uint32_t frequency);

// The file beneath the stream; closed when destroyed.
class CaptureSink {
  public:
    virtual ~CaptureSink() = default;
    // Appends all count bytes at the end; false when not all of them were
    // written (some may have been).
    virtual bool Append(const uint8_t* bytes, size_t count) = 0;
    // Overwrites count bytes at a byte offset from the start; false on failure.
    virtual bool Overwrite(uint32_t offset, const uint8_t* bytes, size_t count) = 0;
    // Cuts the file to its first length bytes; false on failure.
    virtual bool Truncate(uint64_t length) = 0;
};

// Wall time for the stream's flushes: the DLL reads the system's tick
// count, tests move a clock of their own.
class WallClock {
  public:
    virtual ~WallClock() = default;
    // Milliseconds from any fixed start; never going back.
    virtual uint64_t NowMilliseconds() = 0;
};

class CaptureStream {
  public:
    // Writes the header to the sink; null when that fails or memory runs out.
    // A second of capture is frequency frames.
    static std::unique_ptr<CaptureStream> Start(std::unique_ptr<CaptureSink> sink, WallClock& clock,
                                                uint32_t frequency,
                                                uint32_t frameLimit = kRiffFrameLimit);
    CaptureStream(const CaptureStream&) = delete;
    CaptureStream& operator=(const CaptureStream&) = delete;
    // Finishes the file if that has not happened yet.
    ~CaptureStream();

    // Appends the frame of an 8-bit sample: both channels (value - 128) * 256,
    // and flushes once a second of capture has gathered (or the buffer is
    // full). Nothing once the frame limit is reached or the sink has failed.
    void Record(uint32_t value);
    // Flushes what has gathered once a second of wall time has passed since
    // the last flush.
    void FlushIfDue();
    // Writes out the buffer, both size fields, and closes the sink.
    void Finish();

    // The frames in the file (written or buffered).
    uint32_t Frames() const { return frames_; }

  private:
    static constexpr size_t kBufferBytes = 64 * 1024;
    static_assert(kBufferBytes % kFrameBytes == 0);
    static constexpr uint64_t kFlushIntervalMs = 1000;

    CaptureStream(std::unique_ptr<CaptureSink> sink, WallClock& clock, uint32_t frequency,
                  uint32_t frameLimit);
    // Writes the buffer and both size fields; after a failed write, cuts the
    // file back to where the last flush left it and stops the capture there.
    void Flush();
    void WriteSizes();

    std::unique_ptr<CaptureSink> sink_;
    WallClock& clock_;
    size_t flushBytes_; // a second of capture, or the whole buffer when that is less
    uint32_t frameLimit_;
    uint32_t frames_ = 0;
    uint32_t flushedFrames_ = 0;
    uint64_t lastFlushMs_;
    size_t used_ = 0;
    std::array<uint8_t, kBufferBytes> buffer_;
};

} // namespace q17::dacport
