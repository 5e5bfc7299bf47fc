// The capture file's header, its buffered frames, their flushes with the
// sizes, and the cut after a failed write.
#include "core/dacport/capture_stream.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace q17::dacport {

namespace {

void Put32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

void Put16(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void PutTag(uint8_t* at, const char (&tag)[5]) {
    std::memcpy(at, tag, 4);
}

} // namespace

WavHeader MakeWavHeader(uint32_t frequency) {
    WavHeader header{};
    uint8_t* h = header.data();
    PutTag(h + 0, "RIFF");
    Put32(h + kRiffSizeOffset, kRiffSizeBeyondData); // no data yet
    PutTag(h + 8, "WAVE");
    PutTag(h + 12, "fmt ");
    Put32(h + 16, 16); // format chunk size
    Put16(h + 20, 1);  // PCM
    Put16(h + 22, 2);  // channels
    Put32(h + 24, frequency);
    Put32(h + 28, frequency * kFrameBytes);
    Put16(h + 32, kFrameBytes);
    Put16(h + 34, 16); // bits per sample
    PutTag(h + 36, "data");
    return header;
}

std::unique_ptr<CaptureStream> CaptureStream::Start(std::unique_ptr<CaptureSink> sink,
                                                    WallClock& clock, uint32_t frequency,
                                                    uint32_t frameLimit) {
    if (!sink) {
        return nullptr;
    }
    // Without memory for the buffer there is no capture, and nothing thrown.
    std::unique_ptr<CaptureStream> stream(
        new (std::nothrow) CaptureStream(std::move(sink), clock, frequency, frameLimit));
    if (!stream) {
        return nullptr;
    }
    const WavHeader header = MakeWavHeader(frequency);
    if (!stream->sink_->Append(header.data(), header.size())) {
        stream->sink_->Truncate(0); // no part of a header is left behind
        stream->sink_.reset();
        return nullptr;
    }
    return stream;
}

CaptureStream::CaptureStream(std::unique_ptr<CaptureSink> sink, WallClock& clock,
                             uint32_t frequency, uint32_t frameLimit)
    : sink_(std::move(sink)), clock_(clock),
      flushBytes_(std::clamp<size_t>(frequency, 1, kBufferBytes / kFrameBytes) * kFrameBytes),
      frameLimit_(frameLimit), lastFlushMs_(clock.NowMilliseconds()) {}

CaptureStream::~CaptureStream() {
    Finish();
}

void CaptureStream::Record(uint32_t value) {
    if (frames_ >= frameLimit_) {
        return;
    }
    const auto sample = static_cast<uint8_t>(value - 128);
    uint8_t* frame = buffer_.data() + used_;
    frame[0] = 0;
    frame[1] = sample;
    frame[2] = 0;
    frame[3] = sample;
    used_ += kFrameBytes;
    ++frames_;
    if (used_ == flushBytes_) {
        Flush();
    }
}

void CaptureStream::FlushIfDue() {
    if (used_ != 0 && clock_.NowMilliseconds() - lastFlushMs_ >= kFlushIntervalMs) {
        Flush();
    }
}

void CaptureStream::Flush() {
    lastFlushMs_ = clock_.NowMilliseconds();
    if (!sink_ || used_ == 0) {
        return;
    }
    if (sink_->Append(buffer_.data(), used_)) {
        flushedFrames_ = frames_;
        WriteSizes();
    } else {
        // A full disk: drop what part of the buffer reached the file, so that
        // the sizes written at the last flush describe it exactly, and stop.
        sink_->Truncate(kHeaderBytes + uint64_t{flushedFrames_} * kFrameBytes);
        frames_ = flushedFrames_;
        frameLimit_ = flushedFrames_;
    }
    used_ = 0;
}

void CaptureStream::WriteSizes() {
    const uint32_t dataSize = frames_ * kFrameBytes;
    uint8_t field[4];
    Put32(field, dataSize);
    sink_->Overwrite(kDataSizeOffset, field, sizeof field);
    Put32(field, dataSize + kRiffSizeBeyondData);
    sink_->Overwrite(kRiffSizeOffset, field, sizeof field);
}

void CaptureStream::Finish() {
    if (!sink_) {
        return;
    }
    Flush();
    WriteSizes();
    sink_.reset();
    frameLimit_ = frames_;
}

} // namespace q17::dacport
