// The capture file's bytes: header, frames, sizes, the flushes by capture and
// by wall time, a full disk and the stream's limits.
#include "core/dacport/capture_stream.h"

#include <gtest/gtest.h>

#include <ostream>

#include "core/dacport/test_fakes.h"

namespace q17::dacport {
namespace {

using testing::ManualClock;
using testing::MemoryFile;
using testing::MemorySink;
using testing::Read32;

struct Capture {
    std::shared_ptr<MemoryFile> file = std::make_shared<MemoryFile>();
    ManualClock clock;
    std::unique_ptr<CaptureStream> stream;

    explicit Capture(uint32_t frequency = 4000, uint32_t frameLimit = kRiffFrameLimit) {
        stream =
            CaptureStream::Start(std::make_unique<MemorySink>(file), clock, frequency, frameLimit);
    }
    const std::vector<uint8_t>& bytes() const { return file->bytes; }
    void Record(uint32_t count, uint32_t value = 1) {
        for (uint32_t i = 0; i < count; ++i) {
            stream->Record(value);
        }
    }
};

// The file is a whole WAV file of that many frames: its length and both
// size fields agree.
::testing::AssertionResult WholeFileOf(const std::vector<uint8_t>& bytes, uint32_t frames) {
    const uint32_t data = frames * kFrameBytes;
    if (bytes.size() != kHeaderBytes + data || Read32(bytes, 40) != data ||
        Read32(bytes, 4) != bytes.size() - 8) {
        return ::testing::AssertionFailure()
               << bytes.size() << " bytes, data size " << Read32(bytes, 40) << ", RIFF size "
               << Read32(bytes, 4) << "; expected " << frames << " frames";
    }
    return ::testing::AssertionSuccess();
}

TEST(DacportCaptureStream, HeaderOfAnEmpty22050HzFile) {
    const std::vector<uint8_t> expected = {
        'R', 'I', 'F', 'F', 36, 0, 0,   0,   'W', 'A',  'V',  'E', 'f', 'm',  't',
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
    EXPECT_TRUE(WholeFileOf(capture.bytes(), 0));
}

struct FlushCase {
    const char* name;
    uint32_t frequency;
    uint32_t flushFrames; // a second of capture, or a full 64 KiB buffer
};

void PrintTo(const FlushCase& flush, std::ostream* out) {
    *out << flush.name;
}

class DacportCaptureFlush : public ::testing::TestWithParam<FlushCase> {};

TEST_P(DacportCaptureFlush, WritesTheFramesWithBothSizesOnceASecondOfCaptureGathered) {
    Capture capture(GetParam().frequency);
    const uint32_t flush = GetParam().flushFrames;
    capture.Record(flush - 1);
    EXPECT_TRUE(WholeFileOf(capture.bytes(), 0)) << "still buffered";
    capture.Record(1);
    EXPECT_TRUE(WholeFileOf(capture.bytes(), flush));
    capture.Record(flush);
    EXPECT_TRUE(WholeFileOf(capture.bytes(), 2 * flush));
}

INSTANTIATE_TEST_SUITE_P(Rates, DacportCaptureFlush,
                         ::testing::Values(FlushCase{"at4000Hz", 4000, 4000},
                                           FlushCase{"at1Hz", 1, 1},
                                           FlushCase{"at16384Hz", 16384, 16384},
                                           FlushCase{"at44100HzTheBufferFirst", 44100, 16384}));

TEST(DacportCaptureStream, WritesWhatGatheredOnceASecondOfWallTimePassedSinceTheLastFlush) {
    Capture capture;
    capture.Record(10);
    capture.clock.now = 999;
    capture.stream->FlushIfDue();
    EXPECT_TRUE(WholeFileOf(capture.bytes(), 0));
    capture.clock.now = 1000;
    capture.stream->FlushIfDue();
    EXPECT_TRUE(WholeFileOf(capture.bytes(), 10));
    capture.clock.now = 1500;
    capture.Record(1);
    capture.clock.now = 1999;
    capture.stream->FlushIfDue();
    EXPECT_TRUE(WholeFileOf(capture.bytes(), 10));
    capture.clock.now = 2000;
    capture.stream->FlushIfDue();
    EXPECT_TRUE(WholeFileOf(capture.bytes(), 11));
}

TEST(DacportCaptureStream, ASecondOfCaptureRestartsTheWallTimeSecond) {
    Capture capture;
    capture.clock.now = 700;
    capture.Record(4000); // flushed by the capture's second
    capture.Record(5);
    capture.clock.now = 1600;
    capture.stream->FlushIfDue();
    EXPECT_TRUE(WholeFileOf(capture.bytes(), 4000)) << "0.9 s since the last flush";
    capture.clock.now = 1700;
    capture.stream->FlushIfDue();
    EXPECT_TRUE(WholeFileOf(capture.bytes(), 4005));
}

struct PaceCase {
    const char* name;
    uint32_t framesPerStep;
    uint64_t stepMs;
};

void PrintTo(const PaceCase& pace, std::ostream* out) {
    *out << pace.name;
}

class DacportCapturePace : public ::testing::TestWithParam<PaceCase> {};

// What a crash at any moment would leave: a whole file, short of less than a
// second of capture, holding every frame recorded a second of wall time ago
// or earlier, each as it was written.
TEST_P(DacportCapturePace, TheFileIsWholeAndShortOfAtMostTheLastSecondAtEveryMoment) {
    Capture capture;
    std::vector<uint64_t> recordedAt;
    for (int step = 0; step < 400; ++step) {
        capture.clock.now += GetParam().stepMs;
        for (uint32_t i = 0; i < GetParam().framesPerStep; ++i) {
            capture.stream->Record(static_cast<uint32_t>(recordedAt.size()));
            recordedAt.push_back(capture.clock.now);
        }
        capture.stream->FlushIfDue(); // as each port write does
        const auto onDisk = static_cast<uint32_t>((capture.bytes().size() - kHeaderBytes) / 4);
        ASSERT_TRUE(WholeFileOf(capture.bytes(), onDisk)) << "step " << step;
        ASSERT_LT(recordedAt.size() - onDisk, 4000u) << "step " << step;
        if (onDisk < recordedAt.size()) {
            ASSERT_GT(recordedAt[onDisk] + 1000, capture.clock.now) << "step " << step;
        }
    }
    for (size_t i = 0; i * 4 + kHeaderBytes < capture.bytes().size(); ++i) {
        ASSERT_EQ(capture.bytes()[kHeaderBytes + 4 * i + 1], static_cast<uint8_t>(i - 128));
    }
}

INSTANTIATE_TEST_SUITE_P(Paces, DacportCapturePace,
                         ::testing::Values(PaceCase{"tenTimesRealTime", 40, 1},
                                           PaceCase{"realTime", 4, 1},
                                           PaceCase{"aSampleEvery300ms", 1, 300},
                                           PaceCase{"burstsEvery900ms", 3000, 900}));

TEST(DacportCaptureStream, KeepsEveryFrameInOrderPastManyFlushes) {
    Capture capture(44100);
    constexpr uint32_t kFrames = 100000;
    for (uint32_t i = 0; i < kFrames; ++i) {
        capture.stream->Record(i);
    }
    capture.stream.reset(); // destruction finishes the file
    ASSERT_TRUE(WholeFileOf(capture.bytes(), kFrames));
    EXPECT_GT(capture.file->appends, 2);
    for (uint32_t i = 0; i < kFrames; ++i) {
        const uint8_t expected = static_cast<uint8_t>(i - 128);
        ASSERT_EQ(capture.bytes()[kHeaderBytes + 4 * i + 1], expected) << "frame " << i;
        ASSERT_EQ(capture.bytes()[kHeaderBytes + 4 * i + 3], expected) << "frame " << i;
    }
}

TEST(DacportCaptureStream, StopsAtTheFrameLimit) {
    Capture capture(4000, 3);
    capture.Record(5, 10);
    EXPECT_EQ(capture.stream->Frames(), 3u);
    capture.stream->Finish();
    EXPECT_TRUE(WholeFileOf(capture.bytes(), 3));
}

TEST(DacportCaptureStream, TheLimitLeavesTheLargestSizesRiffCanHold) {
    EXPECT_EQ(uint64_t{kRiffFrameLimit} * 4 + 36, 4294967292u);
}

// A disk that fills in the middle of the third flush: the part of it that
// reached the file is cut off at once, so the file ends where its sizes say.
TEST(DacportCaptureStream, AFullDiskCutsTheFileBackToTheLastFlush) {
    Capture capture;
    capture.file->capacity = kHeaderBytes + 2 * 16000 + 5000;
    capture.Record(12000);
    EXPECT_TRUE(WholeFileOf(capture.bytes(), 8000));
    EXPECT_EQ(capture.stream->Frames(), 8000u);
    capture.file->capacity = SIZE_MAX;
    capture.Record(4000);
    capture.clock.now = 5000;
    capture.stream->FlushIfDue();
    capture.stream->Finish();
    EXPECT_TRUE(WholeFileOf(capture.bytes(), 8000)) << "the capture stopped there";
}

TEST(DacportCaptureStream, NoStreamAndNoPartOfAHeaderWhenTheHeaderCannotBeWritten) {
    auto file = std::make_shared<MemoryFile>();
    file->capacity = 10;
    ManualClock clock;
    EXPECT_EQ(CaptureStream::Start(std::make_unique<MemorySink>(file), clock, 4000), nullptr);
    EXPECT_TRUE(file->bytes.empty());
    EXPECT_EQ(CaptureStream::Start(nullptr, clock, 4000), nullptr);
}

TEST(DacportCaptureStream, RecordsNothingAfterFinishing) {
    Capture capture;
    capture.stream->Record(1);
    capture.stream->Finish();
    capture.stream->Record(2);
    capture.clock.now = 5000;
    capture.stream->FlushIfDue();
    capture.stream->Finish();
    EXPECT_TRUE(WholeFileOf(capture.bytes(), 1));
}

} // namespace
} // namespace q17::dacport
