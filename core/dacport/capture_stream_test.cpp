// The capture file's bytes: header, frames, sizes, buffering and its limits.
#include <gtest/gtest.h>

#include "core/dacport/capture_stream.h"
#include "core/dacport/test_fakes.h"

namespace q17::dacport {
namespace {

using testing::MemoryFile;
using testing::MemorySink;
using testing::Read32;

struct Capture {
    std::shared_ptr<MemoryFile> file = std::make_shared<MemoryFile>();
    std::unique_ptr<CaptureStream> stream;

    explicit Capture(uint32_t frequency = 4000, uint32_t frameLimit = kRiffFrameLimit) {
        stream = CaptureStream::Start(std::make_unique<MemorySink>(file), frequency, frameLimit);
    }
    const std::vector<uint8_t>& bytes() const { return file->bytes; }
};

TEST(DacportCaptureStream, HeaderOfA22050HzFile) {
    const std::vector<uint8_t> expected = {
        'R', 'I', 'F', 'F', 0,  0, 0,   0,   'W', 'A',  'V',  'E', 'f', 'm',  't',
        ' ', 16,  0,   0,   0,  1, 0,   2,   0,   0x22, 0x56, 0,   0,   0x88, 0x58,
        1,   0,   4,   0,   16, 0, 'd', 'a', 't', 'a',  0,    0,   0,   0};
    Capture capture(22050);
    ASSERT_NE(capture.stream, nullptr);
    EXPECT_EQ(capture.bytes(), expected);
}

TEST(DacportCaptureStream, FramesHoldTheSignedSampleInBothChannels) {
    Capture capture;
    for (uint32_t value : {0u, 128u, 255u, 127u, 0x1FFu}) {
        capture.stream->Record(value);
    }
    capture.stream->Finish();
    const std::vector<uint8_t> frames(capture.bytes().begin() + kHeaderBytes,
                                      capture.bytes().end());
    const std::vector<uint8_t> expected = {0, 0x80, 0, 0x80, 0, 0,    0, 0,    0, 0x7F,
                                           0, 0x7F, 0, 0xFF, 0, 0xFF, 0, 0x7F, 0, 0x7F};
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(Read32(capture.bytes(), 40), 20u);
    EXPECT_EQ(Read32(capture.bytes(), 4), 56u);
}

TEST(DacportCaptureStream, NoSampleLeavesAnEmptyDataChunk) {
    Capture capture;
    capture.stream->Finish();
    EXPECT_EQ(capture.bytes().size(), 44u);
    EXPECT_EQ(Read32(capture.bytes(), 40), 0u);
    EXPECT_EQ(Read32(capture.bytes(), 4), 36u);
}

TEST(DacportCaptureStream, SizesStayZeroUntilFinishedAndFramesAreBuffered) {
    Capture capture;
    for (int i = 0; i < 1000; ++i) {
        capture.stream->Record(200);
    }
    EXPECT_EQ(capture.file->appends, 1) << "only the header reaches the file before a flush";
    EXPECT_EQ(Read32(capture.bytes(), 40), 0u);
    capture.stream->Finish();
    EXPECT_EQ(capture.bytes().size(), 44u + 4000u);
    EXPECT_EQ(Read32(capture.bytes(), 40), 4000u);
}

TEST(DacportCaptureStream, KeepsEveryFrameInOrderPastManyBufferFlushes) {
    Capture capture;
    constexpr uint32_t kFrames = 100000;
    for (uint32_t i = 0; i < kFrames; ++i) {
        capture.stream->Record(i);
    }
    capture.stream.reset(); // destruction finishes the file
    ASSERT_EQ(capture.bytes().size(), kHeaderBytes + kFrames * kFrameBytes);
    EXPECT_GT(capture.file->appends, 2);
    for (uint32_t i = 0; i < kFrames; ++i) {
        const uint8_t expected = static_cast<uint8_t>(i - 128);
        ASSERT_EQ(capture.bytes()[kHeaderBytes + 4 * i + 1], expected) << "frame " << i;
        ASSERT_EQ(capture.bytes()[kHeaderBytes + 4 * i + 3], expected) << "frame " << i;
    }
    EXPECT_EQ(Read32(capture.bytes(), 40), kFrames * kFrameBytes);
    EXPECT_EQ(Read32(capture.bytes(), 4), kFrames * kFrameBytes + 36);
}

TEST(DacportCaptureStream, StopsAtTheFrameLimit) {
    Capture capture(4000, 3);
    for (int i = 0; i < 5; ++i) {
        capture.stream->Record(10);
    }
    EXPECT_EQ(capture.stream->Frames(), 3u);
    capture.stream->Finish();
    EXPECT_EQ(capture.bytes().size(), 44u + 12u);
    EXPECT_EQ(Read32(capture.bytes(), 40), 12u);
    EXPECT_EQ(Read32(capture.bytes(), 4), 48u);
}

TEST(DacportCaptureStream, TheLimitLeavesTheLargestSizesRiffCanHold) {
    EXPECT_EQ(uint64_t{kRiffFrameLimit} * 4 + 36, 4294967292u);
}

TEST(DacportCaptureStream, AFullFileKeepsWhatReachedItWithMatchingSizes) {
    Capture capture;
    capture.file->capacity = 44 + 64 * 1024 + 100; // room for one buffer, not two
    for (int i = 0; i < 40000; ++i) {
        capture.stream->Record(1);
    }
    capture.stream->Finish();
    const uint32_t kept = 64 * 1024 / 4;
    EXPECT_EQ(capture.bytes().size(), 44u + kept * 4);
    EXPECT_EQ(Read32(capture.bytes(), 40), kept * 4);
    EXPECT_EQ(Read32(capture.bytes(), 4), kept * 4 + 36);
}

TEST(DacportCaptureStream, NoStreamWhenTheHeaderCannotBeWritten) {
    auto file = std::make_shared<MemoryFile>();
    file->capacity = 10;
    EXPECT_EQ(CaptureStream::Start(std::make_unique<MemorySink>(file), 4000), nullptr);
    EXPECT_EQ(CaptureStream::Start(nullptr, 4000), nullptr);
}

TEST(DacportCaptureStream, RecordsNothingAfterFinishing) {
    Capture capture;
    capture.stream->Record(1);
    capture.stream->Finish();
    capture.stream->Record(2);
    capture.stream->Finish();
    EXPECT_EQ(capture.bytes().size(), 48u);
    EXPECT_EQ(Read32(capture.bytes(), 40), 4u);
}

} // namespace
} // namespace q17::dacport
