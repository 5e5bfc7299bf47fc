// One capture file per process: a second capture is refused without touching
// the file, and a file that cannot be made gives no capture.
#include <gtest/gtest.h>

#include "core/dacport/capture_slot.h"
#include "core/dacport/test_fakes.h"

namespace q17::dacport {
namespace {

using testing::MemoryFiles;
using testing::Read32;

TEST(DacportCaptureSlot, RefusesASecondCaptureWithoutMakingAFile) {
    MemoryFiles files;
    CaptureSlot slot(files);
    CaptureStream* first = slot.Open(4000);
    ASSERT_NE(first, nullptr);
    first->Record(1);
    EXPECT_EQ(slot.Open(8000), nullptr);
    EXPECT_EQ(files.created.size(), 1u);
    slot.Close(first);
    EXPECT_EQ(Read32(files.created[0]->bytes, 24), 4000u);
    EXPECT_EQ(Read32(files.created[0]->bytes, 40), 4u);
}

TEST(DacportCaptureSlot, OpensAgainOnceTheCaptureIsClosed) {
    MemoryFiles files;
    CaptureSlot slot(files);
    slot.Close(slot.Open(4000));
    EXPECT_NE(slot.Open(11025), nullptr);
    ASSERT_EQ(files.created.size(), 2u);
    EXPECT_EQ(Read32(files.created[0]->bytes, 4), 36u) << "the first file was finished";
}

TEST(DacportCaptureSlot, NoCaptureWhenTheFileCannotBeMade) {
    MemoryFiles files;
    files.fail = true;
    CaptureSlot slot(files);
    EXPECT_EQ(slot.Open(4000), nullptr);
    files.fail = false;
    EXPECT_NE(slot.Open(4000), nullptr) << "a failed attempt leaves the slot free";
}

TEST(DacportCaptureSlot, ClosingAStreamThatIsNotOpenChangesNothing) {
    MemoryFiles files;
    CaptureSlot slot(files);
    CaptureStream* open = slot.Open(4000);
    slot.Close(nullptr);
    EXPECT_EQ(Read32(files.created[0]->bytes, 4), 0u);
    EXPECT_EQ(slot.Open(4000), nullptr) << "still open";
    slot.Close(open);
    EXPECT_EQ(Read32(files.created[0]->bytes, 4), 36u);
}

} // namespace
} // namespace q17::dacport
